#include "app/PdfCommandLine.h"

#include "app/ConsoleMessage.h"
#include "app/MainForm.h"
#include "app/PageCalculation.h"
#include "app/PageSetup.h"
#include "app/PrintCommand.h"
#include "app/QualifiedInvoiceCheck.h"
#include "app/SampleSenderCheck.h"
#include "app/StartupShutdown.h"
#include "controls/JapaneseFonts.h"
#include "core/CsvFields.h"
#include "storage/DocumentHistory.h"
#include "storage/StoreTransaction.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <optional>

namespace kestrix {

namespace {

void Complain(const QString& message)
{
  WriteMessageLine(stderr, message);
}

// "--list" prints each key as a CSV field, in quotes when it holds commas or
// quotes (as every key with a customer does); a key copied from it with its
// quotes names the same entry as the bare key.
QString ListedKey(const QString& key)
{
  const QStringList fields = SplitCsvFields(key);
  if (fields.size() == 1 && QuotedCsvField(fields[0]) == key && !HistoryEntryExists(key))
    return fields[0];
  return key;
}

} // namespace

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
  // Without a window there is no one to ask: an invoice that lacks what a
  // qualified invoice must show is written only when --force says so.
  const QStringList missing = MissingInvoiceElements(*form.Page(), form.Setup(), form.Calculation());
  if (!missing.isEmpty() && !line.force) {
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
  if (const QStringList sample = SampleSenderLinesOf(*form.Page()); !sample.isEmpty())
    Complain(SampleSenderNote(sample));
  return 0;
}

} // namespace kestrix
