/*
 * Checks inserting, deleting and moving item rows on plain vectors of DocumentRow, then the sums
 * over a long document. Rows builds a table from short names and Names turns it back into one
 * string, so a whole table can be compared at once. Row numbers passed to the edits start at 1,
 * while the vectors are indexed from 0. An edit returns a row number, or nullopt when it is
 * refused and the rows stay as they were.
 */
#include "core/CalculationChain.h"
#include "core/DocumentTexts.h"
#include "core/ItemRowEdits.h"

#include <gtest/gtest.h>

using namespace kestrix;

namespace {

// Rows named by their item name; a '*' after the name marks the row.
std::vector<DocumentRow> Rows(std::initializer_list<const char*> names, int count = kItemRowCount)
{
  // The count must be at least the number of names, because rows[i] below is not range-checked.
  auto rows = std::vector<DocumentRow>(size_t(count));
  size_t i = 0;
  for (const char* name : names) {
    QString text = QString::fromUtf8(name);
    // The star is cut off before the name is stored, so it survives only as the reducedRate flag.
    if (text.endsWith(u'*')) {
      text.chop(1);
      rows[i].reducedRate = true;
    }
    rows[i].cells[size_t(kItemNameColumn)] = text;
    // The amount is the row's starting position, so it shows later where a row came from. A
    // nameless row gets none.
    rows[i].cells[size_t(kAmountColumn)] = text.isEmpty() ? QString() : QString::number(i + 1);
    ++i;
  }
  return rows;
}

QString Names(const std::vector<DocumentRow>& rows)
{
  QStringList names;
  for (const DocumentRow& row : rows)
    names.append(row.cells[size_t(kItemNameColumn)] + (row.reducedRate ? QStringLiteral("*") : QString()));
  // Only trailing blanks go: a gap inside the table stays visible, as in "a,,b*,c". A marked row
  // without a name reads "*" and is kept.
  while (!names.isEmpty() && names.back().isEmpty())
    names.removeLast();
  return names.join(u',');
}

} // namespace

TEST(ItemRowEdits, RowsMoveWholeWithTheirCellsAndMarks)
{
  struct Case {
    const char* what;
    std::function<std::optional<int>(std::vector<DocumentRow>&)> edit;
    std::optional<int> result;
    const char* names;
  };
  // In the accepted cases the result is where the affected rows now begin: moving rows 2 to 3 up
  // by one turns "a,b*,c" into "b*,c,a" and gives 1. Refused edits expect the starting names
  // unchanged.
  const Case cases[] = {
      {"insert above the second", [](auto& r) { return InsertRowAbove(r, 2); }, 2, "a,,b*,c"},
      {"insert above the first", [](auto& r) { return InsertRowAbove(r, 1); }, 1, ",a,b*,c"},
      {"insert outside", [](auto& r) { return InsertRowAbove(r, 15); }, std::nullopt, "a,b*,c"},
      {"delete one", [](auto& r) { return DeleteRows(r, 2, 2); }, 2, "a,c"},
      {"delete two", [](auto& r) { return DeleteRows(r, 1, 2); }, 1, "c"},
      {"delete reversed range", [](auto& r) { return DeleteRows(r, 2, 1); }, std::nullopt, "a,b*,c"},
      {"move up", [](auto& r) { return MoveRows(r, 2, 3, -1); }, 1, "b*,c,a"},
      {"move down", [](auto& r) { return MoveRows(r, 1, 2, 1); }, 2, "c,a,b*"},
      {"move the first up", [](auto& r) { return MoveRows(r, 1, 1, -1); }, std::nullopt, "a,b*,c"},
      {"move the last down", [](auto& r) { return MoveRows(r, 14, 14, 1); }, std::nullopt, "a,b*,c"},
      {"move by two", [](auto& r) { return MoveRows(r, 1, 1, 2); }, std::nullopt, "a,b*,c"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, since the edits change the vector in place.
    std::vector<DocumentRow> rows = Rows({"a", "b*", "c"});
    EXPECT_EQ(c.edit(rows), c.result) << c.what;
    EXPECT_EQ(Names(rows), QString::fromUtf8(c.names)) << c.what;
    // The size holds even after an insert, because the last of the fourteen rows was empty.
    EXPECT_EQ(rows.size(), size_t(kItemRowCount)) << c.what;
  }
  // The amount travels with its row.
  std::vector<DocumentRow> rows = Rows({"a", "b", "c"});
  MoveRows(rows, 3, 3, -1);
  // Row "c" began third with amount "3" and now sits second, at index 1.
  EXPECT_EQ(rows[1].cells[size_t(kAmountColumn)], "3");
}

TEST(ItemRowEdits, TheTableGrowsAndShrinksAtItsEnd)
{
  // A full fourteenth row is pushed down into a fifteenth.
  std::vector<DocumentRow> rows = Rows({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"});
  ASSERT_EQ(InsertRowAbove(rows, 5), 5);
  // Asserted rather than expected, since the next line reads index 14.
  ASSERT_EQ(rows.size(), size_t(15));
  EXPECT_EQ(rows[14].cells[size_t(kItemNameColumn)], "14");
  // Deleting leaves fourteen rows again, never fewer.
  ASSERT_EQ(DeleteRows(rows, 1, 15), 1);
  EXPECT_EQ(rows.size(), size_t(kItemRowCount));
  EXPECT_TRUE(std::ranges::all_of(rows, [](const DocumentRow& row) { return row.IsEmpty(); }));

  // A long table keeps its filled rows; the empty ones after them go.
  rows = Rows({"a"}, 60);
  // The last of 60 rows is filled, so deleting row 1 moves it to 59 and leaves nothing empty
  // behind it to trim.
  rows[59].cells[size_t(kItemNameColumn)] = QStringLiteral("last");
  ASSERT_EQ(DeleteRows(rows, 1, 1), 1);
  EXPECT_EQ(rows.size(), size_t(59));
  EXPECT_EQ(rows.back().cells[size_t(kItemNameColumn)], QStringLiteral("last"));

  // A table at its largest takes a row only in place of an empty last one.
  auto full = std::vector<DocumentRow>(size_t(kMaxItemRowCount));
  for (DocumentRow& row : full)
    row.cells[size_t(kItemNameColumn)] = QStringLiteral("x");
  EXPECT_EQ(InsertRowAbove(full, 1), std::nullopt);
  // With the last row emptied, the same insert succeeds and the size stays at the maximum.
  full.back() = DocumentRow{};
  EXPECT_EQ(InsertRowAbove(full, 1), 1);
  EXPECT_EQ(full.size(), size_t(kMaxItemRowCount));
  EXPECT_TRUE(full.front().IsEmpty());
}

TEST(ItemRowEdits, TheSumsAndLinesByRateCoverEveryRowOfALongDocument)
{
  Document document;
  document.taxRatio = "10";
  document.reducedTaxRatio = "8";
  document.registrationNumber = QStringLiteral("T1234567890123");
  document.rows.resize(200);
  // Each amount is 1 times row times 100, so row 200 gives 20,000.
  for (int row = 1; row <= 200; ++row) {
    document.SetCell(kQuantityColumn, row, "1");
    document.SetCell(kUnitPriceColumn, row, QString::number(row * 100));
    document.SetReducedRate(row, row % 2 == 0);
  }
  // The recalculation writes through this adapter into the document, which is why the results are
  // read from document below.
  DocumentTexts texts(document);
  RecalcAllRowAmounts(texts);
  EXPECT_EQ(document.Cell(kAmountColumn, 200), "20000");
  // 100 + 200 + … + 20,000; the odd rows at 10 %, the even at 8 %.
  EXPECT_EQ(document.subtotal, "2,010,000");
  EXPECT_EQ(document.taxByRateLines,
            (QStringList{QStringLiteral("10%対象 ¥1,000,000　消費税 ¥100,000"),
                         QStringLiteral("8%対象 ¥1,010,000　消費税 ¥80,800")}));
  // The sum of the tax at each rate: 100,000 + 80,800.
  EXPECT_EQ(document.tax, "180,800");
  EXPECT_EQ(document.total, "2,190,800");

  // A row of its own taken out takes its amount out of the sums.
  ASSERT_EQ(DeleteRows(document.rows, 200, 200), 199);
  // The same adapter sees the shortened table: 2,010,000 less the 20,000 of row 200. The delete
  // gave 199 because row 200 no longer exists.
  RecalcSubtotal(texts);
  EXPECT_EQ(document.subtotal, "1,990,000");
}
