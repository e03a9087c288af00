#include "app/BackupCommandLine.h"
#include "app/HistoryListCommand.h"
#include "app/KestrixApplication.h"
#include "app/MainForm.h"
#include "app/PdfCommandLine.h"
#include "app/ZipLookupCommand.h"
#include "controls/JapaneseFonts.h"
#include "storage/StoreLocation.h"
#include "storage/StoreTransaction.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr char kUsage[] =
  "使い方:\n"
  "  kestrix                        ウィンドウを開きます\n"
  "  kestrix -kvarn_interface       ほかのプログラムから受け渡された書類を開きます\n"
  "  kestrix --list                 保存した書類の一覧を表示します\n"
  "  kestrix --backup ファイル.qxf   すべてのデータをバックアップファイルに書き出します\n"
  "  kestrix --restore ファイル.qxf  バックアップファイルを取り込みます\n"
  "  kestrix --zip 郵便番号          郵便番号の住所を表示します\n"
  "  kestrix --pdf ファイル.pdf      起動時に開く書類をPDFファイルに書き出します\n"
  "  kestrix --pdf ファイル.pdf --key キー\n"
  "                                 一覧のキーの書類をPDFファイルに書き出します\n"
  "  kestrix --pdf フォルダー --all    保存したすべての書類をフォルダーにPDFファイルで書き出します\n";

enum class Command { Window, List, Backup, Restore, Zip, Help, Usage };

// Exactly one of the forms in the usage; anything else, a misspelt option
// included, is refused before a window could open.
Command ParseArguments(const QStringList& arguments)
{
  if (arguments.isEmpty() || arguments == QStringList{QStringLiteral("-kvarn_interface")})
    return Command::Window;
  if (arguments == QStringList{QStringLiteral("--list")})
    return Command::List;
  if (arguments == QStringList{QStringLiteral("--help")})
    return Command::Help;
  if (arguments.size() == 2 && arguments[0] == QLatin1String("--backup"))
    return Command::Backup;
  if (arguments.size() == 2 && arguments[0] == QLatin1String("--restore"))
    return Command::Restore;
  if (arguments.size() == 2 && arguments[0] == QLatin1String("--zip"))
    return Command::Zip;
  return Command::Usage;
}

// Commands for scripts that run without a window. Returns the exit status, or
// -1 when the window should open.
int RunHeadlessCommand(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  switch (ParseArguments(arguments)) {
  case Command::Window:
    return -1;
  case Command::List:
    // Nothing saved yet: an empty list, and no file made for it. Reading
    // commands open the store for reading only and create nothing.
    if (!QFileInfo::exists(kestrix::StoreFilePath()))
      return 0;
    kestrix::SetStoreAccess(kestrix::StoreAccess::ReadOnly);
    return kestrix::RunListCommandLine(arguments);
  case Command::Backup:
    kestrix::SetStoreAccess(kestrix::StoreAccess::ReadOnly);
    return kestrix::RunBackupCommandLine(arguments);
  case Command::Restore:
    return kestrix::RunBackupCommandLine(arguments);
  case Command::Zip:
    return kestrix::RunZipCommandLine(arguments);
  case Command::Help:
    std::fputs(kUsage, stdout);
    return 0;
  case Command::Usage:
    break;
  }
  std::fputs(kUsage, stderr);
  return 2;
}

} // namespace

int main(int argc, char** argv)
{
  // Before anything can change the working folder: a relative store path
  // names a file from where the program was started.
  kestrix::RememberStartFolder();
  if (const int status = kestrix::RunPdfCommandLine(argc, argv); status >= 0)
    return status;
  if (const int status = RunHeadlessCommand(argc, argv); status >= 0)
    return status;

  kestrix::KestrixApplication app(argc, argv);
  kestrix::InstallJapaneseFontSubstitutions();
  kestrix::TMainForm form;
  form.show();
  return app.exec();
}
