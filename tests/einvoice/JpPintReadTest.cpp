/*
 * Runs the reader over the published example invoices and over input it must refuse. A table holds
 * the expected values for each example file; the main test reads each file, compares it with its
 * row, then writes the invoice, reads it again and expects an equal one, and finally looks for the
 * main facts in the readable text. The examples are found through the KESTRIX_JP_PINT environment
 * variable, which must be set before the tests run. A smaller test covers an invoice whose tax is
 * also stated in a second currency.
 */
#include "einvoice/JpPintReader.h"
#include "einvoice/JpPintText.h"
#include "einvoice/JpPintWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <vector>

namespace kestrix {
namespace {

// With the variable unset this is just "/example", and the file count in the first test then fails
// unless such a folder happens to match.
QString ExamplesFolder()
{
  return qEnvironmentVariable("KESTRIX_JP_PINT") + QStringLiteral("/example");
}

// A file that will not open is recorded with EXPECT, as ASSERT cannot be used in a function that
// returns a value; the caller then gets an empty array.
QByteArray ReadExample(const QString& name)
{
  QFile file(ExamplesFolder() + u'/' + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
  return file.readAll();
}

// What each published example holds in the fields the program uses, taken
// from the files by another reader.
struct Example {
  const char* file;
  const char* number;
  QDate issued;
  // A null date means that the file gives no due date, and the reader must then leave the field
  // null as well.
  QDate dueDate;
  QDate periodStart;
  QDate periodEnd;
  const char* currency;
  const char* sellerAddress;
  const char* sellerName;
  const char* buyerName;
  // Amounts are kept as text in the form XmlDecimalText gives, one per invoice line and in file
  // order. They need not add up to the payable amount: in the first example 250000 + 2500 + 3490 +
  // 26000 is 281990, 7500 short of 289490, so the test does not derive one from the other.
  std::vector<const char*> lineAmounts;
  size_t subtotals;
  const char* tax;
  const char* payable;
};

// The table is built on the first call and lives until the program ends, so the reference stays
// valid for every caller.
const std::vector<Example>& Examples()
{
  // Dates that several rows share. oct18 serves as both start and end where the invoice period is
  // a single day.
  static const QDate oct18(2023, 10, 18), oct1(2023, 10, 1), oct31(2023, 10, 31), nov20(2023, 11, 20);
  static const std::vector<Example> examples{
    {"Japan PINT Invoice UBL Example.xml", "156", {2023, 10, 24}, nov20, oct18, oct18, "JPY", "1234567890123",
     "株式会社 〇〇商事", "株式会社 〇〇物産", {"250000", "2500", "3490"}, 2, "26000", "289490"},
    {"Japan PINT Invoice UBL Example1-minimum.xml", "156", {2023, 10, 24}, {}, oct18, oct18, "JPY", "1234567890123",
     "株式会社 〇〇商事", "株式会社 〇〇物産", {"250000", "2500", "3490"}, 2, "25250", "281240"},
    {"Japan PINT Invoice UBL Example2-TaxAcctCur.xml", "156", {2023, 10, 24}, nov20, oct18, oct18, "EUR",
     "9482348239847239874", "XYZ Digital Learning Services, Inc.", "〇〇 Bussan Co., Ltd.", {"2500"}, 1, "250", "2750"},
    {"Japan PINT Invoice UBL Example3-SumInv1.xml", "103", {2023, 11, 1}, nov20, oct1, oct31, "JPY", "1234567890123",
     "株式会社 〇〇商事", "株式会社 〇〇物産", {"257500", "2500", "3490"}, 2, "26000", "289490"},
    {"Japan PINT Invoice UBL Example4-SumInv2.xml", "103", {2023, 11, 1}, nov20, oct1, oct31, "JPY", "1234567890123",
     "株式会社 〇〇商事", "株式会社 〇〇物産", {"257500", "2500", "3490"}, 2, "26000", "289490"},
    {"Japan PINT Invoice UBL Example5-AllowanceCharge.xml", "156", {2023, 10, 24}, nov20, oct18, oct18, "JPY",
     "1234567890123", "株式会社 〇〇商事", "株式会社 〇〇物産", {"250000", "2500", "3490"}, 2, "26000", "289490"},
    {"Japan PINT Invoice UBL Example6-CorrInv.xml", "156", {2023, 10, 24}, nov20, oct18, oct18, "JPY", "1234567890123",
     "株式会社 〇〇商事", "株式会社 〇〇物産", {"250000", "2500", "3490"}, 2, "26000", "289490"},
    {"Japan PINT Invoice UBL Example7-Return.Quan.ItPr.xml", "156", {2023, 10, 25}, {}, {2023, 10, 24},
     {2023, 10, 24}, "JPY", "1234567890123", "株式会社 〇〇商事", "株式会社 〇〇物産", {"-100000"}, 1, "-10000",
     "-110000"},
    {"Japan PINT Invoice UBL Example9-SumInv1 and O.xml", "103", {2023, 11, 1}, nov20, oct1, oct31, "JPY",
     "1234567890123", "株式会社 〇〇商事", "株式会社 〇〇物産", {"257500", "2500", "3490", "70000"}, 3, "26000",
     "359490"},
  };
  return examples;
}

TEST(JpPintRead, PublishedExamplesKeepEveryFieldWeUse)
{
  // Ties the table to the folder: an example added or removed there fails here until the table
  // follows, so no file goes unread unnoticed.
  ASSERT_EQ(QDir(ExamplesFolder()).entryList({QStringLiteral("*.xml")}).size(), qsizetype(Examples().size()));
  for (const Example& example : Examples()) {
    SCOPED_TRACE(example.file);
    const Result<JpPintInvoice> read = ReadJpPintXml(ReadExample(QString::fromUtf8(example.file)));
    ASSERT_TRUE(read.ok()) << qPrintable(read.error());
    const JpPintInvoice& invoice = *read;
    // This value and the type code are the same in every example, as are the seller's registration
    // number and the buyer's address below, so they are written here and not in the table.
    EXPECT_EQ(invoice.customizationId, QStringLiteral("urn:peppol:pint:billing-1@jp-1"));
    EXPECT_EQ(invoice.typeCode, QStringLiteral("380"));
    EXPECT_EQ(invoice.number, QString::fromUtf8(example.number));
    EXPECT_EQ(invoice.issueDate, example.issued);
    EXPECT_EQ(invoice.dueDate, example.dueDate);
    EXPECT_EQ(invoice.periodStart, example.periodStart);
    EXPECT_EQ(invoice.periodEnd, example.periodEnd);
    EXPECT_EQ(invoice.currency, QString::fromUtf8(example.currency));
    EXPECT_EQ(invoice.seller.electronicAddress, QString::fromUtf8(example.sellerAddress));
    EXPECT_FALSE(invoice.seller.electronicAddressScheme.isEmpty());
    EXPECT_EQ(invoice.seller.registrationNumber, QStringLiteral("T1234567890123"));
    EXPECT_EQ(invoice.seller.name, QString::fromUtf8(example.sellerName));
    EXPECT_EQ(invoice.buyer.name, QString::fromUtf8(example.buyerName));
    EXPECT_EQ(invoice.buyer.electronicAddress, QStringLiteral("3210987654321"));
    // The loop uses one index for both lists, so their sizes must agree before it starts.
    ASSERT_EQ(invoice.lines.size(), example.lineAmounts.size());
    for (size_t i = 0; i < invoice.lines.size(); ++i) {
      EXPECT_EQ(XmlDecimalText(invoice.lines[i].lineAmount), QString::fromUtf8(example.lineAmounts[i]));
      EXPECT_FALSE(invoice.lines[i].name.isEmpty());
      EXPECT_FALSE(invoice.lines[i].taxCategory.isEmpty());
    }
    EXPECT_EQ(invoice.taxSubtotals.size(), example.subtotals);
    // The totals are optional, and a missing one has to end the test before it is dereferenced.
    ASSERT_TRUE(invoice.taxAmount);
    EXPECT_EQ(XmlDecimalText(*invoice.taxAmount), QString::fromUtf8(example.tax));
    ASSERT_TRUE(invoice.payableAmount);
    EXPECT_EQ(XmlDecimalText(*invoice.payableAmount), QString::fromUtf8(example.payable));
    // The tax subtotals add up to the tax, as the examples are valid.
    Decimal taxSum;
    for (const JpPintTaxSubtotal& subtotal : invoice.taxSubtotals)
      taxSum += subtotal.taxAmount;
    EXPECT_EQ(taxSum, *invoice.taxAmount);

    // What we read, written and read again, is what we read.
    const Result<JpPintInvoice> again = ReadJpPintXml(WriteJpPintXml(invoice));
    // Asserted because the next line dereferences the result, which holds no invoice if the reader
    // refused what the writer produced.
    ASSERT_TRUE(again.ok()) << qPrintable(again.error());
    EXPECT_EQ(*again, invoice);

    // The readable form names the parties, every line and the payable amount.
    const QString text = JpPintReadableText(invoice);
    EXPECT_TRUE(text.contains(invoice.seller.name));
    EXPECT_TRUE(text.contains(invoice.buyer.name));
    for (const JpPintLine& line : invoice.lines)
      EXPECT_TRUE(text.contains(line.name)) << qPrintable(line.name);
    // The label and the digits are searched for as one string, so the amount must follow its label
    // directly and without grouping commas, as in "289490".
    EXPECT_TRUE(text.contains(QStringLiteral("請求金額: ") + QString::fromUtf8(example.payable)));
  }
}

// This invoice is in euros but states its tax in yen as well. The yen total goes to a field of its
// own, and the breakdown stays in the document's currency.
TEST(JpPintRead, TaxAccountingCurrencyKeepsTheDocumentsBreakdown)
{
  const Result<JpPintInvoice> read = ReadJpPintXml(ReadExample(QStringLiteral("Japan PINT Invoice UBL Example2-TaxAcctCur.xml")));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->taxCurrency, QStringLiteral("JPY"));
  ASSERT_TRUE(read->taxAmountInTaxCurrency);
  EXPECT_EQ(XmlDecimalText(*read->taxAmountInTaxCurrency), QStringLiteral("32500"));
  // 10 % of 2500 is 250, in euros. A second subtotal, or 32500 in this one, would mean that yen
  // figures had got into the breakdown.
  ASSERT_EQ(read->taxSubtotals.size(), 1u);
  EXPECT_EQ(XmlDecimalText(read->taxSubtotals[0].taxAmount), QStringLiteral("250"));
}

TEST(JpPintRead, RefusesWhatIsNotAnInvoice)
{
  // Well-formed XML with a proper namespace, so it is refused for its root element and not for its
  // syntax; the error has to name that element.
  const QByteArray creditNote =
    "<CreditNote xmlns=\"" + UblNamespace("CreditNote-2").toLatin1() + "\"/>";
  // The second case closes Invoice while cbc:ID is still open, and the third has no markup at all;
  // both must be reported as XML errors.
  const struct {
    QByteArray xml;
    const char* says;
  } cases[] = {
    {creditNote, "CreditNote"},
    {"<Invoice><cbc:ID>1</Invoice>", "XML"},
    {"not xml at all", "XML"},
  };
  for (const auto& c : cases) {
    const Result<JpPintInvoice> read = ReadJpPintXml(QByteArray(c.xml));
    // The error text is read next, and only a refused result has one to show.
    ASSERT_FALSE(read.ok()) << c.xml.constData();
    EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.says))) << qPrintable(read.error());
  }
}

} // namespace
} // namespace kestrix
