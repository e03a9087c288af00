/*
 * Clears an image's background colour to transparent, pixel by pixel.
 */
#include "controls/TransparentImage.h"

namespace kestrix {

QImage TransparentImage(const QImage& image)
{
  if (!HasImage(image))
    return {};
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is masked off here and below, so pixels differing only in opacity match.
  const QRgb key = result.pixel(0, result.height() - 1) & 0xFFFFFF;
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      if ((line[x] & 0xFFFFFF) == key)
        line[x] = 0;
    }
  }
  return result;
}

} // namespace kestrix
