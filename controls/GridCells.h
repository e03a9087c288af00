#pragma once

#include "controls/XnsGridTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kestrix {

// The cells of the item grid apart from any widget: the text of every cell
// (behind a column map), the cells' drawing attributes, the columns' editing
// attributes, and the row and column operations that keep a row's texts and
// attributes together (copy, insert, swap, sort). The grid widget paints and
// edits on top of it; nothing here needs a window, a font or a painter.
//
// Every cell is addressed column first, then row. The store is not bound to
// the grid's shape: it grows to hold any cell read or written, so a longer
// table, or rows inserted and moved, need no change of the store's layout.
class GridCells {
public:
  // Texts. Reading or writing a cell grows the store to hold it; a cell never
  // written reads as "". Negative coordinates read "" and store nothing.
  QString Text(int col, int row);
  void SetText(int col, int row, const QString& text);
  int StoredRowCount() const { return int(m_rows.size()); }
  // Per display column, the slot its texts are stored in; only SwapCols
  // changes it.
  const std::vector<int>& ColMap() const { return m_colMap; }

  // The attribute record of a cell, or null when it has none.
  TCellAttrRec* CellAttr(int col, int row);
  // Adds a record for record.col, record.row (filled by the caller, who knows
  // the grid's defaults). A record stays where it is in memory until the
  // model goes, so a pointer handed out stays valid.
  TCellAttrRec* AddCellAttr(const TCellAttrRec& record);
  TColAttrRec* ColAttr(int col);
  // Adds the record of a column with the behaviour a column without one has:
  // editable, any input.
  TColAttrRec* AddColAttr(int col);

  // Inserts count empty rows before row, which must already be stored; the
  // attribute records of that row and below move down with their rows.
  bool InsertRows(int row, int count);
  // The target row's texts become a copy of the source row's, and every
  // attribute record of the source row is added once more for the target.
  bool CopyRow(int source, int target);
  // Exchanges two rows' texts and attribute records.
  bool SwapRows(int row1, int row2);
  // Exchanges two columns through the column map, with their cell and column
  // attribute records.
  bool SwapCols(int col1, int col2);
  // After a row was dragged elsewhere by the grid: the row's attribute
  // records take its new number (its texts stay where they are).
  void MoveRowAttrs(int from, int to);

  // Orders rows first..last by compare(a, b): negative puts a first, positive
  // b, and 0 falls back to the rows' own order, so equal rows keep it. The
  // order is reached by SwapRows from the first row down; swapped(a, b)
  // follows every exchange.
  void SortRows(int first, int last, const std::function<int(int a, int b)>& compare,
                const std::function<void(int a, int b)>& swapped);
  // The same for columns, by SwapCols.
  void SortCols(int first, int last, const std::function<int(int a, int b)>& compare,
                const std::function<void(int a, int b)>& swapped);

private:
  QStringList& Row(int row);
  int Slot(int col);
  // Applies a sorted order (original indexes by position) by pairwise swaps.
  static void ApplyOrder(int first, const std::vector<int>& order, const std::function<void(int, int)>& swap);
  static std::vector<int> SortedOrder(int first, int last, const std::function<int(int, int)>& compare);

  std::vector<QStringList> m_rows;
  std::vector<int> m_colMap;
  std::vector<std::unique_ptr<TCellAttrRec>> m_cellAttrs;
  std::vector<std::unique_ptr<TColAttrRec>> m_colAttrs;
};

} // namespace kestrix
