/*
 * Reads and saves the archive options and works out the folder and user name in effect, falling
 * back to defaults when an option is blank.
 */
#include "storage/ArchiveOptions.h"

#include "storage/QXRegIni.h"
#include "storage/StoreLocation.h"

#include <QDir>
#include <QFileInfo>

namespace kestrix {

namespace {

const QString& Section()
{
  static const QString section = QStringLiteral("ARCHIVE_SETTING");
  return section;
}

} // namespace

ArchiveOptions ReadArchiveOptions()
{
  QXRegIni ini;
  return {ini.ReadString(Section(), QStringLiteral("ArchiveFolder"), {}),
          ini.ReadString(Section(), QStringLiteral("UserName"), {})};
}

void SaveArchiveOptions(const ArchiveOptions& options)
{
  QXRegIni ini;
  ini.WriteString(Section(), QStringLiteral("ArchiveFolder"), options.folder.trimmed());
  ini.WriteString(Section(), QStringLiteral("UserName"), options.userName.trimmed());
  ini.Close();
}

QString DefaultArchiveFolder()
{
  return QFileInfo(StoreFilePath()).absoluteDir().filePath(QStringLiteral("archive"));
}

QString ArchiveFolderPath(const ArchiveOptions& options)
{
  // Trimmed here as well as on saving, since the options passed in need not have been saved; a
  // folder of spaces means the default. A relative folder is resolved against the current
  // directory.
  const QString folder = options.folder.trimmed();
  return folder.isEmpty() ? DefaultArchiveFolder() : QDir(folder).absolutePath();
}

QString ArchiveUserName(const ArchiveOptions& options)
{
  if (const QString name = options.userName.trimmed(); !name.isEmpty())
    return name;
  // LOGNAME is asked only when USER is unset or empty. With neither, the result is empty, so
  // callers must accept a blank name.
  QString login = qEnvironmentVariable("USER");
  if (login.isEmpty())
    login = qEnvironmentVariable("LOGNAME");
  return login;
}

} // namespace kestrix
