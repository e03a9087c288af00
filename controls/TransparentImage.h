#pragma once

#include <QImage>

namespace kestrix {

// Button and icon bitmaps mark their background with the colour of their
// bottom-left pixel; this returns the image with every pixel of that colour
// made fully transparent (a null image stays null).
QImage TransparentImage(const QImage& image);

// An image counts as present when it has at least one pixel.
inline bool HasImage(const QImage& image)
{
  return image.width() >= 1 && image.height() >= 1;
}

} // namespace kestrix
