#pragma once

#include "core/Document.h"

#include <optional>
#include <vector>

namespace kestrix {

// The row commands of the item table on a document's rows: each row moves
// whole, with its five cells and its reduced-rate mark. Rows are numbered
// from 1 as on the page. Each returns where the first row it worked on now
// stands (the inserted row, the row after those deleted, the moved rows' first
// row), or nothing when the rows stay as they were (a row outside the table,
// a move past its end, a full table).
//
// Afterwards the table has at least kItemRowCount rows and no empty rows
// after the last filled one beyond those: an insert pushes the rows below
// down into an empty last row rather than growing the table, a delete leaves
// empty rows at the end, as on a printed form.

// An empty row before `row`.
std::optional<int> InsertRowAbove(std::vector<DocumentRow>& rows, int row);
// Rows first … last taken out; the rows below move up.
std::optional<int> DeleteRows(std::vector<DocumentRow>& rows, int first, int last);
// Rows first … last moved one row up (by -1) or down (by 1), past the row
// next to them.
std::optional<int> MoveRows(std::vector<DocumentRow>& rows, int first, int last, int by);

// At least kItemRowCount rows, and none of the empty rows after the last
// filled one beyond those.
void TrimItemRows(std::vector<DocumentRow>& rows);

} // namespace kestrix
