/*
 * Carries out the two archive commands of the command line, each returning its exit status after
 * printing one message. Issuing loads a stored page into a main form that is never shown, takes
 * the document from it, plans the issue and completes it with a PDF written by that form.
 * Verifying needs no form: it reads the index and compares it with the folder. Store reads and
 * writes go through Attempt, so a failure arrives as a Result whose error text is printed.
 */
#include "app/ArchiveCommandLine.h"

#include "app/ConsoleMessage.h"
#include "app/DocumentBinding.h"
#include "app/MainForm.h"
#include "app/PdfCommandLine.h"
#include "app/PrintCommand.h"
#include "app/QualifiedInvoiceCheck.h"
#include "app/Result.h"
#include "app/StartupShutdown.h"
#include "controls/JapaneseFonts.h"
#include "core/Document.h"
#include "storage/ArchiveIndex.h"
#include "storage/ArchiveIssue.h"
#include "storage/ArchiveOptions.h"
#include "storage/ArchiveVerify.h"
#include "storage/StoreLocation.h"
#include "storage/StoreTransaction.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace kestrix {

namespace {

void Complain(const QString& message)
{
  WriteMessageLine(stderr, message);
}

} // namespace

int RunIssueCommandLine(char* program, const CommandLine& line)
{
  // The document is composed by the window's own controls, as "--pdf" does,
  // on the offscreen platform.
  UseOffscreenToolkit();
  // Declared before the application object, which keeps using this argc and argv for as long as it
  // lives.
  ToolkitArguments toolkit(program);
  QApplication app(toolkit.argc, toolkit.argv);
  if (!QFileInfo::exists(StoreFilePath())) {
    Complain(QStringLiteral("データファイル[%1]がありません。").arg(StoreFilePath()));
    return 1;
  }
  // Reading the page changes nothing in the store; only the index entry is written.
  SetStoreAccess(StoreAccess::ReadOnly);
  InstallJapaneseFonts();
  TMainForm form;
  QString key = *line.key;
  // The result has two layers: an error when reading failed, and false when no entry has the key.
  // ListedKey replaces the key first, so the message for false names the replaced one.
  const Result<bool> read = Attempt([&] {
    key = ListedKey(key);
    return form.Session().ReadStoredPage(key);
  });
  if (!read) {
    Complain(read.error());
    return 1;
  }
  if (!*read) {
    Complain(QStringLiteral("履歴にキー[%1]の書類がありません。kestrix --list で書類のキーを確かめて下さい。").arg(key));
    return 1;
  }
  const Document shown = form.Binding().ShownDocument();
  // With --force only this check is passed over; a correction still needs its reason.
  if (const QStringList missing = MissingInvoiceElements(shown); !missing.isEmpty() && !line.force) {
    QString message = QStringLiteral("適格請求書として次の記載が足りないため、保管しませんでした。\n");
    for (const QString& element : missing)
      message += QStringLiteral("・") + element + u'\n';
    message += QStringLiteral("このまま保管するには --force を付けて下さい。");
    Complain(message);
    return 1;
  }
  // Write access starts only here, so the refusals above happen while the store is still
  // read-only.
  SetStoreAccess(StoreAccess::ReadWrite);
  const Result<ArchiveOptions> options = Attempt([] { return ReadArchiveOptions(); });
  if (!options) {
    Complain(options.error());
    return 1;
  }
  const QString folder = ArchiveFolderPath(*options);
  const Result<IssuePlan> plan = Attempt([&] { return PlanIssue(ArchiveEntryOf(shown)); });
  if (!plan) {
    Complain(plan.error());
    return 1;
  }
  // Tested before the reason, so repeating the command for an unchanged document succeeds with or
  // without --reason.
  if (plan->alreadyArchived) {
    WriteMessageLine(stdout, AlreadyArchivedMessage(*plan->previous, folder));
    return 0;
  }
  // A reason of blanks only counts as none.
  const QString reason = line.reason.value_or(QString()).trimmed();
  if (plan->IsCorrection() && reason.isEmpty()) {
    Complain(QStringLiteral("この書類は送付済み（第%1版）から変更されています。訂正版として保管するには、訂正の理由を --reason で指定して下さい。")
               .arg(plan->previous->version));
    return 1;
  }
  const Result<ArchiveEntry> archived = CompleteIssue(*plan, folder, reason, ArchiveUserName(*options),
                                                      [&](const QString& path) { return form.Printing().WritePdfFile(path); });
  if (!archived) {
    Complain(archived.error());
    return 1;
  }
  WriteMessageLine(stdout, IssuedMessage(*archived, folder));
  return 0;
}

// Without a store the entry list stays empty and the options keep their defaults, yet the folder
// is still checked.
int RunArchiveVerifyCommandLine()
{
  // Nothing stored yet: nothing archived, and no file made for it.
  std::vector<ArchiveEntry> entries;
  ArchiveOptions options;
  if (QFileInfo::exists(StoreFilePath())) {
    SetStoreAccess(StoreAccess::ReadOnly);
    const Result<std::vector<ArchiveEntry>> read = Attempt([] { return ReadArchiveEntries(); });
    const Result<ArchiveOptions> readOptions = Attempt([] { return ReadArchiveOptions(); });
    // When both reads failed, only the error of the entries is printed.
    if (!read || !readOptions) {
      Complain(!read ? read.error() : readOptions.error());
      return 1;
    }
    entries = *read;
    options = *readOptions;
  }
  const QString folder = ArchiveFolderPath(options);
  const ArchiveFindings findings = VerifyArchive(entries, folder);
  WriteMessageLine(findings.Clean() ? stdout : stderr, ArchiveFindingsText(findings, folder));
  return findings.Clean() ? 0 : 1;
}

} // namespace kestrix
