#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

namespace kestrix {

class TBaseEdit;
class TBitBtn2;

// A small dialog that edits one text: an edit of at most 64 characters,
// "変更" (OK) and "ｷｬﾝｾﾙ". The caption and the heading editors are both this.
class TextValueDialog : public QDialog {
  Q_OBJECT
public:
  // Puts text into the edit and shows the dialog modally. On "変更" text
  // becomes the edit's text exactly as entered and the result is true;
  // otherwise text is left as it was.
  bool Execute(QString& text);

  TBitBtn2* ModifyBtn;
  TBitBtn2* CancelBtn;

protected:
  TextValueDialog(QWidget* parent, const QString& objectName, const QString& title, const QString& editName,
                  QSize clientSize, QRect editGeometry, int buttonsTop);

  void showEvent(QShowEvent* event) override;

  TBaseEdit* m_valueEdit;
};

} // namespace kestrix
