#pragma once

#include "app/OnFirstUse.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kestrix {

class Messages;
class TFileDialog;

// The sample procedure for corrections and deletions, shown to read and
// saved as a text file to fill in.
class ProcedureDialog : public QDialog {
  Q_OBJECT
public:
  ProcedureDialog(QWidget* parent, const Messages& messages);
  // Shows the text with the archive folder in use named in it.
  void ShowProcedure(const QString& archiveFolder);
  void SaveClick();

  QPlainTextEdit* TextView;
  QPushButton* SaveBtn;
  QPushButton* CloseBtn;
  OnFirstUse<TFileDialog> SaveDialog;

private:
  const Messages& m_messages;
};

// 保管の設定: the archive folder and the user name recorded with corrections.
class ArchiveOptionsDialog : public QDialog {
  Q_OBJECT
public:
  explicit ArchiveOptionsDialog(QWidget* parent);

  QLineEdit* FolderEdit;
  QPushButton* FolderBtn;
  QLineEdit* UserNameEdit;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
};

} // namespace kestrix
