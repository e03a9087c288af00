#include "controls/ItemGridSetup.h"
#include "controls/JapaneseFonts.h"

#include "controls/XnsGrid.h"
#include "core/Colors.h"
#include "core/FontFaces.h"
#include "core/ItemTable.h"
#include "core/PageLayout.h"

#include <QFont>

namespace kestrix {

namespace {

// The current row is tinted only lightly, so the numbers stay easy to read.
constexpr uint32_t kCurrentRowColor = 0x00FFF4E8;

} // namespace

void SetUpItemGrid(XnsGrid& grid)
{
  grid.setGeometry(kGridGeometry);
  QFont font = JapaneseFont(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(16);
  grid.setFont(font);
  grid.SetColCount(kGridColumnCount);
  grid.SetRowCount(kGridRowCount);
  grid.SetFixedCols(0);
  grid.SetFixedRows(1);
  grid.SetDefaultRowHeight(kGridRowHeight);
  for (int c = 0; c < kGridColumnCount; ++c) {
    grid.SetColWidths(c, kGridColumnWidths[size_t(c)]);
    grid.SetCellStr(c, 0, DefaultColumnHeading(c));
  }
  grid.SetColor(colors::Teal);
  grid.SetDefaultCellBackColor(colors::White);
  grid.SetCellBorderColor(colors::Gray);
  grid.SetActiveCellColor(colors::White);
  grid.SetSelectCellColor(kCurrentRowColor);
  grid.SetCanEdit(true);
  // Cells copy and paste through the clipboard, and every figure and line
  // shows whole, shrunk to its cell when it is too wide or too high.
  grid.SetEnableCtrlC(true);
  grid.SetEnableCtrlV(true);
  grid.SetShrinkToFit(true);
  grid.OnCellAttr = [](QObject*, int ACol, int ARow, uint32_t&, int&, StrPosX& PosX, StrPosY& PosY, int16_t&, int&,
                       int&, int&, int&, int16_t&, int&) {
    if (ARow == 0) {
      PosX = spCenter;
      PosY = spMiddle;
    } else if (ACol >= 0 && ACol < kGridColumnCount) {
      // Item names read from the left; the free column and the numbers line up on the right.
      PosX = ACol == kItemNameColumn ? spLeft : spRight;
      PosY = spMiddle;
    }
  };
}

} // namespace kestrix
