#pragma once

#include <algorithm>

namespace kestrix {

// A block of cells, columns Left..Right by rows Top..Bottom (inclusive).
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool Contains(int col, int row) const
  {
    return col >= Left && col <= Right && row >= Top && row <= Bottom;
  }
  TGridRect Normalized() const
  {
    return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
  }
  bool operator==(const TGridRect&) const = default;
};

// A cell position; -1 where the point lies outside the cells.
struct TGridCoord {
  int X = -1;
  int Y = -1;
};

// Options of the grid base.
enum GridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goEditing = 1u << 5,
  goTabs = 1u << 6,
};
using TGridOptions = unsigned;
inline constexpr TGridOptions kGridLineOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;

// How a cell is being drawn.
enum GridDrawStateFlag : unsigned {
  gdSelected = 1u << 0,
  gdFocused = 1u << 1,
  gdFixed = 1u << 2,
};
using TGridDrawState = unsigned;

enum GridBorderStyle : int { bsNone = 0, bsSingle = 1 };

} // namespace kestrix
