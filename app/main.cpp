#include "app/HistoryListCommand.h"
#include "app/KestrixApplication.h"
#include "app/MainForm.h"
#include "app/ZipLookupCommand.h"
#include "controls/JapaneseFonts.h"
#include "storage/Backup.h"

#include <QCoreApplication>

namespace {

// Commands for scripts that run without a window. Returns the exit status, or
// -1 when the arguments name no such command and the window should open.
int RunHeadlessCommand(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (const int status = kestrix::RunListCommandLine(arguments); status >= 0)
    return status;
  if (const int status = kestrix::RunZipCommandLine(arguments); status >= 0)
    return status;
  return kestrix::RunBackupCommandLine(arguments);
}

} // namespace

int main(int argc, char** argv)
{
  if (const int status = RunHeadlessCommand(argc, argv); status >= 0)
    return status;

  kestrix::KestrixApplication app(argc, argv);
  kestrix::InstallJapaneseFontSubstitutions();
  kestrix::TMainForm form;
  form.show();
  return app.exec();
}
