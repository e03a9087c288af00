#include "storage/StoreLocation.h"

#include <QDir>

namespace kestrix {

QString StoreFilePath()
{
  const QString named = qEnvironmentVariable("KESTRIX_STORE");
  if (!named.isEmpty())
    return named;
  QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  if (dataHome.isEmpty())
    dataHome = QDir::homePath() + QStringLiteral("/.local/share");
  return dataHome + QStringLiteral("/Brenvik/LedgixFree/store.sqlite3");
}

} // namespace kestrix
