#include "storage/StoreLocation.h"

#include <QDir>

namespace kestrix {

namespace {

const QString& StartFolder()
{
  static const QString folder = QDir::currentPath();
  return folder;
}

} // namespace

void RememberStartFolder()
{
  StartFolder();
}

QString StoreFilePath()
{
  const QString named = qEnvironmentVariable("KESTRIX_STORE");
  if (!named.isEmpty())
    return QDir::cleanPath(QDir(StartFolder()).absoluteFilePath(named));
  QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  if (dataHome.isEmpty())
    dataHome = QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(QDir(StartFolder()).absoluteFilePath(dataHome + QStringLiteral("/Brenvik/LedgixFree/store.sqlite3")));
}

} // namespace kestrix
