/*
 * Splits text greedily into pieces, measuring the growing piece again at each character.
 */
#include "controls/WrapCellText.h"

namespace kestrix {

QStringList WrapCellText(const QString& text, int width, const std::function<int(const QString&)>& textWidth)
{
  QStringList lines;
  const int length = int(text.size());
  // Positions count from 1, as the lines are described: start..lastFit.
  int start = 1;
  int lastFit = 1;
  auto piece = [&](int from, int to) { return to < from ? QString() : text.mid(from - 1, to - from + 1); };
  for (int i = 1; i <= length; ++i) {
    if (textWidth(piece(start, i)) < width) {
      lastFit = i;
      if (i == length)
        lines << piece(start, length);
    } else {
      // With characters 10 wide and width 25, "abcd" gives "ab" when i is 3, then "cd" at the end.
      lines << piece(start, lastFit);
      start = lastFit + 1;
      if (i == length)
        lines << piece(start, length);
    }
  }
  return lines;
}

} // namespace kestrix
