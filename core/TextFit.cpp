#include "core/TextFit.h"

#include <algorithm>

namespace kestrix {

int FittingFontSize(int size, int smallest, double boxWidth, double boxHeight,
                    const std::function<TextExtent(int size)>& measure)
{
  smallest = std::max(1, std::min(smallest, size));
  for (int candidate = size; candidate > smallest; --candidate) {
    const TextExtent extent = measure(candidate);
    if (extent.width <= boxWidth && extent.height <= boxHeight)
      return candidate;
  }
  return smallest;
}

QStringList ShownLines(const QString& text)
{
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.size() > 1 && lines.back().isEmpty())
    lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
  return lines;
}

int SmallestFittingSize(int size)
{
  return std::max(1, size / 2);
}

} // namespace kestrix
