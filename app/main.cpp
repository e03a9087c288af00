#include "app/ArchiveCommandLine.h"
#include "app/BackupCommandLine.h"
#include "app/CommandLine.h"
#include "app/HistoryListCommand.h"
#include "app/JpPintCommandLine.h"
#include "app/KestrixApplication.h"
#include "app/MainForm.h"
#include "app/PdfCommandLine.h"
#include "app/StartupHeadStart.h"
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
  "  kestrix --pdf ファイル.pdf [--key キー] --force\n"
  "                                 適格請求書の記載が足りなくても書き出します\n"
  "  kestrix --pdf フォルダー --all [--force]\n"
  "                                 保存したすべての書類をフォルダーにPDFファイルで書き出します\n"
  "  kestrix --issue --key キー [--reason 訂正の理由] [--force]\n"
  "                                 一覧のキーの書類を送付済みにして保管フォルダーに保存します\n"
  "  kestrix --archive-verify       保管フォルダーのファイルを索引と照合します\n"
  "  kestrix --jp-pint ファイル.xml [--key キー]\n"
  "                                 請求書をJP PINTの電子請求書に書き出します\n"
  "  kestrix --jp-pint-read ファイル.xml [--save]\n"
  "                                 JP PINTの電子請求書を表示します（--save で履歴に保存）\n";

// Commands for scripts that run without a window. Returns the exit status, or
// -1 when the window should open.
int RunHeadlessCommand(const kestrix::CommandLine& line, char* program)
{
  using Command = kestrix::CommandLine::Command;
  if (line.command == Command::Window)
    return -1;
  kestrix::ToolkitArguments toolkit(program);
  QCoreApplication app(toolkit.argc, toolkit.argv);
  switch (line.command) {
  case Command::Window:
    return -1;
  case Command::List:
    // Nothing saved yet: an empty list, and no file made for it. Reading
    // commands open the store for reading only and create nothing.
    if (!QFileInfo::exists(kestrix::StoreFilePath()))
      return 0;
    kestrix::SetStoreAccess(kestrix::StoreAccess::ReadOnly);
    return kestrix::RunListCommandLine({QStringLiteral("--list")});
  case Command::Backup:
    kestrix::SetStoreAccess(kestrix::StoreAccess::ReadOnly);
    return kestrix::RunBackupCommandLine({QStringLiteral("--backup"), line.operand});
  case Command::Restore:
    return kestrix::RunBackupCommandLine({QStringLiteral("--restore"), line.operand});
  case Command::Zip:
    return kestrix::RunZipCommandLine({QStringLiteral("--zip"), line.operand});
  case Command::Pdf:
  case Command::Issue:
    return -1; // run before, on an application of its own
  case Command::ArchiveVerify:
    return kestrix::RunArchiveVerifyCommandLine();
  case Command::JpPint:
    return -1; // run before, on an application of its own
  case Command::JpPintRead:
    // Only a save touches the store.
    return kestrix::RunJpPintReadCommandLine(line);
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
  // The whole command line is ours; the toolkit is handed only the program's
  // name, so none of its own options can act.
  const kestrix::CommandLine line = kestrix::ParseCommandLine(argc, argv);
  if (line.command == kestrix::CommandLine::Command::Pdf)
    return kestrix::RunPdfCommandLine(argv[0], line);
  if (line.command == kestrix::CommandLine::Command::Issue)
    return kestrix::RunIssueCommandLine(argv[0], line);
  if (line.command == kestrix::CommandLine::Command::JpPint)
    return kestrix::RunJpPintCommandLine(argv[0], line);
  if (const int status = RunHeadlessCommand(line, argv[0]); status >= 0)
    return status;

  // Begun before the application object, which mostly waits for the display.
  kestrix::StartupHeadStart headStart;
  kestrix::ToolkitArguments toolkit(argv[0], line.handOver);
  kestrix::KestrixApplication app(toolkit.argc, toolkit.argv);
  headStart.Wait();
  kestrix::InstallJapaneseFonts();
  kestrix::TMainForm form;
  form.show();
  return app.exec();
}
