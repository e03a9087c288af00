/*
 * Writes an item row's cells as one CSV line and reads such a line back. Both go by position, so
 * column order is part of the stored form.
 */
#include "core/ItemRowLine.h"

#include "core/CsvFields.h"

namespace kestrix {

QString ItemRowLine(const ItemRowCells& cells)
{
  QString line;
  for (size_t column = 0; column < cells.size(); ++column) {
    if (column > 0)
      line += QLatin1Char(',');
    line += QuotedCsvField(cells[column]);
  }
  return line;
}

ItemRowCells ItemRowCellsOfLine(QStringView line)
{
  const QStringList fields = SplitCsvFields(line);
  ItemRowCells cells;
  for (size_t column = 0; column < cells.size() && qsizetype(column) < fields.size(); ++column)
    cells[column] = fields[qsizetype(column)];
  return cells;
}

} // namespace kestrix
