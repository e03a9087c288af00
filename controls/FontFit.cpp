/*
 * Measures text with Qt's font metrics, passes the measurements to the fitting rules in core, and
 * turns the size they choose back into a font. FontToFit takes its lines as given, while
 * FitCellTextToFont lets the rule decide the lines too. Both work in the unit the font was set in,
 * pixels or points.
 */
#include "controls/FontFit.h"

#include "core/TextFit.h"

#include <QFontMetrics>

#include <algorithm>
#include <map>

namespace kestrix {

namespace {

QFont Resized(const QFont& font, int size, bool pixels)
{
  QFont resized = font;
  if (pixels)
    resized.setPixelSize(size);
  else
    resized.setPointSize(size);
  return resized;
}

} // namespace

QFont FontToFit(const QFont& font, const QStringList& lines, const QSize& box)
{
  // pixelSize() is -1 for a font set in points, which is how the unit is told apart.
  const bool pixels = font.pixelSize() > 0;
  const int size = pixels ? font.pixelSize() : std::max(1, font.pointSize());
  auto measure = [&](int candidate) {
    // The starting size uses the font itself, so a fractional point size is not rounded away.
    const QFont sized = candidate == size ? font : Resized(font, candidate, pixels);
    const QFontMetrics metrics(sized);
    int widest = 0;
    for (const QString& line : lines)
      widest = std::max(widest, metrics.horizontalAdvance(line));
    // An empty list still counts as one line high; three lines of 12 make 36.
    return TextExtent{double(widest), double(metrics.height()) * double(std::max<qsizetype>(1, lines.size()))};
  };
  const int fitting = FittingFontSize(size, SmallestFittingSize(size), box.width(), box.height(), measure);
  return fitting == size ? font : Resized(font, fitting, pixels);
}

FittedCellText FitCellTextToFont(const QFont& font, const QString& text, const QSize& box)
{
  const bool pixels = font.pixelSize() > 0;
  const int size = pixels ? font.pixelSize() : std::max(1, font.pointSize());
  auto sized = [&](int candidate) { return candidate == size ? font : Resized(font, candidate, pixels); };
  // Adding to a std::map leaves references to its other elements valid, so metricsAt can return
  // one.
  std::map<int, QFontMetricsF> metrics;  // one per size tried
  auto metricsAt = [&](int candidate) -> const QFontMetricsF& {
    auto it = metrics.find(candidate);
    if (it == metrics.end())
      it = metrics.emplace(candidate, QFontMetricsF(sized(candidate))).first;
    return it->second;
  };
  // Lines are one character height apart, as on paper, where the same rule
  // runs on the same sizes.
  const CellTextFit fit = FitCellText(
      text, size, SmallestFittingSize(size), box.width(), box.height(),
      [&](int candidate, const QString& line) { return metricsAt(candidate).horizontalAdvance(line); },
      [&](int candidate) { return pixels ? double(candidate) : metricsAt(candidate).height(); });
  return {sized(fit.size), fit.lines};
}

} // namespace kestrix
