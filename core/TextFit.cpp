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

QStringList BreakLine(const QString& line, double boxWidth,
                      const std::function<double(const QString& piece)>& width, qsizetype maxPieces)
{
  // A piece never ends between the two halves of a surrogate pair.
  auto boundary = [&line](qsizetype at) {
    return at <= 0 || at >= line.size() || !line[at - 1].isHighSurrogate() || !line[at].isLowSurrogate();
  };
  auto fits = [&](qsizetype start, qsizetype end) { return width(line.mid(start, end - start)) <= boxWidth; };
  QStringList pieces;
  qsizetype start = 0;
  while (start < line.size() && (maxPieces < 0 || pieces.size() < maxPieces)) {
    // One character at least, so that a box narrower than a character still
    // moves on; beyond it, the longest piece that fits. A piece grows no
    // narrower as it grows longer: doubling finds a length that is too long,
    // then halving finds the longest that fits, measuring only pieces about
    // as long as a line, however long the text.
    qsizetype low = start + 1;
    if (!boundary(low))
      ++low;
    qsizetype high = low;
    qsizetype step = 1;
    while (high < line.size() && fits(start, high)) {
      low = high;
      high = std::min(line.size(), high + step);
      step *= 2;
    }
    if (high == line.size() && fits(start, high))
      low = high;
    else
      --high;
    while (low < high) {
      const qsizetype mid = low + (high - low + 1) / 2;
      if (fits(start, mid))
        low = mid;
      else
        high = mid - 1;
    }
    qsizetype end = low;
    if (!boundary(end))
      end = end - 1 > start ? end - 1 : end + 1;
    pieces << line.mid(start, end - start);
    start = end;
  }
  if (pieces.isEmpty())
    pieces << QString();
  return pieces;
}

CellTextFit FitCellText(const QString& text, int size, int smallest, double boxWidth, double boxHeight,
                        const std::function<double(int, const QString&)>& width,
                        const std::function<double(int)>& lineHeight)
{
  smallest = std::max(1, std::min(smallest, size));
  const QStringList typed = ShownLines(text);
  auto fitsHeight = [&](int candidate, qsizetype lines) {
    return lineHeight(candidate) * double(std::max<qsizetype>(1, lines)) <= boxHeight;
  };
  auto widest = [&](int candidate, const QStringList& lines) {
    double widest = 0;
    for (const QString& line : lines)
      widest = std::max(widest, width(candidate, line));
    return widest;
  };
  for (int candidate = size; candidate >= smallest; --candidate)
    if (widest(candidate, typed) <= boxWidth && fitsHeight(candidate, typed.size()))
      return {candidate, typed};
  // The lines that fit at a size, at least one: breaking stops one line past
  // them, so a text far too long for its cell costs no more than one that is
  // just too long.
  auto room = [&](int candidate) {
    const double height = lineHeight(candidate);
    return height > 0 ? std::max<qsizetype>(1, qsizetype(boxHeight / height + 1e-9)) : qsizetype(1);
  };
  auto broken = [&](int candidate, qsizetype limit) {
    QStringList lines;
    for (const QString& line : typed) {
      if (lines.size() >= limit)
        break;
      lines << BreakLine(line, boxWidth, [&](const QString& piece) { return width(candidate, piece); },
                         limit - lines.size());
    }
    return lines;
  };
  for (int candidate = size; candidate >= smallest; --candidate) {
    const QStringList lines = broken(candidate, room(candidate) + 1);
    if (fitsHeight(candidate, lines.size()))
      return {candidate, lines};
  }
  return {smallest, broken(smallest, room(smallest))};
}

QRectF FieldTextBox(const QRectF& field)
{
  return field.adjusted(1, 0, -1, 0);
}

QRectF CellTextBox(const QRectF& cell)
{
  return cell.adjusted(4, 2, -2, -2);
}

} // namespace kestrix
