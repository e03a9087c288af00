/*
 * Runs the two console commands for JP PINT invoices, one writing a file and the other reading
 * one. Writing builds the main window unseen, loads the page into it, takes the document and its
 * kept details from there, and hands the built invoice to the file writer. Reading parses the
 * file, prints it with the findings, and on request turns it into a history entry. Each step that
 * can fail ends its command with status 1 before the next one starts.
 */
#include "app/JpPintCommandLine.h"

#include "app/ConsoleMessage.h"
#include "app/DocumentBinding.h"
#include "app/JpPintExportCommand.h"
#include "app/MainForm.h"
#include "app/PdfCommandLine.h"
#include "app/Result.h"
#include "app/StartupShutdown.h"
#include "controls/JapaneseFonts.h"
#include "core/Document.h"
#include "einvoice/JpPintDocument.h"
#include "einvoice/JpPintReader.h"
#include "einvoice/JpPintText.h"
#include "storage/DocumentHistory.h"
#include "storage/StoreTransaction.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace kestrix {

namespace {

void Complain(const QString& message)
{
  WriteMessageLine(stderr, message);
}

} // namespace

int RunJpPintCommandLine(char* program, const CommandLine& line)
{
  const QString& fileName = line.operand;
  std::optional<QString> key = line.key;
  // The document is the window's, read as "--pdf" reads it: on the
  // offscreen platform, the store only read.
  UseOffscreenToolkit();
  // Declared before the application because QApplication keeps references to argc and argv, which
  // must outlive it.
  ToolkitArguments toolkit(program);
  QApplication app(toolkit.argc, toolkit.argv);
  // Must come before the form is built: InstallPathRecord, which the form owns, starts a write to
  // the store when access is ReadWrite.
  SetStoreAccess(StoreAccess::ReadOnly);
  InstallJapaneseFonts();
  TMainForm form;
  // Two failures stay apart here: an error means the read itself failed, while a false value means
  // no page was found for the key.
  const Result<bool> read = Attempt([&] {
    if (key)
      key = ListedKey(*key);
    return form.Session().ReadStoredPage(key);
  });
  if (!read) {
    Complain(read.error());
    return 1;
  }
  if (!*read) {
    Complain(QStringLiteral("履歴にキー[%1]の書類がありません。kestrix --list で書類のキーを確かめて下さい。").arg(*key));
    return 1;
  }
  const Document document = form.Binding().ShownDocument();
  const Result<JpPintDetails> details = Attempt([&] { return StoredJpPintDetails(document, form.Setup()); });
  if (!details) {
    Complain(details.error());
    return 1;
  }
  if (details->withholding) {
    Complain(JpPintWithholdingRefusal());
    return 1;
  }
  const JpPintExport built = BuildJpPintInvoice(document, *details);
  if (!built.problems.isEmpty()) {
    Complain(JpPintProblemsMessage(built.problems) +
             QStringLiteral("\n電子請求書ファイル[%1]は書き出していません。請求期間と相手先の電子アドレスは、"
                            "ウィンドウの「ファイル」→「JP PINT電子請求書の書き出し」で書類ごとに記録されます。")
               .arg(fileName));
    return 1;
  }
  const Result<void> written = WriteJpPintFile(fileName, built.invoice);
  if (!written) {
    Complain(written.error());
    return 1;
  }
  return 0;
}

int RunJpPintReadCommandLine(const CommandLine& line)
{
  QFile file(line.operand);
  if (!file.open(QIODevice::ReadOnly)) {
    Complain(QStringLiteral("ファイル[%1]を読めません。").arg(line.operand));
    return 1;
  }
  const Result<JpPintInvoice> read = ReadJpPintXml(file.readAll());
  if (!read) {
    Complain(QStringLiteral("ファイル[%1]: %2").arg(line.operand, read.error()));
    return 1;
  }
  QString text = JpPintReadableText(*read);
  // Findings are only printed; they neither change the status nor stop the save.
  if (const QStringList problems = JpPintInvoiceProblems(*read); !problems.isEmpty()) {
    text += QStringLiteral("\nJP PINTの検査で見つかった点:\n");
    for (const QString& problem : problems)
      text += QStringLiteral("・") + problem + u'\n';
  }
  text.chop(1);  // the line end WriteMessageLine adds
  WriteMessageLine(stdout, text);
  // Flushing brings out a failed write to standard output now, so the command ends with 1 before
  // anything is saved.
  if (std::fflush(stdout) != 0)
    return 1;
  if (!line.save)
    return 0;

  const Result<DocumentRecord> record = JpPintDocumentRecord(*read);
  if (!record) {
    Complain(record.error());
    return 1;
  }
  // Three outcomes: an error, an empty string when the key is already taken, or the text
  // SaveDocument returned.
  const Result<QString> saved = Attempt([&]() -> QString {
    // Saving replaces an entry of the same key: a document already in the
    // history is never overwritten by one read from a file.
    if (HistoryEntryExists(DocumentKey(*record)))
      return {};
    return SaveDocument(*record);
  });
  if (!saved) {
    Complain(saved.error());
    return 1;
  }
  if (saved->isEmpty()) {
    Complain(QStringLiteral("履歴に同じキー[%1]の書類があるため保存しませんでした。").arg(DocumentKey(*record)));
    return 1;
  }
  WriteMessageLine(stdout, QStringLiteral("履歴に保存しました: %1").arg(*saved));
  return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace kestrix
