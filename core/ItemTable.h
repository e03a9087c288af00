#pragma once

#include <QString>
#include <Qt>

namespace kestrix {

// The item table: a heading row and item rows of five columns (item, item
// name, quantity, unit price, amount). The page shows fourteen item rows, the
// first page of paper prints them, and every document has at least those; a
// longer document has as many more as it needs, up to kMaxItemRowCount.
inline constexpr int kGridColumnCount = 5;
inline constexpr int kGridRowCount = 15;  // row 0 holds the headings
inline constexpr int kItemRowCount = 14;
inline constexpr int kMaxItemRowCount = 999;

inline constexpr int kItemNameColumn = 1;
// The columns holding numbers.
inline constexpr int kQuantityColumn = 2;
inline constexpr int kUnitPriceColumn = 3;
inline constexpr int kAmountColumn = 4;
inline constexpr bool IsNumericColumn(int column)
{
  return column >= kQuantityColumn && column <= kAmountColumn;
}

QString DefaultColumnHeading(int column);
// Item names read from the left; the free column and the numbers line up on the right.
Qt::Alignment ItemCellAlignment(int column);

} // namespace kestrix
