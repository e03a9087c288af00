/*
 * Inserts, deletes and moves whole rows of the item table. Each command checks its range before
 * touching anything, changes the vector, then calls TrimItemRows to bring the table back to its
 * minimum length without surplus empty rows at the end.
 */
#include "core/ItemRowEdits.h"

#include <algorithm>

namespace kestrix {

namespace {

bool IsRowRange(const std::vector<DocumentRow>& rows, int first, int last)
{
  return first >= 1 && first <= last && last <= int(rows.size());
}

} // namespace

void TrimItemRows(std::vector<DocumentRow>& rows)
{
  while (int(rows.size()) > kItemRowCount && rows.back().IsEmpty())
    rows.pop_back();
  if (int(rows.size()) < kItemRowCount)
    rows.resize(size_t(kItemRowCount));
}

std::optional<int> InsertRowAbove(std::vector<DocumentRow>& rows, int row)
{
  if (!IsRowRange(rows, row, row))
    return std::nullopt;
  // A full table takes no row it would have to drop a filled one for.
  if (int(rows.size()) >= kMaxItemRowCount && !rows.back().IsEmpty())
    return std::nullopt;
  rows.insert(rows.begin() + (row - 1), DocumentRow{});
  TrimItemRows(rows);
  if (int(rows.size()) > kMaxItemRowCount)
    rows.pop_back();  // the empty last row
  return row;
}

std::optional<int> DeleteRows(std::vector<DocumentRow>& rows, int first, int last)
{
  if (!IsRowRange(rows, first, last))
    return std::nullopt;
  // Row numbers start at 1 and erase stops before its end, so rows 3 to 5 are the indexes from 2
  // up to, but not including, 5.
  rows.erase(rows.begin() + (first - 1), rows.begin() + last);
  TrimItemRows(rows);
  // Deleting the last rows of a longer table can leave no row at first, so the new last row is
  // given instead.
  return std::min(first, int(rows.size()));
}

std::optional<int> MoveRows(std::vector<DocumentRow>& rows, int first, int last, int by)
{
  if (!IsRowRange(rows, first, last) || (by != -1 && by != 1))
    return std::nullopt;
  const auto begin = rows.begin() + (first - 1);
  const auto end = rows.begin() + last;
  if (by < 0) {
    if (first == 1)
      return std::nullopt;
    // Moving rows 3 and 4 up puts row 2 behind them: A B C D becomes A C D B.
    std::rotate(begin - 1, begin, end);
  } else {
    if (last == int(rows.size()))
      return std::nullopt;
    std::rotate(begin, end, end + 1);
  }
  TrimItemRows(rows);
  return first + by;
}

} // namespace kestrix
