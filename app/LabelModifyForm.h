#pragma once

#include <QDialog>

namespace kestrix {

class TBaseEdit;
class TBitBtn2;

// Re-words one caption of the page.
class TLabelModifyForm : public QDialog {
  Q_OBJECT
public:
  explicit TLabelModifyForm(QWidget* parent = nullptr);

  // Puts text into the edit and shows the dialog modally. On "変更" text
  // becomes the edit's text exactly as entered and the result is true;
  // otherwise text is left as it was.
  bool Execute(QString& text);

  TBaseEdit* LabelValEdit;
  TBitBtn2* ModifyBtn;
  TBitBtn2* CancelBtn;

protected:
  void showEvent(QShowEvent* event) override;
};

} // namespace kestrix
