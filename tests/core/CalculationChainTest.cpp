/*
 * Runs the steps that carry a row's quantity and unit price through row amount, subtotal, tax and
 * total to the money box, on a FakePage instead of widgets. Each step but the last starts the one
 * after it, so a case can enter at any point and still check the boxes that follow. Boxes before
 * the entry point are left as they were, which the cases also verify. Mirroring is the last step
 * and touches the money box alone.
 */
#include "core/CalculationChain.h"

#include "tests/core/FakePage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrix;
using kestrix::testing::FakePage;

namespace {

enum class Step { RowAmount, Subtotal, Tax, Total, Mirror };

void RunStep(Step step, FakePage& page, int row)
{
  switch (step) {
  case Step::RowAmount: RecalcRowAmount(page, row); break;
  case Step::Subtotal: RecalcSubtotal(page); break;
  case Step::Tax: RecalcTax(page); break;
  case Step::Total: RecalcTotal(page); break;
  case Step::Mirror: MirrorTotal(page); break;
  }
}

struct ChainCase {
  const char* name;
  std::function<void(FakePage&)> setup;
  Step step;
  int row;                // for Step::RowAmount
  // Compared only for Step::RowAmount with a row of 1 or more; other cases leave it empty.
  QString amountOfRow;    // stored amount of `row` afterwards
  // Display texts expected in the boxes, whether recalculated or left alone.
  QString subtotal, tax, total, money;
};

void Fill(FakePage& page, int row, const QString& quantity, const QString& unitPrice, const QString& amount = {})
{
  // Replaces the whole row, so an omitted amount clears a stored one. Rows count from 1.
  page.rows[row] = {quantity, unitPrice, amount};
}

// Boxes holding something beforehand, to see which ones a step leaves alone.
void Stale(FakePage& page)
{
  // Each box gets a letter of its own, so an untouched box is told from one that was filled from a
  // neighbour.
  page.subtotal = "s";
  page.tax = "t";
  page.total = "T";
  page.money = "m";
}

} // namespace

TEST(CalculationChain, StepsOnAFakePage)
{
  // Cases that set no ratio or rules run with the page's own: ratio 10, and decimals cut off a
  // quantity or total. Displayed values feed the next step: two amounts of 1.5 rounded to whole
  // numbers sum to 4, not 3. With a typed subtotal of 1,234.567 the tax 123.4567 shows as 123, and
  // 1,357.567 gives 1,357; adding the unrounded tax would give 1,358.
  const ChainCase cases[] = {
      {"quantity 3, unit price 1,200, ratio 10",
       [](FakePage& p) { Fill(p, 1, "3", "1200"); },
       Step::RowAmount, 1, "3600", "3,600", "360", "3,960", "\\3,960-"},
      {"the quantity and unit price count as shown, not as stored",
       [](FakePage& p) { Fill(p, 1, "1.5", "100"); },
       Step::RowAmount, 1, "100", "100", "10", "110", "\\110-"},
      {"shown with decimals, a row amount is stored truncated to two decimals",
       [](FakePage& p) { p.rules.QuantityRule = {2, Omit}; p.rules.UnitPriceRule = {2, Omit};
                         // 1.25 × 3.33 = 4.1625 is stored as 4.16. The tax of 0.416 and the total
                         // keep their default rules and show 0 and 4.
                         p.rules.AmountRule = {2, Omit}; Fill(p, 1, "1.25", "3.33"); },
       Step::RowAmount, 1, "4.16", "4.16", "0", "4", "\\4-"},
      {"a quantity typed as text was stored as 0",
       [](FakePage& p) { Fill(p, 1, "0", "100"); },
       Step::RowAmount, 1, "0", "0", "0", "0", "\\0-"},
      {"a missing unit price empties the row and, as the only row, every box",
       [](FakePage& p) { Fill(p, 1, "3", "", "3600"); Stale(p); },
       Step::RowAmount, 1, "", "", "", "", ""},
      {"a missing quantity leaves the other rows' sum",
       [](FakePage& p) { Fill(p, 1, "", "100", "500"); Fill(p, 2, "2", "50", "100"); },
       Step::RowAmount, 1, "", "100", "10", "110", "\\110-"},
      {"large amounts are written in full",
       [](FakePage& p) { p.ratio = "0"; Fill(p, 1, "1e10", "1e10"); },
       Step::RowAmount, 1, "100000000000000000000", "100,000,000,000,000,000,000", "0",
       "100,000,000,000,000,000,000", "\\100,000,000,000,000,000,000-"},
      {"an amount beyond what can be written has no text and drops out of the sum",
       [](FakePage& p) { Fill(p, 1, "1e26", "1e26"); Fill(p, 2, "1", "7", "7"); },
       Step::RowAmount, 1, "", "7", "0", "7", "\\7-"},
      {"negative amounts subtract",
       [](FakePage& p) { Fill(p, 1, "-2", "500"); Fill(p, 14, "1", "3000", "3000"); },
       Step::RowAmount, 1, "-1000", "2,000", "200", "2,200", "\\2,200-"},
      {"a row outside the item rows changes nothing",
       [](FakePage& p) { Fill(p, 1, "3", "1200"); Stale(p); },
       Step::RowAmount, 0, "", "s", "t", "T", "m"},

      {"the subtotal sums every row that has an amount, typed ones too",
       [](FakePage& p) { Fill(p, 1, "", "", "1000"); Fill(p, 7, "2", "3", "6"); Fill(p, 14, "", "", "0.5"); },
       Step::Subtotal, 0, "", "1,006", "100", "1,106", "\\1,106-"},
      {"the subtotal sums the amounts as shown",
       [](FakePage& p) { p.rules.AmountRule = {0, Round}; Fill(p, 1, "", "", "1.5"); Fill(p, 2, "", "", "1.5"); },
       Step::Subtotal, 0, "", "4", "0", "4", "\\4-"},
      {"no amount at all empties every box, also a typed tax under an empty ratio",
       [](FakePage& p) { p.ratio.clear(); Stale(p); },
       Step::Subtotal, 0, "", "", "", "", ""},
      {"an empty ratio keeps the tax the user typed and adds it",
       [](FakePage& p) { p.ratio.clear(); p.tax = "500"; Fill(p, 1, "1", "10000"); },
       Step::RowAmount, 1, "10000", "10,000", "500", "10,500", "\\10,500-"},
      {"a ratio of 0 gives a tax of 0",
       [](FakePage& p) { p.ratio = "0"; Fill(p, 1, "1", "10000"); },
       Step::RowAmount, 1, "10000", "10,000", "0", "10,000", "\\10,000-"},
      {"the tax and total are shown under their own rules",
       [](FakePage& p) { p.ratio = "8"; p.rules.TaxRule = {1, Omit}; p.rules.TotalRule = {0, Revalue};
                         // 8 % of 1,234 is 98.72, cut to 98.7; the total of 1,332.7 becomes 1,333
                         // under Revalue.
                         Fill(p, 1, "1", "1234"); },
       Step::RowAmount, 1, "1234", "1,234", "98.7", "1,333", "\\1,333-"},

      {"a subtotal being typed takes part unrounded",
       [](FakePage& p) { p.subtotal = "1,234.567"; },
       Step::Tax, 0, "", "1,234.567", "123", "1,357", "\\1,357-"},
      {"an empty subtotal empties the tax",
       [](FakePage& p) { Stale(p); p.subtotal.clear(); },
       Step::Tax, 0, "", "", "", "", ""},
      {"a ratio longer than 129 characters leaves the tax alone",
       [](FakePage& p) { p.ratio = QString(130, u'1'); p.subtotal = "1,000"; p.tax = "77"; },
       Step::Tax, 0, "", "1,000", "77", "1,077", "\\1,077-"},
      {"a ratio that is not a number reads as 0",
       [](FakePage& p) { p.ratio = "abc"; p.subtotal = "1,000"; p.tax = "77"; },
       Step::Tax, 0, "", "1,000", "0", "1,000", "\\1,000-"},

      {"a tax being typed takes part; a missing subtotal counts as 0",
       [](FakePage& p) { p.tax = "1,234"; },
       Step::Total, 0, "", "", "1,234", "1,234", "\\1,234-"},
      {"without subtotal and tax the total and money boxes are empty",
       [](FakePage& p) { p.total = "T"; p.money = "m"; },
       Step::Total, 0, "", "", "", "", ""},
      {"the money box carries the total's display text",
       [](FakePage& p) { p.rules.TotalRule = {2, Round}; p.subtotal = "0.125"; p.tax = "0"; },
       Step::Total, 0, "", "0.125", "0", "0.13", "\\0.13-"},

      {"the money box mirrors the total as typed",
       [](FakePage& p) { p.total = "12345"; },
       Step::Mirror, 0, "", "", "", "12345", "\\12345-"},
      {"an empty total still shows the yen sign and the dash",
       [](FakePage&) {},
       Step::Mirror, 0, "", "", "", "", "\\-"},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new page for each case keeps the boxes and rules of one case out of the next.
    FakePage page;
    c.setup(page);
    RunStep(c.step, page, c.row);
    // Row 0 has no item row behind it, so that case is judged by the boxes alone.
    if (c.step == Step::RowAmount && c.row >= 1) {
      EXPECT_EQ(page.rows[c.row].amount, c.amountOfRow);
    }
    EXPECT_EQ(page.subtotal, c.subtotal);
    EXPECT_EQ(page.tax, c.tax);
    EXPECT_EQ(page.total, c.total);
    EXPECT_EQ(page.money, c.money);
  }
}

TEST(CalculationChain, RowAmountRedrawsTheGridOnce)
{
  FakePage page;
  Fill(page, 3, "2", "5");
  RecalcRowAmount(page, 3);
  // The one redraw belongs to the row amount; the subtotal it starts, called again on its own
  // below, adds none.
  EXPECT_EQ(page.redraws, 1);
  RecalcSubtotal(page);
  EXPECT_EQ(page.redraws, 1);
}

TEST(CalculationChain, EveryRowTakesPart)
{
  FakePage page;
  for (int row = 1; row <= kItemRowCount; ++row)
    Fill(page, row, QString::number(row), "100");
  // Each call sums the amounts stored so far, so the boxes are complete only after row 14.
  for (int row = 1; row <= kItemRowCount; ++row)
    RecalcRowAmount(page, row);
  EXPECT_EQ(page.subtotal, "10,500");  // 100 × (1 + … + 14)
  // The subtotal of 10,500 plus 10 % tax of 1,050.
  EXPECT_EQ(page.money, "\\11,550-");
}
