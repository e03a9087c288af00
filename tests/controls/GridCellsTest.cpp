// The item grid's cells without any widget: texts, attributes and the row and
// column operations that keep a row's texts and attributes together.
#include "controls/GridCells.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kestrix;

namespace {

// Sets only the position and the font number, the fields the tests below look at in a cell record.
TCellAttrRec Attr(int col, int row, int fontNumber)
{
  TCellAttrRec rec;
  rec.col = col;
  rec.row = row;
  rec.FontNumber = fontNumber;
  return rec;
}

} // namespace

TEST(GridCellsTest, TheStoreGrowsOnDemandColumnFirst)
{
  GridCells cells;
  // Reading grows the store as well: asking for column 7, row 20 gives an empty text, yet leaves 8
  // columns and 21 rows behind, one more than each index.
  EXPECT_EQ(cells.Text(7, 20), QString());
  EXPECT_EQ(cells.ColMap().size(), size_t(8));
  EXPECT_EQ(cells.StoredRowCount(), 21);
  cells.SetText(3, 2, "x");
  EXPECT_EQ(cells.Text(3, 2), QString("x"));
  // The empty answer at column 2, row 3 shows that the two indices are not interchanged on the way
  // in.
  EXPECT_EQ(cells.Text(2, 3), QString());
  EXPECT_EQ(cells.Text(-1, 2), QString());
  // A negative column is dropped without an error, for writing as for reading, so callers get no
  // sign that the text was lost.
  cells.SetText(-1, 2, "nowhere");
  EXPECT_EQ(cells.Text(-1, 2), QString());
  // Far beyond any page's fourteen rows, as a longer table would need.
  cells.SetText(1, 500, "row 500");
  EXPECT_EQ(cells.Text(1, 500), QString("row 500"));
}

TEST(GridCellsTest, AttributesAreFoundByColumnAndRow)
{
  GridCells cells;
  EXPECT_EQ(cells.CellAttr(1, 2), nullptr);
  TCellAttrRec* added = cells.AddCellAttr(Attr(1, 2, 3));
  EXPECT_EQ(cells.CellAttr(1, 2), added);
  // Column and row must both match in that order; a record for (1, 2) does not answer for (2, 1).
  EXPECT_EQ(cells.CellAttr(2, 1), nullptr);
  // Pointers handed out stay valid while more records come.
  for (int row = 10; row < 100; ++row)
    cells.AddCellAttr(Attr(0, row, 1));
  // Ninety records came in since the pointer was taken. Storage that moves its elements when it
  // grows would break this comparison and the read through added below.
  EXPECT_EQ(cells.CellAttr(1, 2), added);
  EXPECT_EQ(added->FontNumber, 3);

  EXPECT_EQ(cells.ColAttr(4), nullptr);
  TColAttrRec* column = cells.AddColAttr(4);
  EXPECT_EQ(cells.ColAttr(4), column);
  // A new column record starts out editable and with inputKind 0; callers change only what
  // differs, as the swap test does with inputKind.
  EXPECT_TRUE(column->editable);
  EXPECT_EQ(column->inputKind, 0);
}

TEST(GridCellsTest, SwapColsMovesTextsThroughTheMap)
{
  GridCells cells;
  cells.SetText(0, 1, "a");
  cells.SetText(1, 1, "b");
  cells.AddCellAttr(Attr(0, 1, 2));
  // The cell record sits on column 0 and the column record on column 1, so the swap has to carry
  // attributes in both directions.
  cells.AddColAttr(1)->inputKind = 3;
  ASSERT_TRUE(cells.SwapCols(0, 1));
  EXPECT_EQ(cells.Text(0, 1), QString("b"));
  EXPECT_EQ(cells.Text(1, 1), QString("a"));
  // Texts change places by way of the map alone: column 0 now reads slot 1. Attributes have to be
  // found under the new column numbers too, which the next lines check.
  EXPECT_EQ(cells.ColMap()[0], 1);
  ASSERT_NE(cells.CellAttr(1, 1), nullptr);
  EXPECT_EQ(cells.CellAttr(1, 1)->FontNumber, 2);
  EXPECT_EQ(cells.CellAttr(0, 1), nullptr);
  ASSERT_NE(cells.ColAttr(0), nullptr);
  EXPECT_EQ(cells.ColAttr(0)->inputKind, 3);
  // Writing after the swap goes to the mapped slot.
  cells.SetText(0, 2, "c");
  // With the map at 1, 0 the "c" written to column 0 went into slot 1. Swapping back makes slot 1
  // column 1 again, so the text turns up there.
  ASSERT_TRUE(cells.SwapCols(0, 1));
  EXPECT_EQ(cells.Text(1, 2), QString("c"));
  EXPECT_FALSE(cells.SwapCols(-1, 0));
}

TEST(GridCellsTest, InsertRowsMovesTextsAndAttributesDown)
{
  GridCells cells;
  cells.SetText(0, 2, "two");
  cells.AddCellAttr(Attr(0, 2, 1));
  cells.AddCellAttr(Attr(0, 0, 4));
  // Rows 0 to 2 exist at this point, so neither -1 nor 3 is a row to insert before. A refused call
  // must leave everything in place for the insertion that follows.
  EXPECT_FALSE(cells.InsertRows(-1, 1));
  EXPECT_FALSE(cells.InsertRows(3, 1));  // only rows already stored
  ASSERT_TRUE(cells.InsertRows(1, 2));
  // Two rows put in before row 1 push row 2 down to 2 + 2 = 4. Rows 1 and 2 are now the new empty
  // ones, and row 0, above the insertion, keeps its record.
  EXPECT_EQ(cells.Text(0, 4), QString("two"));
  EXPECT_EQ(cells.Text(0, 2), QString());
  ASSERT_NE(cells.CellAttr(0, 4), nullptr);
  EXPECT_EQ(cells.CellAttr(0, 4)->FontNumber, 1);
  EXPECT_EQ(cells.CellAttr(0, 0)->FontNumber, 4);
}

TEST(GridCellsTest, CopyAndSwapRowsTakeEveryColumnAndAttribute)
{
  GridCells cells;
  cells.SetText(0, 1, "a");
  cells.SetText(1, 1, "b");
  cells.AddCellAttr(Attr(1, 1, 3));
  // Row 3 lies beyond the rows written so far, so the copy also has to make room for its target.
  ASSERT_TRUE(cells.CopyRow(1, 3));
  EXPECT_EQ(cells.Text(0, 3), QString("a"));
  EXPECT_EQ(cells.Text(1, 3), QString("b"));
  ASSERT_NE(cells.CellAttr(1, 3), nullptr);
  EXPECT_EQ(cells.CellAttr(1, 3)->FontNumber, 3);
  // The copy gets a record of its own; the source row must not lose its record to it.
  EXPECT_EQ(cells.CellAttr(1, 1)->FontNumber, 3);

  // One store: every column of a row, the first one too, moves with it.
  cells.SetText(0, 2, "z");
  cells.SetText(1, 2, "y");
  ASSERT_TRUE(cells.SwapRows(1, 2));
  EXPECT_EQ(cells.Text(0, 1), QString("z"));
  EXPECT_EQ(cells.Text(1, 1), QString("y"));
  EXPECT_EQ(cells.Text(0, 2), QString("a"));
  EXPECT_EQ(cells.Text(1, 2), QString("b"));
  // Row 2 had no record before the swap, so row 1 has none after it. Having no attribute moves
  // with the row just like having one.
  EXPECT_EQ(cells.CellAttr(1, 1), nullptr);
  ASSERT_NE(cells.CellAttr(1, 2), nullptr);
  EXPECT_EQ(cells.CellAttr(1, 2)->FontNumber, 3);
  EXPECT_FALSE(cells.SwapRows(-1, 1));
  EXPECT_FALSE(cells.CopyRow(1, -1));
}

TEST(GridCellsTest, MovedRowAttributesTakeTheNewNumberAndTextsStay)
{
  GridCells cells;
  cells.SetText(0, 1, "one");
  cells.AddCellAttr(Attr(0, 1, 2));
  // Moves attributes only. A caller that wants the whole row elsewhere has to deal with the texts
  // separately.
  cells.MoveRowAttrs(1, 3);
  EXPECT_EQ(cells.CellAttr(0, 1), nullptr);
  ASSERT_NE(cells.CellAttr(0, 3), nullptr);
  EXPECT_EQ(cells.Text(0, 1), QString("one"));
}

TEST(GridCellsTest, SortRowsKeepsEqualRowsInOrderAndReportsEverySwap)
{
  GridCells cells;
  // Entry 0 only fills the place of row 0, which lies outside the sorted range 1 to 4. Column 1
  // gets each row's first number, which tells the two apples apart afterwards.
  const QStringList names{"", "pear", "apple", "fig", "apple"};
  for (int r = 1; r < names.size(); ++r) {
    cells.SetText(0, r, names[r]);
    cells.SetText(1, r, QString::number(r));
  }
  std::vector<std::pair<int, int>> swaps;
  // Both callbacks get row numbers, not texts; the comparison looks up the texts in the store
  // itself.
  cells.SortRows(
      1, 4, [&](int a, int b) { return QString::compare(cells.Text(0, a), cells.Text(0, b)); },
      [&](int a, int b) { swaps.emplace_back(a, b); });
  QStringList order;
  for (int r = 1; r <= 4; ++r)
    order << cells.Text(0, r) + cells.Text(1, r);
  // The rows start as pear1, apple2, fig3, apple4. The apples compare equal, so 2 must stay ahead
  // of 4.
  EXPECT_EQ(order, (QStringList{"apple2", "apple4", "fig3", "pear1"}));
  EXPECT_GT(swaps.size(), size_t(0));
  // Three swaps can put four rows into any order. Here fig3 is already in place and the other
  // three rows need two.
  EXPECT_LE(swaps.size(), size_t(3));

  // Without an order of its own the rows stay as they are.
  swaps.clear();
  cells.SortRows(1, 4, nullptr, [&](int a, int b) { swaps.emplace_back(a, b); });
  EXPECT_TRUE(swaps.empty());
}

TEST(GridCellsTest, SortColsOrdersColumnsThroughTheMap)
{
  GridCells cells;
  const QStringList heads{"c", "a", "b"};
  for (int c = 0; c < heads.size(); ++c)
    cells.SetText(c, 0, heads[c]);
  // The swap callback may be null: the columns are still sorted, only nobody is told.
  cells.SortCols(0, 2, [&](int a, int b) { return QString::compare(cells.Text(a, 0), cells.Text(b, 0)); }, nullptr);
  EXPECT_EQ((QStringList{cells.Text(0, 0), cells.Text(1, 0), cells.Text(2, 0)}), (QStringList{"a", "b", "c"}));
}
