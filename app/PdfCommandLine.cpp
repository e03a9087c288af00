#include "app/PdfCommandLine.h"

#include "app/MainForm.h"
#include "app/PrintCommand.h"
#include "app/StartupShutdown.h"
#include "controls/JapaneseFonts.h"
#include "core/CsvFields.h"
#include "storage/DocumentHistory.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <optional>

namespace kestrix {

namespace {

const char* const kPdfOption = "--pdf";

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
  bool asked = false;
  for (int i = 1; i < argc; ++i)
    asked = asked || std::strcmp(argv[i], kPdfOption) == 0;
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
  const QStringList arguments = QApplication::arguments().mid(1);
  std::optional<QString> fileName;
  std::optional<QString> key;
  bool understood = true;
  for (qsizetype i = 0; i < arguments.size() && understood; ++i) {
    std::optional<QString>* value = arguments[i] == QLatin1String(kPdfOption)   ? &fileName
                                    : arguments[i] == QLatin1String("--key") ? &key
                                                                                : nullptr;
    understood = value && !*value && i + 1 < arguments.size();
    if (understood)
      *value = arguments[++i];
  }
  if (!understood || !fileName || fileName->isEmpty()) {
    std::fputs("使い方: kestrix --pdf ファイル.pdf [--key キー]\n", stderr);
    return 2;
  }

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
  const Result<void> written = form.Printing().WritePdfFile(*fileName);
  if (!written) {
    Complain(written.error());
    return 1;
  }
  return 0;
}

} // namespace kestrix
