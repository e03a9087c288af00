#include "app/PdfCommandLine.h"

#include "app/MainForm.h"
#include "app/PrintCommand.h"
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
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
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

int RunPdfCommandLine(int& argc, char** argv)
{
  // Only the exact forms; the program's own parser refuses the rest with the usage.
  const bool asked = (argc == 3 || (argc == 5 && std::strcmp(argv[3], "--key") == 0)) &&
                     std::strcmp(argv[1], "--pdf") == 0;
  if (!asked)
    return -1;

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
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const QString fileName = arguments.value(2);
  std::optional<QString> key;
  if (arguments.size() == 5)
    key = arguments[4];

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
  // The file is written all the same; the script's user learns why it names
  // a made-up sender.
  if (const QStringList sample = SampleSenderLinesOf(*form.Page()); !sample.isEmpty())
    Complain(SampleSenderNote(sample));
  const Result<void> written = form.Printing().WritePdfFile(fileName);
  if (!written) {
    Complain(written.error());
    return 1;
  }
  return 0;
}

} // namespace kestrix
