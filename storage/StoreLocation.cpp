/*
 * Works out the absolute path of the store file from the environment and a start folder fixed once
 * per process.
 */
#include "storage/StoreLocation.h"

#include <QDir>

namespace kestrix {

namespace {

const QString& StartFolder()
{
  // Initialized on the first call only, so later changes of the working folder do not reach it.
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
  QString path = qEnvironmentVariable("KESTRIX_STORE");
  if (path.isEmpty()) {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
      dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    path = dataHome + QStringLiteral("/Brenvik/LedgixFree/store.sqlite3");
  }
  return QDir::cleanPath(QDir(StartFolder()).absoluteFilePath(path));
}

} // namespace kestrix
