#include "app/PdfCommandLine.h"

#include "app/ConsoleMessage.h"
#include "app/PrintCommand.h"
#include "app/QualifiedInvoiceCheck.h"
#include "app/Result.h"
#include "app/SampleSenderCheck.h"
#include "app/StoredPrintPage.h"
#include "controls/JapaneseFonts.h"
#include "core/CsvFields.h"
#include "platform/VersionInfo.h"
#include "storage/DocumentHistory.h"
#include "storage/StoreTransaction.h"

#include <QGuiApplication>
#include <QDir>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace kestrix {

namespace {

void Complain(const QString& message)
{
  WriteMessageLine(stderr, message);
}

// Writes a stored document as the window would. Without a window there is
// no one to ask: an invoice that lacks what a qualified invoice must show is
// written only when force says so.
int WriteStoredDocument(const StoredPrintPage& page, const QString& fileName, bool force)
{
  const Document& document = page.document;
  const QStringList missing = MissingInvoiceElements(document);
  if (!missing.isEmpty() && !force) {
    QString message = QStringLiteral("適格請求書として次の記載が足りないため、PDFファイル[%1]を書き出しませんでした。\n").arg(fileName);
    for (const QString& element : missing)
      message += QStringLiteral("・") + element + u'\n';
    message += QStringLiteral("このまま書き出すには --force を付けて下さい。");
    Complain(message);
    return 1;
  }
  const Result<void> written = WriteDocumentPdf(document, page.geometry, fileName);
  if (!written) {
    Complain(written.error());
    return 1;
  }
  // The file is written all the same; the script's user learns why it names
  // a made-up sender.
  if (const QStringList sample = SampleSenderLinesOf(document); !sample.isEmpty())
    Complain(SampleSenderNote(sample));
  return 0;
}

// "--pdf FOLDER --all": every stored document into the folder, each under
// the name the PDF dialog would offer for it, in one run of the program
// (the store is opened once per document, the fonts are read once). A name already given in this run gets a
// number; a file of that name from before is replaced, as "--pdf FILE"
// replaces it. Each file written is named on standard output; a document
// that cannot be written is named on standard error and the others are
// still written.
int WriteEveryStoredDocument(const QString& folder, const QString& programVersion, bool force)
{
  const QDir target(folder);
  if (!target.exists()) {
    Complain(QStringLiteral("フォルダー[%1]がありません。").arg(QDir::toNativeSeparators(folder)));
    return 1;
  }
  const Result<std::vector<HistoryEntry>> entries = Attempt([] { return ReadHistoryEntries(); });
  if (!entries) {
    Complain(entries.error());
    return 1;
  }
  std::vector<QString> keys;
  for (const HistoryEntry& entry : *entries)
    keys.push_back(entry.key);
  std::sort(keys.begin(), keys.end());
  QSet<QString> given;
  int status = 0;
  for (const QString& key : keys) {
    const Result<std::optional<StoredPrintPage>> read = Attempt([&] { return ReadStoredPrintPage(key, programVersion); });
    if (!read || !*read) {
      Complain(read ? QStringLiteral("履歴にキー[%1]の書類がありません。").arg(key) : read.error());
      status = 1;
      continue;
    }
    const StoredPrintPage& page = **read;
    const QString suggested = SuggestedPdfFileName(page.document);
    QString name = suggested;
    for (int n = 2; given.contains(name.toCaseFolded()); ++n)
      name = suggested.chopped(4) + QStringLiteral("_%1.pdf").arg(n);
    given.insert(name.toCaseFolded());
    const QString fileName = target.filePath(name);
    if (WriteStoredDocument(page, fileName, force) != 0) {
      status = 1;
      continue;
    }
    std::printf("%s\n", QDir::toNativeSeparators(fileName).toLocal8Bit().constData());
  }
  return std::fflush(stdout) == 0 ? status : 1;
}

} // namespace

QString ListedKey(const QString& key)
{
  const QStringList fields = SplitCsvFields(key);
  if (fields.size() == 1 && QuotedCsvField(fields[0]) == key && !HistoryEntryExists(key))
    return fields[0];
  return key;
}

int RunPdfCommandLine(char* program, const CommandLine& line)
{
  const QString& fileName = line.operand;
  std::optional<QString> key = line.key;

  // The page is composed from the store as the window composes it, so the
  // file is the one the window writes, without building the window. The
  // pictures are painted into the page's images as the window paints them,
  // which takes the GUI toolkit.
  UseOffscreenToolkit();
  ToolkitArguments toolkit(program);
  QGuiApplication app(toolkit.argc, toolkit.argv);

  // A PDF is only read from the store: nothing in it changes, and a store
  // that is missing is named rather than made.
  SetStoreAccess(StoreAccess::ReadOnly);
  InstallJapaneseFonts();
  const QString programVersion = ReadVersionInfo().programVersion;
  if (line.all)
    return WriteEveryStoredDocument(fileName, programVersion, line.force);
  const Result<std::optional<StoredPrintPage>> read = Attempt([&] {
    if (key)
      key = ListedKey(*key);
    return ReadStoredPrintPage(key, programVersion);
  });
  if (!read) {
    Complain(read.error());
    return 1;
  }
  if (!*read) {
    Complain(QStringLiteral("履歴にキー[%1]の書類がありません。kestrix --list で書類のキーを確かめて下さい。").arg(*key));
    return 1;
  }
  return WriteStoredDocument(**read, fileName, line.force);
}

} // namespace kestrix
