#include "app/PdfCommandLine.h"

#include "app/MainForm.h"
#include "app/PrintCommand.h"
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

// "--pdf FOLDER --all": every stored document into the folder, each under
// the name the PDF dialog would offer for it, in one run of the program
// (the window is built once). A name already given in this run gets a
// number; a file of that name from before is replaced, as "--pdf FILE"
// replaces it. Each file written is named on standard output; a document
// that cannot be written is named on standard error and the others are
// still written.
int WriteEveryStoredDocument(TMainForm& form, const QString& folder)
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
    const QString suggested = form.Printing().SuggestedPdfFileName();
    QString name = suggested;
    for (int n = 2; given.contains(name.toCaseFolded()); ++n)
      name = suggested.chopped(4) + QStringLiteral("_%1.pdf").arg(n);
    given.insert(name.toCaseFolded());
    const QString fileName = target.filePath(name);
    if (const Result<void> written = form.Printing().WritePdfFile(fileName); !written) {
      Complain(written.error());
      status = 1;
      continue;
    }
    std::printf("%s\n", QDir::toNativeSeparators(fileName).toLocal8Bit().constData());
  }
  return std::fflush(stdout) == 0 ? status : 1;
}

} // namespace

int RunPdfCommandLine(int& argc, char** argv)
{
  // Only the exact forms; the program's own parser refuses the rest with the usage.
  const bool every = argc == 4 && std::strcmp(argv[3], "--all") == 0;
  const bool asked = (argc == 3 || every || (argc == 5 && std::strcmp(argv[3], "--key") == 0)) &&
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
  if (every)
    return WriteEveryStoredDocument(form, fileName);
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
  const Result<void> written = form.Printing().WritePdfFile(fileName);
  if (!written) {
    Complain(written.error());
    return 1;
  }
  return 0;
}

} // namespace kestrix
