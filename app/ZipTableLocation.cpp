/*
 * Lists the folders in search order and hands the path found there to the loader.
 */
#include "app/ZipTableLocation.h"

#include "core/ZipTable.h"

#include <QCoreApplication>
#include <QDir>

namespace kestrix {

QStringList ZipTableFolders()
{
  const QString beside = QCoreApplication::applicationDirPath();
  QStringList folders{beside, QDir::cleanPath(beside + QStringLiteral("/../share/kestrix")),
                      QDir::cleanPath(QStringLiteral(KESTRIX_INSTALLED_DATA_DIR))};
  // Two entries can name one folder; the first stays, so the order holds.
  folders.removeDuplicates();
  return folders;
}

void DeferLoadingZipTable(ZipTableLoader& loader)
{
  loader.Defer(FindZipTable(ZipTableFolders()));
}

} // namespace kestrix
