#include "app/BackupCommandLine.h"

#include "app/ConsoleMessage.h"
#include "app/Result.h"
#include "storage/Backup.h"

#include <cstdio>

namespace kestrix {

int RunBackupCommandLine(const QStringList& arguments)
{
  const QString backup = QStringLiteral("--backup");
  const QString restore = QStringLiteral("--restore");
  if (!arguments.contains(backup) && !arguments.contains(restore))
    return -1;
  if (arguments.size() != 2 || (arguments[0] != backup && arguments[0] != restore)) {
    std::fputs("使い方: kestrix --backup ファイル.qxf または kestrix --restore ファイル.qxf\n", stderr);
    return 2;
  }
  const bool isBackup = arguments[0] == backup;
  const Result<QString> done =
    Attempt([&] { return isBackup ? BackupToFile(arguments[1]) : RestoreFromFile(arguments[1]); });
  QString message = done ? *done : done.error();
  // A window that is open meanwhile still holds what it read before the
  // restore; it shows the restored data once it starts again.
  if (done && !isBackup) {
    QStringList lines = message.split(u'\n');
    lines.insert(1, QStringLiteral("Kestrixフリー版を再起動して下さい。"));
    message = lines.join(u'\n');
  }
  WriteMessageLine(stderr, message);
  return done ? 0 : 1;
}

} // namespace kestrix
