#pragma once

#include <QFileDialog>

#include <deque>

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

  // A seam for tests, set before the command that shows the dialog: the
  // next Execute shows nothing and hands back fileName as if the user had
  // chosen it (an empty name as a cancel). Several names answer as many
  // Executes, in order. OfferedFile is the file the dialog offered then,
  // as it would have stood in the name field.
  void AnswerNext(const QString& fileName);
  const QString& OfferedFile() const { return m_offeredFile; }

  // A completion list still open over the file name closes with the dialog
  // instead of staying behind on the screen.
  void done(int result) override;

private:
  std::deque<QString> m_answers;
  QString m_offeredFile;
};

} // namespace kestrix
