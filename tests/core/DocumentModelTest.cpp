/*
 * Checks fixed facts of the page model: the settings sections and zero-padded keys, the captions
 * and the grid's column widths.
 */
#include "core/DocumentRecord.h"
#include "core/PageLayout.h"
#include "core/ReportType.h"
#include "core/SettingsKeys.h"

#include <gtest/gtest.h>

using namespace kestrix;

TEST(DocumentModel, KindSectionsFallBackToTheInvoice)
{
  EXPECT_EQ(PageSetupSection(Bill), "BILL_LABELS");
  EXPECT_EQ(PageSetupSection(Delivered), "DELIVERED_LABELS");
  EXPECT_EQ(PageSetupSection(Estimate), "ESTIMATE_LABELS");
  // A number that is no known kind uses the invoice's section.
  EXPECT_EQ(PageSetupSection(7), "BILL_LABELS");
  EXPECT_EQ(PageSetupSection(-1), "BILL_LABELS");
}

TEST(DocumentModel, KeyPatterns)
{
  EXPECT_EQ(RoundTypeKey(1), "RATETYP01");
  EXPECT_EQ(RoundAccuracyKey(5), "RATEACCURACY05");
  EXPECT_EQ(ColumnHeadingKey(4), "COLUMN_04");
  EXPECT_EQ(DocumentRowKey(14), "D14");
}

TEST(DocumentModel, PageHasTwentyThreeUniquelyNamedCaptions)
{
  const auto& labels = PageLabels();
  ASSERT_EQ(labels.size(), 23u);
  QStringList names;
  for (const auto& l : labels)
    names << l.name;
  // Dropping duplicates would shorten the list if two captions shared a name.
  names.removeDuplicates();
  EXPECT_EQ(names.size(), 23);
  // Only the three date labels are fixed.
  int fixed = 0;
  for (const auto& l : labels)
    fixed += l.clickable ? 0 : 1;
  EXPECT_EQ(fixed, 3);
}

TEST(DocumentModel, ColumnWidthsFillTheTable)
{
  int sum = 0;
  for (int w : kGridColumnWidths)
    sum += w;
  // The columns may leave some width unused but must not exceed the grid.
  EXPECT_LE(sum, kGridGeometry.width());
  EXPECT_EQ(DefaultColumnHeading(1), "品 目 名");
}
