#include "app/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QLineEdit>

namespace kestrix {

TFileDialog::TFileDialog(QWidget* parent, const QString& name, AcceptMode mode, const QString& nameFilter,
                         const QString& defaultSuffix)
    : QFileDialog(parent)
{
  setObjectName(name);
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::DontConfirmOverwrite);
  setAcceptMode(mode);
  // Any name is taken: the command tells the user about a file it cannot
  // read or write, in its own words.
  setFileMode(QFileDialog::AnyFile);
  setNameFilter(nameFilter);
  setDefaultSuffix(defaultSuffix);
}

void TFileDialog::AnswerNext(const QString& fileName)
{
  m_answers.push_back(fileName);
}

QString TFileDialog::Execute()
{
  m_offeredFile = selectedFiles().value(0);
  if (!m_answers.empty()) {
    QString answer = m_answers.front();
    m_answers.pop_front();
    // As the dialog does with a typed name: the extension joins a name
    // that has none.
    if (!answer.isEmpty() && !defaultSuffix().isEmpty() && !QFileInfo(answer).isDir() &&
        !QFileInfo(answer).fileName().contains(QLatin1Char('.')))
      answer += QLatin1Char('.') + defaultSuffix();
    return answer;
  }
  if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
    return {};
  return selectedFiles().front();
}

void TFileDialog::done(int result)
{
  for (const QLineEdit* edit : findChildren<QLineEdit*>())
    if (edit->completer() && edit->completer()->popup())
      edit->completer()->popup()->hide();
  QFileDialog::done(result);
}

} // namespace kestrix
