#include "print/BitmapFile.h"

#include "core/BitmapHeader.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrix {

namespace {

// Numbers as the messages write them: in full-width digits.
QString FullWidthNumber(int number)
{
  QString text = QString::number(number);
  for (QChar& c : text)
    c = QChar(c.unicode() - u'0' + 0xFF10);
  return text;
}

Failure NotBitmap(const QString& path)
{
  return {QStringLiteral("画像ファイル[%1]はビットマップ形式ではありません。").arg(QDir::toNativeSeparators(path)),
          FailureKind::NotReadable};
}

Failure TooLarge(const QString& path, QSize limit)
{
  return {QStringLiteral("横%1ピクセル、縦%2ピクセルを超える画像ファイル[%3]は設定できません。")
              .arg(FullWidthNumber(limit.width()), FullWidthNumber(limit.height()), QDir::toNativeSeparators(path)),
          FailureKind::TooLarge};
}

// Opens path for reading only when it is a regular file. The test is made on
// the opened file, and the open itself never waits: a named pipe or a device
// at a stored picture path would otherwise block the caller for ever.
bool OpenRegularFile(const QString& path, QFile& file)
{
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

} // namespace

QSize LargestStoredBitmap(QSize frame, double percentShown)
{
  if (percentShown <= 0)
    return {};
  return QSize(int(frame.width() * 100 / percentShown), int(frame.height() * 100 / percentShown));
}

Result<QImage> ReadBitmapFile(const QString& path, QSize limit)
{
  QFile file;
  if (!OpenRegularFile(path, file))
    return NotBitmap(path);
  const std::optional<QSize> claimed = BitmapHeaderSize(file.peek(kBitmapHeaderBytes));
  if (!claimed)
    return NotBitmap(path);
  if (claimed->width() > limit.width() || claimed->height() > limit.height())
    return TooLarge(path, limit);
  QImageReader reader(&file, "bmp");
  reader.setDecideFormatFromContent(false);
  QImage decoded = reader.read();
  // The decoder may read a header differently from ours; the limit holds
  // for what it made.
  if (decoded.isNull())
    return NotBitmap(path);
  if (decoded.width() > limit.width() || decoded.height() > limit.height())
    return TooLarge(path, limit);
  return decoded;
}

} // namespace kestrix
