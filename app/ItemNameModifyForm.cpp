#include "app/ItemNameModifyForm.h"

#include "controls/BaseEdit.h"
#include "controls/BgrColor.h"
#include "controls/BitBtn2.h"
#include "core/DocumentModel.h"

#include <QLabel>

namespace kestrix {

TItemNameModifyForm::TItemNameModifyForm(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("ItemNameModifyForm"));
  setWindowTitle(QStringLiteral("項目名の変更"));
  QFont font(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(12);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, BgrColor(colors::White));
  setPalette(palette);
  setAutoFillBackground(true);

  auto* caption = new QLabel(QStringLiteral("項目名　(デフォルトに戻す場合は空欄にする)"), this);
  caption->setGeometry(8, 12, 342, 14);

  ItemNamelValEdit = new TBaseEdit(this);
  ItemNamelValEdit->setObjectName(QStringLiteral("ItemNamelValEdit"));
  ItemNamelValEdit->setMaxLength(64);
  QFont editFont = font;
  editFont.setPixelSize(13);
  ItemNamelValEdit->setFont(editFont);
  // Return belongs to the dialog: it presses "変更".
  ItemNamelValEdit->setBlockReturnKey(false);
  ItemNamelValEdit->setGeometry(8, 32, 342, 23);

  ModifyBtn = new TBitBtn2(this);
  ModifyBtn->setObjectName(QStringLiteral("ModifyBtn"));
  ModifyBtn->setCaption(QStringLiteral("変更"));
  ModifyBtn->setGeometry(195, 80, 75, 25);
  ModifyBtn->setDefault(true);
  CancelBtn = new TBitBtn2(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("ｷｬﾝｾﾙ"));
  CancelBtn->setGeometry(275, 80, 75, 25);
  connect(ModifyBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(358, 116);
}

bool TItemNameModifyForm::Execute(QString& text)
{
  ItemNamelValEdit->setText(text);
  if (exec() != QDialog::Accepted)
    return false;
  text = ItemNamelValEdit->text();
  return true;
}

void TItemNameModifyForm::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  ItemNamelValEdit->setFocus();
}

} // namespace kestrix
