#include "FakePage.h"
#include "core/CalculationChain.h"
#include "core/Document.h"
#include "core/DocumentTexts.h"
#include "core/PageLayout.h"

#include <gtest/gtest.h>

using namespace kestrix;

namespace {

DocumentRecord StoredInvoice()
{
  DocumentRecord record;
  const char* const fields[] = {"2026", "12", "16", "2026-0123", "株式会社青葉書店", "書籍の納入",
                                "\\35,200-", "32,000", "3,200", "35,200"};
  for (int i = 0; i < kDocumentFieldCount; ++i)
    record.fields[size_t(i)] = QString::fromUtf8(fields[i]);
  record.SetCell(0, 1, "1");
  record.SetCell(1, 1, QStringLiteral("国語辞典"));
  record.SetCell(2, 1, "10");
  record.SetCell(3, 1, "3200");
  record.SetCell(4, 1, "32000");
  record.SetCell(1, 14, QStringLiteral("最後の行"));
  record.SetReducedRate(14, true);
  return record;
}

} // namespace

TEST(Document, HoldsTheStoredRecordWholeAndGivesItBack)
{
  DocumentRecord stored = StoredInvoice();
  stored.SetExtra(QStringLiteral("ReportType"), QStringLiteral("0"));
  Document document;
  document.SetRecord(stored);
  EXPECT_EQ(document.Record(), stored);
  EXPECT_EQ(document.Key(), DocumentKey(stored));

  // Each field lands in the member of its name.
  EXPECT_EQ(document.year, "2026");
  EXPECT_EQ(document.day, "16");
  EXPECT_EQ(document.number, "2026-0123");
  EXPECT_EQ(document.customer, QStringLiteral("株式会社青葉書店"));
  EXPECT_EQ(document.subject, QStringLiteral("書籍の納入"));
  EXPECT_EQ(document.money, "\\35,200-");
  EXPECT_EQ(document.subtotal, "32,000");
  EXPECT_EQ(document.tax, "3,200");
  EXPECT_EQ(document.total, "35,200");
  ASSERT_EQ(document.RowCount(), kItemRowCount);
  EXPECT_EQ(document.Cell(3, 1), "3200");
  EXPECT_TRUE(document.IsReducedRate(14));
  EXPECT_FALSE(document.IsReducedRate(1));
  EXPECT_FALSE(document.IsReducedRate(0));
  EXPECT_FALSE(document.IsReducedRate(15));
  EXPECT_TRUE(document.AnyReducedRate());
}

TEST(Document, AStoredRecordReplacesOnlyWhatTheHistoryKeeps)
{
  Document document;
  document.kind = Delivered;
  document.SetCaption(QStringLiteral("TitleLabel"), QStringLiteral("納品書"));
  document.registrationNumber = QStringLiteral("T1234567890123");
  document.pictures[size_t(DocumentPicture::Logo)] = QStringLiteral("/tmp/logo.bmp");
  document.rules.AmountRule = {1, Round};
  // Rows of a longer document are stored up to the last filled or marked
  // one, and a stored record of fourteen rows leaves none of them behind.
  document.rows.resize(25);
  document.SetCell(1, 20, QStringLiteral("二十行目"));
  document.SetReducedRate(20, true);
  ASSERT_EQ(document.Record().RowCount(), 20);
  EXPECT_EQ(document.Record().Cell(1, 20), QStringLiteral("二十行目"));
  EXPECT_TRUE(document.Record().IsReducedRate(20));
  EXPECT_EQ(document.Record().Cell(1, 14), QString());

  document.SetRecord(StoredInvoice());
  EXPECT_EQ(document.RowCount(), kItemRowCount);
  EXPECT_EQ(document.kind, Delivered);
  EXPECT_EQ(document.Caption(QStringLiteral("TitleLabel")), QStringLiteral("納品書"));
  EXPECT_EQ(document.registrationNumber, QStringLiteral("T1234567890123"));
  EXPECT_EQ(document.pictures[size_t(DocumentPicture::Logo)], QStringLiteral("/tmp/logo.bmp"));
  EXPECT_EQ(document.rules.AmountRule, (RoundingRule{1, Round}));
}

TEST(Document, ALongDocumentKeepsEveryRowAndDropsOnlyTrailingEmptyOnes)
{
  Document document;
  document.rows.resize(200);
  for (int row = 1; row <= 150; ++row)
    document.SetCell(kItemNameColumn, row, QStringLiteral("品目%1").arg(row));
  document.SetReducedRate(77, true);
  const DocumentRecord record = document.Record();
  ASSERT_EQ(record.RowCount(), 150);
  ASSERT_EQ(record.reducedRate.size(), size_t(150));
  EXPECT_EQ(record.Cell(kItemNameColumn, 150), QStringLiteral("品目150"));
  EXPECT_TRUE(record.IsReducedRate(77));

  Document reopened;
  reopened.SetRecord(record);
  EXPECT_EQ(reopened.RowCount(), 150);
  EXPECT_EQ(reopened.Record(), record);

  // A short document, and one whose extra rows are all empty, keep fourteen.
  Document shortOne;
  shortOne.rows.resize(3);
  EXPECT_EQ(shortOne.Record().RowCount(), kItemRowCount);
  shortOne.rows.resize(40);
  EXPECT_EQ(shortOne.Record().RowCount(), kItemRowCount);
  shortOne.SetRecord(DocumentRecord());
  EXPECT_EQ(shortOne.RowCount(), kItemRowCount);
}

// The kind travels with the stored record; a record saved before documents
// kept their kind leaves the kind the page has, and a value a newer version
// stored rides along untouched.
TEST(Document, TheKindAndOtherStoredValuesTravelWithTheRecord)
{
  Document document;
  document.kind = Estimate;
  DocumentRecord record = document.Record();
  EXPECT_EQ(record.Extra(QStringLiteral("ReportType")), QStringLiteral("2"));
  EXPECT_EQ(record.Extra(QStringLiteral("reporttype")), QStringLiteral("2")); // names compare as the store does

  struct Case {
    const char* stored; // none: an older record
    int32_t pageKind;
    int32_t opened;
  };
  const Case cases[] = {
      {nullptr, Delivered, Delivered}, {"0", Estimate, Bill}, {"1", Bill, Delivered},
      {"2", Bill, Estimate},           {"7", Estimate, Bill}, {"x", Delivered, Delivered},
  };
  for (const Case& c : cases) {
    DocumentRecord stored = StoredInvoice();
    if (c.stored)
      stored.SetExtra(QStringLiteral("ReportType"), QString::fromLatin1(c.stored));
    stored.SetExtra(QStringLiteral("FromANewerVersion"), QStringLiteral("値"));
    Document opened;
    opened.kind = c.pageKind;
    opened.SetRecord(stored);
    EXPECT_EQ(opened.kind, c.opened) << (c.stored ? c.stored : "none");
    const DocumentRecord saved = opened.Record();
    EXPECT_EQ(saved.Extra(QStringLiteral("ReportType")), QString::number(c.opened));
    EXPECT_EQ(saved.Extra(QStringLiteral("FromANewerVersion")), QStringLiteral("値"));
    EXPECT_EQ(saved.extras.size(), 2u);
  }
}

TEST(Document, CaptionsByName)
{
  Document document;
  EXPECT_FALSE(document.HasCaption(QStringLiteral("TitleLabel")));
  EXPECT_TRUE(document.Caption(QStringLiteral("TitleLabel")).isNull());
  document.SetCaption(QStringLiteral("TitleLabel"), QString());
  document.SetCaption(QStringLiteral("BillLabel"), QStringLiteral("下記の通り"));
  document.SetCaption(QStringLiteral("BillLabel"), QStringLiteral("下記のとおり"));
  // An emptied caption is still the document's own: it prints empty.
  EXPECT_TRUE(document.HasCaption(QStringLiteral("TitleLabel")));
  EXPECT_EQ(document.captions.size(), 2u);
  EXPECT_EQ(document.Caption(QStringLiteral("BillLabel")), QStringLiteral("下記のとおり"));
}

TEST(Document, CellsShowAsThePageShowsThem)
{
  RoundingRules rules;
  rules.QuantityRule = {1, Round};
  rules.UnitPriceRule = {0, Omit};
  rules.AmountRule = {0, Round};
  struct Case {
    const char* stored;
    int column;
    bool reduced;
    const char* shown;
  };
  const Case cases[] = {
      {"1", 0, false, "1"},                        // the free column as typed
      {"1", 0, true, "1"},
      {"国語辞典", 1, false, "国語辞典"},
      {"国語辞典", 1, true, "国語辞典 ※"},          // a marked row's name with the mark
      {"2.25", 2, false, "2.3"},                    // each number column under its own rule
      {"3200.7", 3, false, "3,200"},
      {"32000.5", 4, false, "32,001"},
      {" 32000 ", 4, true, "32,000"},               // the mark is the name's alone
      {"", 4, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownCellText(QString::fromUtf8(c.stored), c.column, c.reduced, rules), QString::fromUtf8(c.shown))
        << c.stored << " column " << c.column;
  }

  Document document;
  document.rules = rules;
  document.SetCell(1, 2, QStringLiteral("万年筆"));
  document.SetCell(3, 2, "2500");
  document.SetReducedRate(2, true);
  EXPECT_EQ(document.ShownCell(1, 2), MarkedItemName(QStringLiteral("万年筆")));
  EXPECT_EQ(document.ShownCell(3, 2), "2,500");

  // A mark stored for an empty row (a stored form such as " 3 ,14") is kept
  // and written back, but no ※ stands on the empty line; the row shows it
  // again once it holds anything.
  DocumentRecord record;
  record.SetCell(1, 3, QStringLiteral("牛乳"));
  record.reducedRate = ReducedRateRowsOfText(QStringLiteral(" 3 ,14"));
  document.SetRecord(record);
  EXPECT_EQ(document.ShownCell(1, 3), MarkedItemName(QStringLiteral("牛乳")));
  for (int column = 0; column < kGridColumnCount; ++column)
    EXPECT_EQ(document.ShownCell(column, 14), QString()) << column;
  EXPECT_FALSE(document.ShowsReducedRateMark(14));
  EXPECT_EQ(ReducedRateRowsText(document.Record().reducedRate), QStringLiteral("3,14"));
  document.SetCell(4, 14, QStringLiteral(" "));
  EXPECT_EQ(document.ShownCell(1, 14), QString());
  document.SetCell(4, 14, QStringLiteral("120"));
  EXPECT_EQ(document.ShownCell(1, 14), MarkedItemName(QString()));
}

TEST(DocumentTexts, TheCalculationRunsOnADocumentAsOnThePage)
{
  Document document;
  document.taxRatio = "10";
  document.reducedTaxRatio = "8";
  document.registrationNumber = QStringLiteral("T1234567890123");
  document.SetCell(2, 1, "2");
  document.SetCell(3, 1, "1000");
  document.SetCell(2, 2, "1");
  document.SetCell(3, 2, "500");
  document.SetReducedRate(2, true);
  DocumentTexts texts(document);
  RecalcRowAmount(texts, 1);
  RecalcRowAmount(texts, 2);

  // The same steps on a page without widgets give the same texts.
  kestrix::testing::FakePage page;
  page.registrationNumber = true;
  page.rows[1] = {"2", "1000", ""};
  page.rows[2] = {"1", "500", ""};
  page.reduced[2] = true;
  RecalcRowAmount(page, 1);
  RecalcRowAmount(page, 2);

  EXPECT_EQ(document.Cell(4, 1), page.rows[1].amount);
  EXPECT_EQ(document.Cell(4, 2), page.rows[2].amount);
  EXPECT_EQ(document.subtotal, "2,500");
  EXPECT_EQ(document.subtotal, page.subtotal);
  EXPECT_EQ(document.tax, "240");
  EXPECT_EQ(document.total, page.total);
  EXPECT_EQ(document.money, page.money);
  EXPECT_EQ(document.taxByRateLines.size(), 2);
  EXPECT_EQ(document.taxByRateLines, page.taxByRateLines);
}

// A document that withholds income tax charges what is left after it: the
// tax from the subtotal (before consumption tax), taken off the total; the
// line shows both, and the stored record keeps the switch and the dates.
TEST(DocumentTexts, WithholdingChargesTheTotalLessTheTaxOnTheSubtotal)
{
  Document document;
  document.taxRatio = "10";
  document.withholding = true;
  document.SetCell(2, 1, "1");
  document.SetCell(3, 1, "1200000");
  DocumentTexts texts(document);
  RecalcRowAmount(texts, 1);
  EXPECT_EQ(document.subtotal, "1,200,000");
  EXPECT_EQ(document.tax, "120,000");
  EXPECT_EQ(document.total, "1,320,000");
  // 102,100 + 200,000 × 20.42 % = 142,940.
  EXPECT_EQ(document.money, "\\1,177,060-");
  EXPECT_EQ(WithholdingLine(WithholdingFiguresOf(document.subtotal, document.total, document.rules)),
            QStringLiteral("源泉徴収税額 \\142,940　　差引請求金額 \\1,177,060"));

  document.withholding = false;
  RecalcRowAmount(texts, 1);
  EXPECT_EQ(document.money, "\\1,320,000-");

  document.withholding = true;
  document.dueDate = "2027-01-31";
  document.validUntil = "2026-12-31";
  const DocumentRecord record = document.Record();
  EXPECT_EQ(record.Extra("Withholding"), "1");
  EXPECT_EQ(record.Extra("DueDate"), "2027-01-31");
  Document opened;
  opened.SetRecord(record);
  EXPECT_TRUE(opened.withholding);
  EXPECT_EQ(opened.dueDate, "2027-01-31");
  EXPECT_EQ(opened.validUntil, "2026-12-31");
  EXPECT_TRUE(opened.otherStoredValues.empty());
  // An invoice shows its due date, an estimate its validity, a delivery note neither.
  EXPECT_EQ(DueDateLine(opened), QStringLiteral("お支払期限 2027年1月31日"));
  opened.kind = Estimate;
  EXPECT_EQ(DueDateLine(opened), QStringLiteral("有効期限 2026年12月31日"));
  opened.kind = Delivered;
  EXPECT_EQ(DueDateLine(opened), QString());
  opened.SetRecord(StoredInvoice()); // an older entry has none of them
  EXPECT_FALSE(opened.withholding);
  EXPECT_TRUE(opened.dueDate.isEmpty());
}
