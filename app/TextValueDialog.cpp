/*
 * Builds a fixed-size dialog around one edit, whose buttons end exec() through accept and reject,
 * so that Execute copies the edit back to the caller on acceptance alone.
 */
#include "app/TextValueDialog.h"

#include "app/DialogLook.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "core/Colors.h"

namespace kestrix {

TextValueDialog::TextValueDialog(QWidget* parent, const QString& objectName, const QString& title,
                                 const QString& editName, QSize clientSize, QRect editGeometry, int buttonsTop)
    : QDialog(parent)
{
  ApplyDialogLook(this, objectName, title, colors::White);

  m_valueEdit = new TBaseEdit(this);
  m_valueEdit->setObjectName(editName);
  m_valueEdit->setMaxLengthForTyping(64);
  QFont editFont = font();
  editFont.setPixelSize(13);
  m_valueEdit->setFont(editFont);
  // Return belongs to the dialog: it presses "変更".
  m_valueEdit->setBlockReturnKey(false);
  m_valueEdit->setGeometry(editGeometry);

  // Both buttons are placed from the right edge, 8 pixels in: for a client width of 300, right is
  // 292, ModifyBtn spans 137 to 212 and CancelBtn 217 to 292, which leaves 5 between them.
  const int right = clientSize.width() - 8;
  ModifyBtn = new TBitBtn2(this);
  ModifyBtn->setObjectName(QStringLiteral("ModifyBtn"));
  ModifyBtn->setCaption(QStringLiteral("変更"));
  ModifyBtn->setGeometry(right - 155, buttonsTop, 75, 25);
  ModifyBtn->setDefault(true);
  CancelBtn = new TBitBtn2(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setCaption(QStringLiteral("ｷｬﾝｾﾙ"));
  CancelBtn->setGeometry(right - 75, buttonsTop, 75, 25);
  connect(ModifyBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(clientSize);
}

bool TextValueDialog::Execute(QString& text)
{
  // Refilled on every run, so text typed before a cancel does not come back.
  m_valueEdit->setText(text);
  if (exec() != QDialog::Accepted)
    return false;
  text = m_valueEdit->text();
  return true;
}

void TextValueDialog::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // Set at each show, since a button may hold the focus from the run before.
  m_valueEdit->setFocus();
}

} // namespace kestrix
