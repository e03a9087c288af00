#include "app/PdfCommandLine.h"

#include "app/ConsoleMessage.h"
#include "app/DocumentBinding.h"
#include "app/MainForm.h"
#include "app/PrintCommand.h"
#include "app/QualifiedInvoiceCheck.h"
#include "app/SampleSenderCheck.h"
#include "app/StartupShutdown.h"
#include "controls/JapaneseFonts.h"
#include "core/CsvFields.h"
#include "storage/DocumentHistory.h"
#include "storage/StoreTransaction.h"

#include <QApplication>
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

// Writes the document the window holds now. Without a window there is no one
// to ask: an invoice that lacks what a qualified invoice must show is written
// only when force says so.
int WriteShownDocument(TMainForm& form, const QString& fileName, bool force)
{
  const Document shown = form.Binding().ShownDocument();
  const QStringList missing = MissingInvoiceElements(shown);
  if (!missing.isEmpty() && !force) {
    QString message = QStringLiteral("適格請求書として次の記載が足りないため、PDFファイル[%1]を書き出しませんでした。\n").arg(fileName);
    for (const QString& element : missing)
      message += QStringLiteral("・") + element + u'\n';
    message += QStringLiteral("このまま書き出すには --force を付けて下さい。");
    Complain(message);
    return 1;
  }
  const Result<void> written = form.Printing().WritePdfFile(fileName);
  if (!written) {
    Complain(written.error());
    return 1;
  }
  // The file is written all the same; the script's user learns why it names
  // a made-up sender.
  if (const QStringList sample = SampleSenderLinesOf(shown); !sample.isEmpty())
    Complain(SampleSenderNote(sample));
  return 0;
}

// "--pdf FOLDER --all": every stored document into the folder, each under
// the name the PDF dialog would offer for it, in one run of the program
// (the window is built once). A name already given in this run gets a
// number; a file of that name from before is replaced, as "--pdf FILE"
// replaces it. Each file written is named on standard output; a document
// that cannot be written is named on standard error and the others are
// still written.
int WriteEveryStoredDocument(TMainForm& form, const QString& folder, bool force)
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
    const Result<bool> read = Attempt([&] { return form.Session().ReadStoredPage(key); });
    if (!read || !*read) {
      Complain(read ? QStringLiteral("履歴にキー[%1]の書類がありません。").arg(key) : read.error());
      status = 1;
      continue;
    }
    const QString suggested = SuggestedPdfFileName(form.Binding().ShownDocument());
    QString name = suggested;
    for (int n = 2; given.contains(name.toCaseFolded()); ++n)
      name = suggested.chopped(4) + QStringLiteral("_%1.pdf").arg(n);
    given.insert(name.toCaseFolded());
    const QString fileName = target.filePath(name);
    if (WriteShownDocument(form, fileName, force) != 0) {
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

  // The page is built from the window's own controls, so the file is the one
  // the window writes; they live on the offscreen platform, which needs no
  // display and shows nothing.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard error carries our own messages only; the toolkit's notes about
  // the missing desktop (no runtime folder, no window manager) are not for
  // the script that runs us.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      Complain(message);
  });
  ToolkitArguments toolkit(program);
  QApplication app(toolkit.argc, toolkit.argv);

  // A PDF is only read from the store: nothing in it changes, and a store
  // that is missing is named rather than made.
  SetStoreAccess(StoreAccess::ReadOnly);
  InstallJapaneseFontSubstitutions();
  TMainForm form;
  if (line.all)
    return WriteEveryStoredDocument(form, fileName, line.force);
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
  return WriteShownDocument(form, fileName, line.force);
}

} // namespace kestrix
