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
                      const std::function<double(const QString& piece)>& width)
{
  QStringList pieces;
  qsizetype start = 0;
  while (start < line.size()) {
    // One character at least, so that a box narrower than a character still
    // moves on; a surrogate pair counts as one.
    qsizetype end = start + (line[start].isHighSurrogate() && start + 1 < line.size() ? 2 : 1);
    while (end < line.size()) {
      const qsizetype next = end + (line[end].isHighSurrogate() && end + 1 < line.size() ? 2 : 1);
      if (width(line.mid(start, next - start)) > boxWidth)
        break;
      end = next;
    }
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
  auto broken = [&](int candidate) {
    QStringList lines;
    for (const QString& line : typed)
      lines << BreakLine(line, boxWidth, [&](const QString& piece) { return width(candidate, piece); });
    return lines;
  };
  for (int candidate = size; candidate >= smallest; --candidate) {
    const QStringList lines = broken(candidate);
    if (fitsHeight(candidate, lines.size()))
      return {candidate, lines};
  }
  QStringList lines = broken(smallest);
  const double height = lineHeight(smallest);
  const qsizetype room = height > 0 ? std::max<qsizetype>(1, qsizetype(boxHeight / height)) : 1;
  if (lines.size() > room)
    lines = lines.mid(0, room);
  return {smallest, lines};
}

QRectF CellTextBox(const QRectF& cell)
{
  return cell.adjusted(4, 2, -2, -2);
}

} // namespace kestrix
