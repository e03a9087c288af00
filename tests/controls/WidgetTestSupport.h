#pragma once

#include "controls/BgrColor.h"
#include "controls/JapaneseFonts.h"
#include "core/FontFaces.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdint>

namespace kestrix::test {

// The page's Japanese face at a pixel size.
inline QFont PageFont(int pixelSize)
{
  InstallJapaneseFonts();
  QFont font(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(pixelSize);
  return font;
}

inline QImage Grab(QWidget& widget)
{
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool IsColor(const QImage& image, int x, int y, uint32_t bgr)
{
  return QColor(image.pixel(x, y)) == BgrColor(bgr);
}

// Pixels in area that differ from the background colour.
inline int InkCount(const QImage& image, const QRect& area, uint32_t backgroundBgr)
{
  const QRgb background = BgrColor(backgroundBgr).rgb();
  int count = 0;
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      count += image.pixel(x, y) != background ? 1 : 0;
  return count;
}

// Pixels in area of exactly the colour bgr.
inline int ColorCount(const QImage& image, const QRect& area, uint32_t bgr)
{
  const QRgb wanted = BgrColor(bgr).rgb();
  int count = 0;
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      count += image.pixel(x, y) == wanted ? 1 : 0;
  return count;
}

// Pixels in area that lean clearly towards red, as anti-aliased red text does.
inline int ReddishCount(const QImage& image, const QRect& area)
{
  int count = 0;
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      const QColor c(image.pixel(x, y));
      count += c.red() - c.green() > 60 && c.red() - c.blue() > 60 ? 1 : 0;
    }
  return count;
}

// The smallest rectangle of area holding every pixel unlike the background.
inline QRect InkBounds(const QImage& image, const QRect& area, uint32_t backgroundBgr)
{
  const QRgb background = BgrColor(backgroundBgr).rgb();
  QRect bounds;
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      if (image.pixel(x, y) != background)
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

} // namespace kestrix::test
