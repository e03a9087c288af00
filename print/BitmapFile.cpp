#include "print/BitmapFile.h"

#include "core/BitmapHeader.h"

#include <QFile>
#include <QImageReader>

namespace kestrix {

BitmapFileCheck ReadBitmapFile(const QString& path, QSize limit, QImage* picture)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return BitmapFileCheck::NotBitmap;
  const std::optional<QSize> claimed = BitmapHeaderSize(file.peek(kBitmapHeaderBytes));
  if (!claimed)
    return BitmapFileCheck::NotBitmap;
  if (claimed->width() > limit.width() || claimed->height() > limit.height())
    return BitmapFileCheck::TooLarge;
  QImageReader reader(&file, "bmp");
  reader.setDecideFormatFromContent(false);
  QImage decoded = reader.read();
  // The decoder may read a header differently from ours; the limit holds
  // for what it made.
  if (decoded.isNull())
    return BitmapFileCheck::NotBitmap;
  if (decoded.width() > limit.width() || decoded.height() > limit.height())
    return BitmapFileCheck::TooLarge;
  if (picture)
    *picture = std::move(decoded);
  return BitmapFileCheck::Bitmap;
}

} // namespace kestrix
