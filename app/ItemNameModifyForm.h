#pragma once

#include <QDialog>

namespace kestrix {

class TBaseEdit;
class TBitBtn2;

// Re-words one heading of the item table; an empty heading brings back the
// column's own heading (the caller decides that).
class TItemNameModifyForm : public QDialog {
  Q_OBJECT
public:
  explicit TItemNameModifyForm(QWidget* parent = nullptr);

  // Puts text into the edit and shows the dialog modally. On "変更" text
  // becomes the edit's text as entered and the result is true; otherwise
  // text is left as it was.
  bool Execute(QString& text);

  TBaseEdit* ItemNamelValEdit;
  TBitBtn2* ModifyBtn;
  TBitBtn2* CancelBtn;

protected:
  void showEvent(QShowEvent* event) override;
};

} // namespace kestrix
