/*
 * Reads a picture from disk and turns it into a text value for the settings, and back. A file
 * passes three gates before it is accepted: it must be a regular file, its content must be one of
 * three formats, and the size in its header must be within bounds. The accepted picture is shrunk
 * to the detail its frame needs and written as base64 PNG behind a fixed prefix. That prefix alone
 * later tells a kept picture from a path.
 */
#include "print/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrix {

namespace {

const QLatin1String kPngDataPrefix("data:image/png;base64,");

Failure NotPicture(const QString& path)
{
  return {QStringLiteral("画像ファイル[%1]はPNG、JPEG、BMPのどの形式でもありません。").arg(QDir::toNativeSeparators(path)),
          FailureKind::NotReadable};
}

// The open never waits, and only a regular file is read: a named pipe or a
// device would otherwise block the window for ever.
bool OpenRegularFile(const QString& path, QFile& file)
{
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return false;
  struct stat status {};
  // The type is checked on the open descriptor, so it is that of the very file that will be read.
  // Once QFile has opened it, QFile closes it; until then each refusal must close it here.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

} // namespace

QSize PictureLimitOf(const QString& controlName)
{
  return controlName == QLatin1String("LogoImage") ? kLogoPictureLimit : kStampPictureLimit;
}

Result<QImage> ReadPictureFile(const QString& path)
{
  QFile file;
  if (!OpenRegularFile(path, file))
    return NotPicture(path);
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "png" && format != "jpeg" && format != "bmp")
    return NotPicture(path);
  const QSize claimed = reader.size();
  if (!claimed.isValid() || claimed.isEmpty())
    return NotPicture(path);
  if (claimed.width() > kLargestPictureSide || claimed.height() > kLargestPictureSide)
    return Failure{QStringLiteral("画像ファイル[%1]は大きすぎます（縦横%2ピクセルまで）。")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(kLargestPictureSide),
                   FailureKind::TooLarge};
  // A scan from a phone or a scanner is turned upright as its viewer shows it.
  reader.setAutoTransform(true);
  // The claim was checked; the decoder may need more than Qt's own
  // allowance for a large photo.
  reader.setAllocationLimit(0);
  QImage decoded = reader.read();
  // The decoded size is checked again because the header's claim and the pixels come from
  // different steps. Turning the picture upright may swap its sides, which the equal limit each
  // way allows for.
  if (decoded.isNull() || decoded.width() > kLargestPictureSide || decoded.height() > kLargestPictureSide)
    return NotPicture(path);
  return decoded;
}

QSize FittedPictureSize(QSize pixels, QSize limit)
{
  if (pixels.isEmpty())
    return {};
  if (pixels.width() <= limit.width() && pixels.height() <= limit.height())
    return pixels;
  QSize fitted = pixels.scaled(limit, Qt::KeepAspectRatio);
  // Whole-number scaling can bring a thin picture's short side to zero: 2000 × 10 in 65 × 75 gives
  // 65 × 0, raised here to 65 × 1.
  return fitted.expandedTo(QSize(1, 1));
}

QString StoredPictureValue(const QImage& picture, QSize limit)
{
  // For a stamp the bound is 260 × 300, so 600 × 600 is kept as 260 × 260, while a smaller picture
  // keeps its own pixels.
  const QImage kept = FittedPictureSize(picture.size(), limit * kStoredPictureDetail) == picture.size()
                        ? picture
                        : picture.scaled(limit * kStoredPictureDetail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  kept.save(&buffer, "PNG");
  return kPngDataPrefix + QString::fromLatin1(png.toBase64());
}

bool IsKeptPicture(const QString& value)
{
  return value.startsWith(kPngDataPrefix);
}

QImage KeptPicture(const QString& value)
{
  if (!IsKeptPicture(value))
    return {};
  // Decoding stops at the first bad character, so a damaged value gives no picture.
  const auto decoded = QByteArray::fromBase64Encoding(value.mid(kPngDataPrefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded)
    return {};
  QImage picture;
  if (!picture.loadFromData(*decoded, "PNG"))
    return {};
  return picture;
}

} // namespace kestrix
