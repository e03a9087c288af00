/*
 * Checks the calculation chain of an invoice page when rows carry the standard or the reduced tax
 * rate. Each test fills a FakePage, enters the chain at the row amount, subtotal, tax or total
 * step, and reads the results back from the same page. A step recomputes what comes after it and
 * leaves earlier boxes as typed, so the entry point decides which typed values survive.
 * RateTotalsConsistent then tells whether the page's figures still agree with its rows.
 */
#include "core/CalculationChain.h"
#include "core/TaxByRate.h"

#include "tests/core/FakePage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kestrix;
using kestrix::testing::FakePage;

namespace {

struct Item {
  QString amount;
  bool reduced;
};

// Items from row 1 down, with their amounts already computed.
void FillItems(FakePage& page, const std::vector<Item>& items)
{
  // Rows are numbered from 1, and the same number keys both the amount and the reduced mark, so
  // the two must advance together.
  int row = 1;
  for (const Item& item : items) {
    page.rows[row].amount = item.amount;
    page.reduced[row] = item.reduced;
    ++row;
  }
}

} // namespace

// 10 % rows and 8 % rows: each rate totals its rows and its tax is rounded
// once, so the tax can differ by one yen from rounding row by row.
TEST(TaxByRate, MixedInvoiceRoundsEachRateOnce)
{
  struct Case {
    const char* name;
    RoundingRules rules;
    std::vector<Item> items;
    // The expected figures are the page's formatted texts, so thousands separators and dropped
    // trailing zeros are part of the check.
    QString subtotal, tax, total;
    QStringList lines;
  };
  RoundingRules truncate;  // the default: whole yen, truncated
  RoundingRules roundHalfUp;
  roundHalfUp.TaxRule = {0, Round};
  RoundingRules roundUp;
  roundUp.TaxRule = {0, Revalue};
  // Two decimals for every figure, with the tax rounded up. 0.1 at 10 % gives 0.01 and 0.62 at 8 %
  // gives 0.0496, rounded up to 0.05. Their sum must stay 0.06; a binary sum a hair above that,
  // rounded up once more, would become 0.07.
  RoundingRules cents;
  cents.AmountRule = {2, Omit};
  cents.TaxRule = {2, Revalue};
  cents.TotalRule = {2, Omit};

  // In the first case the reduced rows total 220, and 8 % of that is 17.6, truncated to 17. With
  // 300 from the standard rows the tax is 317, and 3,220 + 317 = 3,537.
  const Case cases[] = {
      {"truncated: 8 % of 110 twice is 17 (row by row 8 + 8 = 16)", truncate,
       {{"1000", false}, {"110", true}, {"2000", false}, {"110", true}},
       "3,220", "317", "3,537",
       {"10%対象 ¥3,000　消費税 ¥300", "8%対象 ¥220　消費税 ¥17"}},
      {"rounded half up: 8 % of 106 twice is 17 (row by row 8 + 8 = 16)", roundHalfUp,
       {{"1000", false}, {"106", true}, {"106", true}},
       "1,212", "117", "1,329",
       {"10%対象 ¥1,000　消費税 ¥100", "8%対象 ¥212　消費税 ¥17"}},
      {"rounded up: 8 % of 106 twice is 17 (row by row 9 + 9 = 18)", roundUp,
       {{"1005", false}, {"106", true}, {"106", true}},
       "1,217", "118", "1,335",
       {"10%対象 ¥1,005　消費税 ¥101", "8%対象 ¥212　消費税 ¥17"}},
      {"rounded up to cents: the sum of the rounded taxes is not rounded up again", cents,
       {{"0.1", false}, {"0.62", true}},
       "0.72", "0.06", "0.78",
       {"10%対象 ¥0.1　消費税 ¥0.01", "8%対象 ¥0.62　消費税 ¥0.05"}},
      {"every row reduced: only the reduced rate is listed", truncate,
       {{"1080", true}, {"", false}, {"250", true}},
       "1,330", "106", "1,436",
       {"8%対象 ¥1,330　消費税 ¥106"}},
      {"a marked row without an amount does not use its rate", truncate,
       {{"5000", false}, {"", true}},
       "5,000", "500", "5,500",
       {"10%対象 ¥5,000　消費税 ¥500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePage page;
    page.rules = c.rules;
    FillItems(page, c.items);
    // One call carries the change through to the end: subtotal, tax, total, the money text and the
    // lines by rate are all checked after it.
    RecalcSubtotal(page);
    EXPECT_EQ(page.subtotal, c.subtotal);
    EXPECT_EQ(page.tax, c.tax);
    EXPECT_EQ(page.total, c.total);
    EXPECT_EQ(page.money, u'\\' + c.total + u'-');
    EXPECT_EQ(page.taxByRateLines, c.lines);
    EXPECT_TRUE(RateTotalsConsistent(page));
  }
}

// Without marks and without a registration number nothing is computed by
// rate: the chain gives what it always gave and shows no lines. A
// registration number alone puts the whole subtotal at the standard rate,
// which gives the very same figures, now with their line.
TEST(TaxByRate, WithoutMarksTheFiguresAreThoseOfTheSubtotal)
{
  struct Case {
    const char* name;
    std::function<void(FakePage&)> setup;
    std::function<void(FakePage&)> step;
    // Zero lines are expected where the step computes no tax by rate: the ratio is empty, the
    // chain is entered after the tax, or no amount is left.
    qsizetype lines;  // with the registration number
  };
  const auto items = [](FakePage& p) {
    p.rows[1] = {"3", "1200", ""};
    p.rows[2] = {"1.5", "333", ""};
    // This row has an amount but nothing to compute it from. The steps below recompute other rows,
    // so the amount typed here has to survive and count in the subtotal.
    p.rows[9] = {"", "", "-150"};
  };
  const Case cases[] = {
      {"default rules", items, [](FakePage& p) { RecalcRowAmount(p, 1); RecalcRowAmount(p, 2); }, 1},
      {"rounding up at two decimals, where representation errors show",
       [&](FakePage& p) { items(p); p.rules.AmountRule = {2, Omit}; p.rules.TaxRule = {2, Revalue};
                          p.rows[3] = {"1", "0.11", ""}; p.ratio = "10"; },
       [](FakePage& p) { RecalcRowAmount(p, 3); RecalcRowAmount(p, 1); }, 1},
      {"a subtotal being typed", [](FakePage& p) { p.subtotal = "1,234.567"; }, [](FakePage& p) { RecalcTax(p); }, 1},
      {"an empty ratio keeps a typed tax",
       [&](FakePage& p) { items(p); p.ratio.clear(); p.tax = "77"; }, [](FakePage& p) { RecalcSubtotal(p); }, 0},
      {"a tax being typed (the lines stay as they were)",
       [&](FakePage& p) { items(p); p.subtotal = "1,000"; p.tax = "55"; }, [](FakePage& p) { RecalcTotal(p); }, 0},
      {"clearing the only amount", [](FakePage& p) { p.rows[1] = {"3", "", "3600"}; p.tax = "360"; },
       [](FakePage& p) { RecalcRowAmount(p, 1); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePage before;
    c.setup(before);
    // Copied after the setup and before the step, so that the registration number is the sole
    // difference between the two pages.
    FakePage registered = before;
    registered.registrationNumber = true;
    c.step(before);
    c.step(registered);
    EXPECT_TRUE(before.taxByRateLines.isEmpty());
    EXPECT_EQ(registered.subtotal, before.subtotal);
    EXPECT_EQ(registered.tax, before.tax);
    EXPECT_EQ(registered.total, before.total);
    EXPECT_EQ(registered.money, before.money);
    EXPECT_EQ(registered.rows, before.rows);
    EXPECT_EQ(registered.taxByRateLines.size(), c.lines);
  }
}

TEST(TaxByRate, ATypedTaxStillOverridesAndShowsAsInconsistent)
{
  FakePage page;
  FillItems(page, {{"1000", false}, {"500", true}});
  RecalcSubtotal(page);
  EXPECT_EQ(page.tax, "140");
  EXPECT_TRUE(RateTotalsConsistent(page));

  // Entering at the total keeps the typed tax: 1,500 + 150 = 1,650. Entering at the subtotal would
  // compute 100 + 40 = 140 again and lose it.
  page.tax = "150";  // typed into the tax box
  RecalcTotal(page);
  EXPECT_EQ(page.total, "1,650");
  EXPECT_FALSE(RateTotalsConsistent(page));

  // The tax is put back to its computed value first, so the typed subtotal alone has to cause the
  // mismatch.
  page.tax = "140";
  page.subtotal = "1,600";  // typed: no longer the items' sum
  EXPECT_FALSE(RateTotalsConsistent(page));
}

TEST(TaxByRate, AnEmptyRatioLeavesTheTaxToTheUser)
{
  // Both rates are in use, so one missing ratio is enough to stop the tax from being computed. The
  // typed 77 then stays and still enters the total: 1,500 + 77 = 1,577.
  for (const bool emptyStandard : {true, false}) {
    SCOPED_TRACE(emptyStandard ? "standard ratio empty" : "reduced ratio empty");
    FakePage page;
    (emptyStandard ? page.ratio : page.reducedRatio).clear();
    page.tax = "77";
    FillItems(page, {{"1000", false}, {"500", true}});
    RecalcSubtotal(page);
    EXPECT_EQ(page.tax, "77");
    EXPECT_EQ(page.total, "1,577");
    EXPECT_TRUE(page.taxByRateLines.isEmpty());
    EXPECT_FALSE(RateTotalsConsistent(page));
  }
}

TEST(TaxByRate, LinesFollowTheMarksAndVanishWithTheAmounts)
{
  FakePage page;
  FillItems(page, {{"1000", false}, {"500", false}});
  RecalcSubtotal(page);
  EXPECT_TRUE(page.taxByRateLines.isEmpty());
  EXPECT_EQ(page.tax, "150");

  // Marking row 2 moves its 500 from 10 % to 8 %, so the tax drops from 150 to 100 + 40 = 140.
  page.reduced[2] = true;
  RecalcSubtotal(page);
  EXPECT_EQ(page.tax, "140");
  EXPECT_EQ(page.taxByRateLines.size(), 2);

  // The mark on row 2 stays set, but without an amount it brings in no rate. The tax must become
  // an empty text, not a zero.
  page.rows[1].amount.clear();
  page.rows[2].amount.clear();
  RecalcSubtotal(page);
  EXPECT_EQ(page.tax, "");
  EXPECT_TRUE(page.taxByRateLines.isEmpty());
}
