#include "app/ProgramIcon.h"

#include <QDir>

namespace kestrix {

QIcon ProgramIcon()
{
  QIcon icon;
  // Each picture's size is read from the picture itself.
  for (const QFileInfo& picture : QDir(QStringLiteral(":/kestrix/icons")).entryInfoList(QDir::Files))
    icon.addFile(picture.filePath());
  return icon;
}

} // namespace kestrix
