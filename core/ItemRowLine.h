#pragma once

#include "core/ItemTable.h"

#include <QString>
#include <QStringView>

#include <array>

namespace kestrix {

using ItemRowCells = std::array<QString, kGridColumnCount>;

// The stored line of an item row: the five cells from column 0 to column 4,
// each between double quotes with a quote inside written twice, joined by
// commas. An empty row is five empty quoted fields.
QString ItemRowLine(const ItemRowCells& cells);

// The cells of a stored item-row line: field c fills column c, columns the
// line has no field for are empty, fields beyond the fifth are ignored.
ItemRowCells ItemRowCellsOfLine(QStringView line);

} // namespace kestrix
