#pragma once

#include <QFileDialog>

namespace kestrix {

// The program's file dialogs (pictures, backups, PDF): Qt's own dialog, the
// same on every desktop, with one filter and its extension added to a name
// typed without one. An existing file is replaced without a question; the
// command that asked decides what to do with it.
class TFileDialog : public QFileDialog {
  Q_OBJECT
public:
  TFileDialog(QWidget* parent, const QString& name, AcceptMode mode, const QString& nameFilter,
              const QString& defaultSuffix);

  // Shows the dialog modally: the chosen file, or an empty text when the
  // user cancelled.
  QString Execute();

  // A completion list still open over the file name closes with the dialog
  // instead of staying behind on the screen.
  void done(int result) override;
};

} // namespace kestrix
