/*
 * Stores texts by row and slot, and attribute records by display column and row. A text access
 * goes through Slot, which turns the column into a slot, and Row, which grows the table. Swapping
 * columns therefore changes the map and renumbers records, while swapping rows exchanges the text
 * lists themselves. Sorting first computes the whole order and then reaches it through these
 * swaps, so texts and attributes move together.
 */
#include "controls/GridCells.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace kestrix {

// The row must not be negative, since the cast would make it huge. The reference holds until
// m_rows next grows.
QStringList& GridCells::Row(int row)
{
  if (size_t(row) >= m_rows.size())
    m_rows.resize(size_t(row) + 1);
  return m_rows[size_t(row)];
}

int GridCells::Slot(int col)
{
  // New columns map to themselves, so the map stays a permutation and no two columns share a slot:
  // after SwapCols(0, 1) it is {1, 0}, and Slot(3) extends it to {1, 0, 2, 3}.
  while (m_colMap.size() <= size_t(col))
    m_colMap.push_back(int(m_colMap.size()));
  return m_colMap[size_t(col)];
}

QString GridCells::Text(int col, int row)
{
  if (col < 0 || row < 0)
    return {};
  const int slot = Slot(col);
  QStringList& texts = Row(row);
  // A row's list is only as long as the highest slot touched so far, and inserted rows start with
  // an empty list.
  while (texts.size() <= slot)
    texts.append(QString());
  return texts[slot];
}

void GridCells::SetText(int col, int row, const QString& text)
{
  if (col < 0 || row < 0)
    return;
  const int slot = Slot(col);
  QStringList& texts = Row(row);
  while (texts.size() <= slot)
    texts.append(QString());
  texts[slot] = text;
}

TCellAttrRec* GridCells::CellAttr(int col, int row)
{
  for (auto& rec : m_cellAttrs)
    if (rec->row == row && rec->col == col)
      return rec.get();
  return nullptr;
}

TCellAttrRec* GridCells::AddCellAttr(const TCellAttrRec& record)
{
  m_cellAttrs.push_back(std::make_unique<TCellAttrRec>(record));
  return m_cellAttrs.back().get();
}

TColAttrRec* GridCells::ColAttr(int col)
{
  for (auto& rec : m_colAttrs)
    if (rec->col == col)
      return rec.get();
  return nullptr;
}

TColAttrRec* GridCells::AddColAttr(int col)
{
  m_colAttrs.push_back(std::make_unique<TColAttrRec>(TColAttrRec{col, true, 0}));
  return m_colAttrs.back().get();
}

bool GridCells::InsertRows(int row, int count)
{
  // Appending is refused too: with 5 stored rows the last valid row is 4.
  if (row < 0 || size_t(row) >= m_rows.size() || count < 0)
    return false;
  m_rows.insert(m_rows.begin() + row, size_t(count), QStringList());
  for (auto& rec : m_cellAttrs)
    if (rec->row >= row)
      rec->row += count;
  return true;
}

bool GridCells::CopyRow(int source, int target)
{
  if (source < 0 || target < 0)
    return false;
  // Both rows must exist before they are indexed, even if no cell of them was ever written.
  Row(std::max(source, target));
  m_rows[size_t(target)] = m_rows[size_t(source)];
  // The count is taken before the loop so that appended copies are not visited; with source equal
  // to target the loop would otherwise never end.
  const size_t count = m_cellAttrs.size();
  for (size_t i = 0; i < count; ++i) {
    if (m_cellAttrs[i]->row == source) {
      auto copy = std::make_unique<TCellAttrRec>(*m_cellAttrs[i]);
      copy->row = target;
      m_cellAttrs.push_back(std::move(copy));
    }
  }
  return true;
}

bool GridCells::SwapRows(int row1, int row2)
{
  if (row1 < 0 || row2 < 0)
    return false;
  Row(std::max(row1, row2));
  std::swap(m_rows[size_t(row1)], m_rows[size_t(row2)]);
  for (auto& rec : m_cellAttrs) {
    if (rec->row == row1)
      rec->row = row2;
    else if (rec->row == row2)
      rec->row = row1;
  }
  return true;
}

bool GridCells::SwapCols(int col1, int col2)
{
  if (col1 < 0 || col2 < 0)
    return false;
  Slot(std::max(col1, col2));
  // The texts stay in their slots, so no row has to be touched.
  std::swap(m_colMap[size_t(col1)], m_colMap[size_t(col2)]);
  for (auto& rec : m_cellAttrs) {
    if (rec->col == col1)
      rec->col = col2;
    else if (rec->col == col2)
      rec->col = col1;
  }
  for (auto& rec : m_colAttrs) {
    if (rec->col == col1)
      rec->col = col2;
    else if (rec->col == col2)
      rec->col = col1;
  }
  return true;
}

void GridCells::MoveRowAttrs(int from, int to)
{
  for (auto& rec : m_cellAttrs)
    if (rec->row == from)
      rec->row = to;
  // Sorting moves the owning pointers, not the records, so pointers handed out by CellAttr stay
  // valid.
  std::stable_sort(m_cellAttrs.begin(), m_cellAttrs.end(), [](const auto& a, const auto& b) {
    return a->row != b->row ? a->row < b->row : a->col < b->col;
  });
}

std::vector<int> GridCells::SortedOrder(int first, int last, const std::function<int(int, int)>& compare)
{
  std::vector<int> order(size_t(last - first + 1));
  std::iota(order.begin(), order.end(), first);
  std::stable_sort(order.begin(), order.end(), [&compare](int a, int b) {
    // compare gets the original indexes, and no swap happens until the whole order is known, so it
    // can read the cells by those indexes.
    int iSort = compare ? compare(a, b) : 0;
    if (iSort == 0)
      iSort = a - b;
    return iSort < 0;
  });
  return order;
}

void GridCells::ApplyOrder(int first, const std::vector<int>& order, const std::function<void(int, int)>& swap)
{
  // holder[p]: the original index now at position first + p; where: inverse.
  const int count = int(order.size());
  std::vector<int> holder(static_cast<size_t>(count));
  std::iota(holder.begin(), holder.end(), first);
  std::map<int, int> where;
  for (int p = 0; p < count; ++p)
    where[first + p] = p;
  // The order must hold each index of the range once. With first 0 and order {2, 0, 1}, position 0
  // swaps with 2, leaving {2, 1, 0}; position 1 then finds index 0 at position 2 and swaps, which
  // gives {2, 0, 1}. Finished positions are not moved again.
  for (int p = 0; p < count; ++p) {
    const int wanted = order[size_t(p)];
    if (holder[size_t(p)] == wanted)
      continue;
    const int q = where[wanted];
    swap(first + p, first + q);
    where[holder[size_t(p)]] = q;
    where[wanted] = p;
    std::swap(holder[size_t(p)], holder[size_t(q)]);
  }
}

void GridCells::SortRows(int first, int last, const std::function<int(int, int)>& compare,
                         const std::function<void(int, int)>& swapped)
{
  if (first < 0 || last <= first)
    return;
  ApplyOrder(first, SortedOrder(first, last, compare), [&](int a, int b) {
    SwapRows(a, b);
    if (swapped)
      swapped(a, b);
  });
}

void GridCells::SortCols(int first, int last, const std::function<int(int, int)>& compare,
                         const std::function<void(int, int)>& swapped)
{
  if (first < 0 || last <= first)
    return;
  ApplyOrder(first, SortedOrder(first, last, compare), [&](int a, int b) {
    SwapCols(a, b);
    if (swapped)
      swapped(a, b);
  });
}

} // namespace kestrix
