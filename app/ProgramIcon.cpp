#include "app/ProgramIcon.h"

#include <QDir>
#include <QPixmap>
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
    // Read as PNG by name: an icon told only the file asks every picture
    // format plugin whether it can read it, loading each one.
    if (QPixmap pixmap; size > 0 && size <= largest && pixmap.load(picture.filePath(), "PNG"))
      icon.addPixmap(pixmap);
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
