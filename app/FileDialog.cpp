#include "app/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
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

QString TFileDialog::Execute()
{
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
