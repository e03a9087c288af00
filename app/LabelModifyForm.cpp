#include "app/LabelModifyForm.h"

#include "controls/BaseEdit.h"
#include "controls/BgrColor.h"
#include "controls/BitBtn2.h"
#include "core/DocumentModel.h"

namespace kestrix {

TLabelModifyForm::TLabelModifyForm(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("LabelModifyForm"));
  setWindowTitle(QStringLiteral("ラベルの変更"));
  QFont font(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(12);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, BgrColor(colors::White));
  setPalette(palette);
  setAutoFillBackground(true);

  LabelValEdit = new TBaseEdit(this);
  LabelValEdit->setObjectName(QStringLiteral("LabelValEdit"));
  LabelValEdit->setMaxLength(64);
  QFont editFont = font;
  editFont.setPixelSize(13);
  LabelValEdit->setFont(editFont);
  // Return belongs to the dialog: it presses "変更".
  LabelValEdit->setBlockReturnKey(false);
  LabelValEdit->setGeometry(8, 10, 335, 23);

  ModifyBtn = new TBitBtn2(this);
  ModifyBtn->setObjectName(QStringLiteral("ModifyBtn"));
  ModifyBtn->setCaption(QStringLiteral("変更"));
  ModifyBtn->setGeometry(188, 46, 75, 25);
  ModifyBtn->setDefault(true);
  CancelBtn = new TBitBtn2(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("ｷｬﾝｾﾙ"));
  CancelBtn->setGeometry(268, 46, 75, 25);
  connect(ModifyBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(351, 79);
}

bool TLabelModifyForm::Execute(QString& text)
{
  LabelValEdit->setText(text);
  if (exec() != QDialog::Accepted)
    return false;
  text = LabelValEdit->text();
  return true;
}

void TLabelModifyForm::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  LabelValEdit->setFocus();
}

} // namespace kestrix
