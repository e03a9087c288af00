#pragma once

#include "controls/JapaneseFonts.h"
#include "controls/XnsGrid.h"
#include "core/Colors.h"
#include "core/FontFaces.h"
#include "core/PageLayout.h"

#include <QFont>

namespace kestrix::test {

// The item grid as the page sets it up: 15 rows of 28 (row 0 the fixed
// headings), five columns, no fixed column, editing on.
inline void SetUpPageGrid(XnsGrid& grid)
{
  grid.setGeometry(kGridGeometry);
  QFont font(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(16);
  grid.setFont(font);
  grid.SetColCount(kGridColumnCount);
  grid.SetRowCount(kGridRowCount);
  grid.SetFixedCols(0);
  grid.SetFixedRows(1);
  grid.SetDefaultRowHeight(kGridRowHeight);
  for (int c = 0; c < kGridColumnCount; ++c)
    grid.SetColWidths(c, kGridColumnWidths[size_t(c)]);
  grid.SetCanEdit(true);
  grid.SetCellBorderColor(colors::Gray);
  grid.SetColor(colors::Teal);
  grid.SetActiveCellColor(0x00FFFF80);
  grid.SetSelectCellColor(0x00F0E0D0);
  for (int c = 0; c < kGridColumnCount; ++c)
    grid.SetCellStr(c, 0, DefaultColumnHeading(c));
}

} // namespace kestrix::test
