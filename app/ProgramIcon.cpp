#include "app/ProgramIcon.h"

#include <QDir>
#include <QRegularExpression>

#include <limits>

namespace kestrix {

namespace {

constexpr int kLargestWindowIcon = 64;

// The pictures are named by their size (kestrix-48.png), so a size is known
// without decoding its picture.
int PictureSize(const QString& fileName)
{
  static const QRegularExpression sized(QStringLiteral("-(\\d+)\\.png$"));
  const QRegularExpressionMatch match = sized.match(fileName);
  return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QIcon IconUpTo(int largest)
{
  QIcon icon;
  for (const QFileInfo& picture : QDir(QStringLiteral(":/kestrix/icons")).entryInfoList(QDir::Files)) {
    const int size = PictureSize(picture.fileName());
    if (size > 0 && size <= largest)
      icon.addFile(picture.filePath(), QSize(size, size));
  }
  return icon;
}

} // namespace

QIcon ProgramIcon()
{
  return IconUpTo(std::numeric_limits<int>::max());
}

QIcon WindowIcon()
{
  return IconUpTo(kLargestWindowIcon);
}

} // namespace kestrix
