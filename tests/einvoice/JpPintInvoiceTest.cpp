/*
 * Checks how a filled-in page becomes a Japanese PINT invoice, and what makes the export refuse.
 * BuildJpPintInvoice takes a page document and the export details and hands back an invoice
 * together with a list of problems; the tests read an empty list as acceptance. Tests of good
 * input compare the invoice's categories, amounts and signs, one of them after a trip through the
 * writer and the reader as well. Tests of bad input start from a valid page, spoil it and look for
 * a telling phrase among the problems. The tests share no state, since each builds its own
 * document.
 */
#include "JpPintFixtures.h"

#include "einvoice/JpPintReader.h"
#include "einvoice/JpPintWriter.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

using test::InvoiceDocument;
using test::TypedRow;
using test::ValidDetails;

// Reads a literal into an exact Decimal, and serves for percentages and quantities as much as for
// money. The result is dereferenced at once, so the text must be one that ReadExactAmount accepts,
// and fromLatin1 keeps it to Latin-1 characters; grouping commas are fine, as in "1,000".
Decimal Yen(const char* text)
{
  return *ReadExactAmount(QString::fromLatin1(text));
}

// Looks for a fragment within each problem, so a message may say more than the test asks for. An
// empty list mentions nothing and gives false.
bool Mentions(const QStringList& problems, const QString& words)
{
  for (const QString& problem : problems)
    if (problem.contains(words))
      return true;
  return false;
}

TEST(JpPintInvoice, TwoRatesGiveOneSubtotalEachInWholeYen)
{
  // The trailing true puts the tea at the reduced rate. It stands between two standard-rate rows,
  // so the subtotals come out right only if lines are gathered by rate and not by neighbouring
  // runs.
  const Document document = InvoiceDocument({{QStringLiteral("ボールペン"), QStringLiteral("3"), QStringLiteral("333")},
                                             {QStringLiteral("お茶"), QStringLiteral("7"), QStringLiteral("129"), true},
                                             {QStringLiteral("ノート"), QStringLiteral("2"), QStringLiteral("250")}});
  const JpPintExport built = BuildJpPintInvoice(document, ValidDetails());
  EXPECT_TRUE(built.problems.isEmpty()) << qPrintable(built.problems.join(u'\n'));
  const JpPintInvoice& invoice = built.invoice;
  // The sizes are asserted before indexing, since a missing line or subtotal would otherwise be
  // read out of bounds.
  ASSERT_EQ(invoice.lines.size(), 3u);
  EXPECT_EQ(invoice.lines[0].taxCategory, QStringLiteral("S"));
  EXPECT_EQ(invoice.lines[1].taxCategory, QStringLiteral("AA"));
  EXPECT_EQ(invoice.lines[1].taxPercent, Yen("8"));
  EXPECT_EQ(invoice.lines[0].lineAmount, Yen("999"));
  ASSERT_EQ(invoice.taxSubtotals.size(), 2u);
  // 999 + 500 at 10 % is 149.9, truncated under the default rule; 903 at 8 % is 72.24.
  EXPECT_EQ(invoice.taxSubtotals[0].taxableAmount, Yen("1499"));
  EXPECT_EQ(invoice.taxSubtotals[0].taxAmount, Yen("149"));
  EXPECT_EQ(invoice.taxSubtotals[1].taxableAmount, Yen("903"));
  EXPECT_EQ(invoice.taxSubtotals[1].taxAmount, Yen("72"));
  // The tax is the sum of the truncated subtotals, 149 + 72 = 221, and the payable amount is 1499
  // + 903 + 221 = 2623.
  EXPECT_EQ(invoice.taxAmount, Yen("221"));
  EXPECT_EQ(invoice.payableAmount, Yen("2623"));
  EXPECT_EQ(invoice.seller.name, QStringLiteral("みどり文具店"));
  EXPECT_EQ(invoice.buyer.name, QStringLiteral("株式会社 青葉物産"));

  // Comparing whole invoices covers the fields not named above too: one that the writer drops or
  // the reader misses makes the two differ.
  const Result<JpPintInvoice> read = ReadJpPintXml(WriteJpPintXml(invoice));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, invoice);
}

// A negative price or amount becomes a quantity of -1 with a positive price, so that quantity
// times price still gives the negative line amount.
TEST(JpPintInvoice, DiscountRowsCarryTheirSignInTheQuantity)
{
  const Document document = InvoiceDocument({{QStringLiteral("コピー用紙"), QStringLiteral("10"), QStringLiteral("500")},
                                             {QStringLiteral("値引き"), QStringLiteral("1"), QStringLiteral("-300")},
                                             {QStringLiteral("端数値引き"), {}, {}, false, QStringLiteral("-50")}});
  const JpPintExport built = BuildJpPintInvoice(document, ValidDetails());
  EXPECT_TRUE(built.problems.isEmpty()) << qPrintable(built.problems.join(u'\n'));
  ASSERT_EQ(built.invoice.lines.size(), 3u);
  const JpPintLine& discount = built.invoice.lines[1];
  EXPECT_EQ(discount.quantity, Yen("-1"));
  EXPECT_EQ(discount.price, Yen("300"));
  EXPECT_EQ(discount.lineAmount, Yen("-300"));
  // This row has an amount and neither quantity nor price, so both are derived from it: -50
  // becomes -1 × 50.
  const JpPintLine& amountOnly = built.invoice.lines[2];
  EXPECT_EQ(amountOnly.quantity, Yen("-1"));
  EXPECT_EQ(amountOnly.price, Yen("50"));
  // Discounts lower the taxable amount of their rate: 5000 - 300 - 50 = 4650.
  EXPECT_EQ(built.invoice.taxSubtotals[0].taxableAmount, Yen("4650"));
}

TEST(JpPintInvoice, RefusesWhatThePageAloneShows)
{
  // One row of 3 × 333 = 999, taxed 99 after truncation, for a total of 1098; the typed figures in
  // the cases below are wrong or right against these.
  const std::vector<TypedRow> rows{{QStringLiteral("ボールペン"), QStringLiteral("3"), QStringLiteral("333")}};
  const struct {
    const char* name;
    // Takes both the page and the details because a fault may lie in either; each case changes
    // just what it needs.
    std::function<void(Document&, JpPintDetails&)> fault;
    const char* says;
  } cases[] = {
    {"a delivery note", [](Document& d, JpPintDetails&) { d.kind = Delivered; }, "請求書だけ"},
    {"withholding", [](Document&, JpPintDetails& details) { details.withholding = true; }, "源泉徴収"},
    {"a tax typed over the computed one", [](Document& d, JpPintDetails&) { d.tax = QStringLiteral("100"); }, "消費税の欄"},
    {"a subtotal typed over the items", [](Document& d, JpPintDetails&) { d.subtotal = QStringLiteral("1,000"); }, "小計の欄"},
    {"no totals", [](Document& d, JpPintDetails&) { d.subtotal.clear(); d.tax.clear(); d.total.clear(); }, "合計"},
    {"a tax rule keeping sen", [](Document& d, JpPintDetails&) {
       // Two decimals are kept here, so 10 % of 999 is 99.90. Tax and total are retyped to match,
       // which leaves the fraction of a yen as the fault and not a disagreement between fields.
       d.rules.TaxRule = {2, Omit};
       d.tax = QStringLiteral("99.90");
       d.total = QStringLiteral("1,098.90");
     }, "1円未満"},
    {"a standard rate that is not 10 %", [](Document& d, JpPintDetails&) {
       // 5 % of 999 is 49.95, truncated to 49, and 999 + 49 = 1048: the fields agree with the
       // rate, so the rate itself is what has to be refused.
       d.taxRatio = QStringLiteral("5");
       d.tax = QStringLiteral("49");
       d.total = QStringLiteral("1,048");
     }, "消費税率"},
    {"a row without a name", [](Document& d, JpPintDetails&) { d.SetCell(kItemNameColumn, 1, {}); }, "1行目の品目名"},
    {"a price without an amount", [](Document& d, JpPintDetails&) { d.SetCell(kUnitPriceColumn, 2, QStringLiteral("80")); }, "2行目の金額"},
    {"no invoice period", [](Document&, JpPintDetails& details) { details.periodEnd = {}; }, "請求期間"},
    {"a period ending before it starts", [](Document&, JpPintDetails& details) { details.periodEnd = QDate(2026, 10, 1); }, "終了日"},
    {"a registration number of 12 digits", [](Document& d, JpPintDetails&) { d.registrationNumber = QStringLiteral("T123456789012"); }, "自社の登録番号"},
    {"no registration number", [](Document& d, JpPintDetails&) { d.registrationNumber.clear(); }, "自社の登録番号"},
    {"no buyer address", [](Document&, JpPintDetails& details) { details.buyerElectronicAddress.clear(); }, "相手先の電子アドレス"},
    {"a corporate number with a T", [](Document&, JpPintDetails& details) { details.buyerElectronicAddress = QStringLiteral("T3210987654321"); }, "相手先の電子アドレス"},
    {"a buyer number without T", [](Document&, JpPintDetails& details) { details.buyerRegistrationNumber = QStringLiteral("3210987654321"); }, "相手先の登録番号"},
    {"no seller address", [](Document&, JpPintDetails& details) { details.sellerElectronicAddress.clear(); }, "自社の電子アドレス"},
    {"no customer", [](Document& d, JpPintDetails&) { d.customer.clear(); }, "客先名"},
    {"no number", [](Document& d, JpPintDetails&) { d.number.clear(); }, "請求書番号"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document document = InvoiceDocument(rows);
    JpPintDetails details = ValidDetails();
    // The untouched pair must pass first; otherwise the phrase found below could come from the
    // fixture and not from the fault. Both are rebuilt for every case so that no fault carries
    // over to the next.
    ASSERT_TRUE(BuildJpPintInvoice(document, details).problems.isEmpty());
    c.fault(document, details);
    const QStringList problems = BuildJpPintInvoice(document, details).problems;
    EXPECT_TRUE(Mentions(problems, QString::fromUtf8(c.says))) << qPrintable(problems.join(u'\n'));
  }
}

// What the page's own check names of these: the figures, not the export's
// details, and not the rates the user chose.
TEST(JpPintInvoice, PageProblemsAreThoseOfTheFigures)
{
  Document document = InvoiceDocument({{QStringLiteral("ボールペン"), QStringLiteral("3"), QStringLiteral("333")},
                                       {QStringLiteral("ノート"), QStringLiteral("2"), QStringLiteral("250")}});
  EXPECT_TRUE(JpPintPageProblems(document).isEmpty()) << qPrintable(JpPintPageProblems(document).join(u'\n'));
  // BuildJpPintInvoice refuses a standard rate of 5 %, but the page's check stays silent about it.
  document.taxRatio = QStringLiteral("5");
  EXPECT_TRUE(JpPintPageProblems(document).isEmpty());
  document.taxRatio = QStringLiteral("10");

  // Three faults at once, to show that the check gathers them all and does not stop at the first.
  // Rows count from 1, so row 3 is the blank one after the two filled in, and gets a price without
  // an amount. With two decimals kept, 10 % of 1499 is 149.90, which is not whole yen.
  document.SetCell(kItemNameColumn, 2, {});
  document.SetCell(kUnitPriceColumn, 3, QStringLiteral("120"));
  document.rules.TaxRule = {2, Omit};
  const QStringList problems = JpPintPageProblems(document);
  EXPECT_TRUE(Mentions(problems, QStringLiteral("2行目の品目名")));
  EXPECT_TRUE(Mentions(problems, QStringLiteral("3行目の金額")));
  EXPECT_TRUE(Mentions(problems, QStringLiteral("1円未満")));
  // Electronic addresses and the invoice period belong to the export details, which this check is
  // not given, so it must not ask for them.
  EXPECT_FALSE(Mentions(problems, QStringLiteral("電子アドレス")));
  EXPECT_FALSE(Mentions(problems, QStringLiteral("請求期間")));
}

// A rate of 0 and a blank rate are different things: the first gives category E with a tax of
// zero, the second category O with no percentage at all.
TEST(JpPintInvoice, RatesWithoutTaxAreExemptOrOutOfScope)
{
  Document document = InvoiceDocument({{QStringLiteral("教科書"), QStringLiteral("1"), QStringLiteral("700")}});
  document.taxRatio = QStringLiteral("0");
  document.tax = QStringLiteral("0");
  document.total = QStringLiteral("700");
  JpPintExport built = BuildJpPintInvoice(document, ValidDetails());
  EXPECT_TRUE(built.problems.isEmpty()) << qPrintable(built.problems.join(u'\n'));
  EXPECT_EQ(built.invoice.lines[0].taxCategory, QStringLiteral("E"));
  EXPECT_EQ(built.invoice.taxSubtotals[0].taxAmount, Yen("0"));

  // The tax field is emptied along with the rate, while the total stays at 700, as neither case
  // adds tax.
  document.taxRatio.clear();
  document.tax.clear();
  built = BuildJpPintInvoice(document, ValidDetails());
  EXPECT_TRUE(built.problems.isEmpty()) << qPrintable(built.problems.join(u'\n'));
  EXPECT_EQ(built.invoice.lines[0].taxCategory, QStringLiteral("O"));
  EXPECT_FALSE(built.invoice.lines[0].taxPercent);
}

TEST(JpPintInvoice, XmlNumbersArePlainDecimals)
{
  // The cases cover a grouping comma, a trailing zero, a negative zero that must lose its sign, a
  // leading zero that must stay, and a plain negative number.
  const struct {
    Decimal value;
    const char* text;
  } cases[] = {
    {Yen("1,000"), "1000"}, {Yen("12.50"), "12.5"}, {Yen("-0.00"), "0"}, {Yen("0.05"), "0.05"}, {Yen("-300"), "-300"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(XmlDecimalText(c.value), QString::fromLatin1(c.text));
}

} // namespace
} // namespace kestrix
