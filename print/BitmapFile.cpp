#include "print/BitmapFile.h"

#include "core/BitmapHeader.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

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

} // namespace

Result<QImage> ReadBitmapFile(const QString& path, QSize limit)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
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
