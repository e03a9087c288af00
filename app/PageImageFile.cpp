#include "app/PageImageFile.h"

#include "print/BitmapFile.h"

namespace kestrix {

QSize PageImageLimit(PageImageKind kind)
{
  return kind == PageImageKind::Stamp ? QSize(65, 75) : QSize(115, 55);
}

std::optional<QString> PageImageRefusal(const QString& path, PageImageKind kind)
{
  switch (ReadBitmapFile(path, PageImageLimit(kind))) {
  case BitmapFileCheck::Bitmap:
    return std::nullopt;
  case BitmapFileCheck::TooLarge:
    return QString::fromUtf8(kind == PageImageKind::Stamp ? kStampTooLargeMessage : kLogoTooLargeMessage);
  case BitmapFileCheck::NotBitmap:
    break;
  }
  return QString::fromUtf8(kNotBitmapMessage);
}

} // namespace kestrix
