/*
 * Follows a Document into an archive entry and checks what is derived from that entry: its file
 * name, its place in search results and its line in a CSV listing, next to the digest taken from
 * the document itself. Invoice() feeds the entry and digest tests, while Entry() builds entries
 * directly, so the search and CSV tests do not depend on the conversion. The search tests share
 * one fixture index and expect positions in it. The CSV tests decode the encoded bytes again to
 * show what survives.
 */
#include "core/ArchiveCsv.h"
#include "core/ArchiveEntry.h"
#include "core/ArchiveSearch.h"
#include "core/CsvFields.h"
#include "core/Document.h"
#include "core/ShiftJis.h"

#include <QTimeZone>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each call builds a fresh document, so two results can only be equal by content. The amount
// carries its currency sign, grouping commas and closing dash, which the conversion to an entry
// has to strip.
Document Invoice()
{
  Document document;
  document.kind = Bill;
  document.year = QStringLiteral("2026");
  document.month = QStringLiteral("12");
  document.day = QStringLiteral("16");
  document.number = QStringLiteral("INV-2026-0042");
  document.customer = QStringLiteral("株式会社青葉書店");
  document.subject = QStringLiteral("12月分");
  document.money = QStringLiteral("\\136,946,066-");
  return document;
}

TEST(ArchiveEntryTest, FactsAndFileNameOfADocument)
{
  const ArchiveEntry entry = ArchiveEntryOf(Invoice());
  EXPECT_EQ(entry.date, QDate(2026, 12, 16));
  EXPECT_EQ(entry.counterparty, QStringLiteral("株式会社青葉書店"));
  EXPECT_EQ(entry.amount, QStringLiteral("136946066"));
  EXPECT_EQ(entry.number, QStringLiteral("INV-2026-0042"));
  EXPECT_EQ(entry.kind, Bill);
  EXPECT_EQ(entry.documentKey, Invoice().Key());
  EXPECT_EQ(ArchiveFileName(entry), QStringLiteral("20261216_株式会社青葉書店_136946066_INV-2026-0042.pdf"));
  ArchiveEntry correction = entry;
  correction.version = 3;
  EXPECT_EQ(ArchiveFileName(correction), QStringLiteral("20261216_株式会社青葉書店_136946066_INV-2026-0042_v3.pdf"));
}

TEST(ArchiveEntryTest, FileNamesAreSafeForEveryFileSystem)
{
  ArchiveEntry entry;
  entry.date = QDate(2026, 1, 5);
  // Each forbidden character becomes its own underscore, so the question mark and quote after D
  // give two, while the two spaces before K give one. The number .. turns into two underscores
  // after the separator. The amount is empty and adds neither text nor a separator.
  entry.counterparty = QStringLiteral("A/B:C*D?\"E<F>G|H\\I\tJ  K");
  entry.number = QStringLiteral("..");
  EXPECT_EQ(ArchiveFileName(entry), QStringLiteral("20260105_A_B_C_D__E_F_G_H_I_J_K___.pdf"));
  entry.counterparty = QString(300, u'あ');
  entry.number.clear();
  // Only 40 of the 300 characters are kept; the short literal counts the date, one separator and
  // the extension, so the expected length is 13 + 40 = 53.
  EXPECT_EQ(ArchiveFileName(entry).size(), QStringLiteral("20260105_.pdf").size() + 40);
  // A document without a valid date still gets a name of the same shape.
  entry.date = QDate();
  entry.counterparty.clear();
  // Eight zeros stand in for the date, and with the other parts empty no separator follows them.
  EXPECT_EQ(ArchiveFileName(entry), QStringLiteral("00000000.pdf"));
}

TEST(ArchiveEntryTest, PlainAmounts)
{
  // A closing dash is decoration but a leading one is a sign, so 1,234.50- is positive and -500
  // stays negative. Trailing zeros of a fraction go: 1234.50 becomes 1234.5. Text without a number
  // gives an empty result, not 0.
  const std::pair<QString, QString> cases[] = {
    {QStringLiteral("\\136,946,066-"), QStringLiteral("136946066")},
    {QStringLiteral("136,946,066"), QStringLiteral("136946066")},
    {QStringLiteral("¥1,234.50-"), QStringLiteral("1234.5")},
    {QStringLiteral("-500"), QStringLiteral("-500")},
    {QStringLiteral("0"), QStringLiteral("0")},
    {QString(), QString()},
    {QStringLiteral("abc"), QString()},
  };
  for (const auto& [field, plain] : cases)
    EXPECT_EQ(PlainAmountText(field), plain) << field.toStdString();
}

TEST(ArchiveEntryTest, DigestFollowsTheContent)
{
  const Document invoice = Invoice();
  EXPECT_EQ(DocumentContentDigest(invoice), DocumentContentDigest(Invoice()));
  Document changed = invoice;
  changed.SetCell(0, 3, QStringLiteral("りんご"));
  EXPECT_NE(DocumentContentDigest(changed), DocumentContentDigest(invoice));
  changed = invoice;
  // Row 2 is empty in the invoice, yet its mark alone has to change the digest.
  changed.SetReducedRate(2, true);
  EXPECT_NE(DocumentContentDigest(changed), DocumentContentDigest(invoice));
  changed = invoice;
  changed.kind = Delivered;
  EXPECT_NE(DocumentContentDigest(changed), DocumentContentDigest(invoice));
  // Texts cannot run together: "ab" + "" is not "a" + "b".
  Document a = invoice, b = invoice;
  a.number = QStringLiteral("ab");
  a.customer = QString();
  b.number = QStringLiteral("a");
  b.customer = QStringLiteral("b");
  EXPECT_NE(DocumentContentDigest(a), DocumentContentDigest(b));
}

ArchiveEntry Entry(QDate date, const QString& counterparty, const QString& amount, const QString& number, int kind)
{
  ArchiveEntry entry;
  entry.date = date;
  entry.counterparty = counterparty;
  entry.amount = amount;
  entry.number = number;
  entry.kind = kind;
  return entry;
}

class ArchiveSearchTest : public ::testing::Test {
protected:
  // Positions 0 to 4 are the results expected below, so inserting or reordering entries changes
  // the tests. The dates sit on both sides of month ends, the same letters appear in full and half
  // width, and the last entry has neither date nor amount.
  ArchiveSearchIndex index{{
    Entry(QDate(2026, 1, 31), QStringLiteral("株式会社青葉書店"), QStringLiteral("10000"), QStringLiteral("INV-001"), Bill),
    Entry(QDate(2026, 2, 1), QStringLiteral("ＡＢＣ商事"), QStringLiteral("20000"), QStringLiteral("INV-002"), Bill),
    Entry(QDate(2026, 2, 28), QStringLiteral("青葉書店"), QStringLiteral("30000.5"), QStringLiteral("DN-001"), Delivered),
    Entry(QDate(2026, 3, 1), QStringLiteral("abc商事"), QStringLiteral("5000"), QStringLiteral("EST-001"), Estimate),
    Entry(QDate(), QStringLiteral("日付なし"), QString(), QStringLiteral("X-1"), Bill),
  }};
  std::vector<size_t> Find(const ArchiveQuery& query) const { return index.Search(query); }
};

TEST_F(ArchiveSearchTest, EachCriterionAlone)
{
  // An empty query restricts nothing, so even the entry without date and amount is found; an unset
  // kind must not read as Bill.
  EXPECT_THAT(Find({}), ElementsAre(0, 1, 2, 3, 4));

  ArchiveQuery dates;
  dates.dateFrom = QDate(2026, 2, 1);
  dates.dateTo = QDate(2026, 2, 28);
  EXPECT_THAT(Find(dates), ElementsAre(1, 2)); // both ends included
  ArchiveQuery from;
  // One bound leaves the other side open, but entry 4 has no date and fails either one.
  from.dateFrom = QDate(2026, 2, 28);
  EXPECT_THAT(Find(from), ElementsAre(2, 3));
  ArchiveQuery to;
  to.dateTo = QDate(2026, 1, 31);
  EXPECT_THAT(Find(to), ElementsAre(0));

  ArchiveQuery amounts;
  amounts.amountFrom = 10000;
  amounts.amountTo = 20000;
  EXPECT_THAT(Find(amounts), ElementsAre(0, 1));
  ArchiveQuery exactFraction;
  exactFraction.amountFrom = 30000.5;
  exactFraction.amountTo = 30000.5;
  EXPECT_THAT(Find(exactFraction), ElementsAre(2));
  ArchiveQuery atLeast;
  // Compared as text, 5000 would rank above 20000 and entry 3 would be found. Entry 4 has no
  // amount and is left out.
  atLeast.amountFrom = 20000;
  EXPECT_THAT(Find(atLeast), ElementsAre(1, 2));

  ArchiveQuery counterparty;
  counterparty.counterparty = QStringLiteral("青葉");
  EXPECT_THAT(Find(counterparty), ElementsAre(0, 2));
  // Width and letter case do not matter.
  counterparty.counterparty = QStringLiteral("abc");
  EXPECT_THAT(Find(counterparty), ElementsAre(1, 3));

  ArchiveQuery number;
  number.number = QStringLiteral("inv");
  EXPECT_THAT(Find(number), ElementsAre(0, 1));

  ArchiveQuery kind;
  kind.kind = Delivered;
  EXPECT_THAT(Find(kind), ElementsAre(2));
}

TEST_F(ArchiveSearchTest, CriteriaCombined)
{
  // The criteria that are set must hold together. The dates admit 0, 1 and 2, and the upper amount
  // then drops 2 with its 30000.5.
  ArchiveQuery dateAndAmount;
  dateAndAmount.dateFrom = QDate(2026, 1, 1);
  dateAndAmount.dateTo = QDate(2026, 2, 28);
  dateAndAmount.amountTo = 20000;
  EXPECT_THAT(Find(dateAndAmount), ElementsAre(0, 1));

  ArchiveQuery dateAndCounterparty;
  dateAndCounterparty.dateFrom = QDate(2026, 2, 1);
  dateAndCounterparty.counterparty = QStringLiteral("青葉");
  EXPECT_THAT(Find(dateAndCounterparty), ElementsAre(2));

  ArchiveQuery amountAndCounterparty;
  // The amounts admit 0 and 3, the name 1 and 3, so only 3 remains.
  amountAndCounterparty.amountFrom = 5000;
  amountAndCounterparty.amountTo = 15000;
  amountAndCounterparty.counterparty = QStringLiteral("商事");
  EXPECT_THAT(Find(amountAndCounterparty), ElementsAre(3));

  ArchiveQuery numberAndKind;
  numberAndKind.number = QStringLiteral("001");
  numberAndKind.kind = Bill;
  EXPECT_THAT(Find(numberAndKind), ElementsAre(0));

  ArchiveQuery nothing;
  nothing.dateFrom = QDate(2026, 3, 1);
  nothing.amountFrom = 6000;
  EXPECT_THAT(Find(nothing), IsEmpty());
}

TEST(ArchiveCsvTest, ReadsBackInBothEncodings)
{
  // The quotes and the comma in the name force quoting, which SplitCsvFields has to undo.
  ArchiveEntry entry = Entry(QDate(2026, 12, 16), QStringLiteral("株式会社\"青葉\",書店"), QStringLiteral("136946066"),
                             QStringLiteral("INV-2026-0042"), Bill);
  entry.fileName = QStringLiteral("20261216_株式会社_青葉_書店_136946066_INV-2026-0042.pdf");
  entry.sha256 = QString(64, u'a');
  entry.archivedAt = QDateTime(QDate(2026, 12, 16), QTime(21, 5, 0), QTimeZone::utc());
  entry.version = 2;
  entry.corrects = QStringLiteral("20261216T100000000Z-aaaa");
  entry.reason = QStringLiteral("単価の誤り");
  entry.correctedBy = QStringLiteral("山田");
  const QString text = ArchiveCsvText({entry});
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  // The last record also ends in a line break, so header, one record and an empty tail make three
  // pieces. The check is fatal since the lines below index into the list.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(SplitCsvFields(lines[0])[0], QStringLiteral("取引年月日"));
  EXPECT_THAT(SplitCsvFields(lines[1]),
              ElementsAre(QStringLiteral("2026-12-16"), entry.counterparty, QStringLiteral("136946066"),
                          QStringLiteral("INV-2026-0042"), QStringLiteral("請求書"), entry.fileName, entry.sha256,
                          QStringLiteral("2026-12-16T21:05:00Z"), QStringLiteral("2"), entry.corrects, entry.reason,
                          entry.correctedBy));

  const QByteArray utf8 = EncodeCsv(text, CsvEncoding::Utf8WithBom);
  ASSERT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(QString::fromUtf8(utf8.mid(3)), text);

  // Starts at -1 so that the 0 expected afterwards proves the count was written.
  int unrepresentable = -1;
  const QByteArray sjis = EncodeCsv(text, CsvEncoding::ShiftJis, &unrepresentable);
  EXPECT_EQ(unrepresentable, 0);
  EXPECT_EQ(Cp932Decoder().Decode(sjis), text);
}

TEST(ArchiveCsvTest, ShiftJisWritesWhatItCannotHoldAsQuestionMarks)
{
  int unrepresentable = 0;
  // An emoji (a surrogate pair) and a Korean letter are not in code page 932.
  const QByteArray bytes = EncodeCp932(QStringLiteral("青葉😀한①"), &unrepresentable);
  // The emoji takes two UTF-16 units but counts once and yields one question mark. ① is in code
  // page 932 and comes back intact.
  EXPECT_EQ(unrepresentable, 2);
  EXPECT_EQ(Cp932Decoder().Decode(bytes), QStringLiteral("青葉??①"));
}

} // namespace
} // namespace kestrix
