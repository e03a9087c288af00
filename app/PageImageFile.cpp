#include "app/PageImageFile.h"

#include "print/BitmapFile.h"

namespace kestrix {

QSize PageImageLimit(PageImageKind kind)
{
  return kind == PageImageKind::Stamp ? QSize(65, 75) : QSize(115, 55);
}

std::optional<QString> PageImageRefusal(const QString& path, PageImageKind kind)
{
  const Result<QImage> read = ReadBitmapFile(path, PageImageLimit(kind));
  if (read)
    return std::nullopt;
  if (read.kind() == FailureKind::TooLarge)
    return QString::fromUtf8(kind == PageImageKind::Stamp ? kStampTooLargeMessage : kLogoTooLargeMessage);
  return QString::fromUtf8(kNotBitmapMessage);
}

} // namespace kestrix
