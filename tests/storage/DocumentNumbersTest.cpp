#include "core/DocumentRecord.h"
#include "core/ReportType.h"
#include "storage/DocumentHistory.h"
#include "storage/DocumentNumbers.h"
#include "storage/QXRegIni.h"
#include "tests/storage/StoreTest.h"

#include <QSet>

#include <thread>

namespace kestrix {
namespace {

void SetPattern(int32_t kind, const QString& pattern)
{
  QXRegIni ini;
  WriteNumberPattern(ini, kind, pattern);
  ini.Close();
}

QString SaveNumbered(int32_t kind, const QString& customer, const QString& number)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
  record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("12"));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("1"));
  record.SetField(QStringLiteral("NameEdit"), customer);
  record.SetField(QStringLiteral("NoEdit"), number);
  if (kind >= 0)
    record.SetExtra(QString::fromLatin1(kReportTypeName), QString::number(kind));
  return SaveDocument(record);
}

class DocumentNumbersTest : public StoreTest {};

// A kind without a pattern takes no number; each kind counts on its own, per
// period of its pattern, and a year change starts the count again.
TEST_F(DocumentNumbersTest, EachKindCountsPerPeriodOfItsPattern)
{
  EXPECT_EQ(TakeDocumentNumber(Bill, QDate(2026, 12, 30)), QString());
  SetPattern(Bill, QStringLiteral("INV-{yyyy}-{0000}"));
  SetPattern(Estimate, QStringLiteral("見{yy}{mm}-{000}"));
  SetPattern(Delivered, QStringLiteral("納品-{yyyy}")); // no counter: numbered by hand
  EXPECT_EQ(TakeDocumentNumber(Bill, QDate(2026, 12, 30)), QStringLiteral("INV-2026-0001"));
  EXPECT_EQ(TakeDocumentNumber(Bill, QDate(2026, 12, 31)), QStringLiteral("INV-2026-0002"));
  EXPECT_EQ(TakeDocumentNumber(Bill, QDate(2027, 1, 1)), QStringLiteral("INV-2027-0001"));
  // A document dated back in the old year still goes on from where that year was.
  EXPECT_EQ(TakeDocumentNumber(Bill, QDate(2026, 12, 31)), QStringLiteral("INV-2026-0003"));
  EXPECT_EQ(TakeDocumentNumber(Estimate, QDate(2026, 12, 31)), QStringLiteral("見2612-001"));
  EXPECT_EQ(TakeDocumentNumber(Estimate, QDate(2027, 1, 1)), QStringLiteral("見2701-001"));
  EXPECT_EQ(TakeDocumentNumber(Delivered, QDate(2027, 1, 1)), QString());
  // A new pattern counts from its own start; the old one's counter stays.
  SetPattern(Bill, QStringLiteral("B{0000}"));
  EXPECT_EQ(TakeDocumentNumber(Bill, QDate(2027, 1, 2)), QStringLiteral("B0001"));
  SetPattern(Bill, QStringLiteral("INV-{yyyy}-{0000}"));
  EXPECT_EQ(TakeDocumentNumber(Bill, QDate(2027, 1, 2)), QStringLiteral("INV-2027-0002"));
}

// Deleting the document that carried the newest number gives the number
// back to no one; a number typed by hand on a document of the kind is
// passed over, one on another kind is not.
TEST_F(DocumentNumbersTest, NumbersAreNeverReusedNorTakenFromAnotherDocument)
{
  SetPattern(Bill, QStringLiteral("{0000}"));
  const QDate date(2026, 12, 1);
  const QString first = SaveNumbered(Bill, QStringLiteral("A"), TakeDocumentNumber(Bill, date));
  EXPECT_EQ(LoadDocument(first).fields[3], QStringLiteral("0001"));
  EraseHistoryEntry(first);
  EXPECT_EQ(TakeDocumentNumber(Bill, date), QStringLiteral("0002"));

  SaveNumbered(Bill, QStringLiteral("B"), QStringLiteral("0003"));
  SaveNumbered(-1, QStringLiteral("C"), QStringLiteral("0004")); // an older entry counts as any kind
  SaveNumbered(Estimate, QStringLiteral("D"), QStringLiteral("0005"));
  EXPECT_EQ(TakeDocumentNumber(Bill, date), QStringLiteral("0005"));
}

TEST_F(DocumentNumbersTest, DocumentsWithANumberAreThoseOfTheKindButTheOneSaved)
{
  const QString a = SaveNumbered(Bill, QStringLiteral("A"), QStringLiteral("7"));
  const QString b = SaveNumbered(Estimate, QStringLiteral("B"), QStringLiteral("7"));
  const QString c = SaveNumbered(-1, QStringLiteral("C"), QStringLiteral("7"));
  SaveNumbered(Bill, QStringLiteral("D"), QStringLiteral("8"));
  EXPECT_EQ(DocumentsWithNumber(Bill, QStringLiteral("7"), a), QStringList{c});
  EXPECT_EQ(DocumentsWithNumber(Bill, QStringLiteral("7"), QString()), (QStringList{a, c}));
  EXPECT_EQ(DocumentsWithNumber(Estimate, QStringLiteral("7"), c), QStringList{b});
  EXPECT_TRUE(DocumentsWithNumber(Delivered, QStringLiteral("9"), QString()).isEmpty());
  EXPECT_TRUE(DocumentsWithNumber(Bill, QString(), QString()).isEmpty());
}

// Two windows on one store take numbers at the same moment: each number goes
// to one of them only.
TEST_F(DocumentNumbersTest, TwoWindowsNeverTakeTheSameNumber)
{
  SetPattern(Bill, QStringLiteral("{0000}"));
  constexpr int kEach = 40;
  std::vector<QString> taken[2];
  const auto take = [&](int window) {
    for (int i = 0; i < kEach; ++i)
      taken[window].push_back(TakeDocumentNumber(Bill, QDate(2026, 12, 1)));
  };
  std::thread one(take, 0);
  std::thread two(take, 1);
  one.join();
  two.join();
  QSet<QString> all;
  for (const auto& numbers : taken)
    for (const QString& number : numbers)
      all.insert(number);
  EXPECT_EQ(all.size(), 2 * kEach);
  EXPECT_TRUE(all.contains(QStringLiteral("0001")));
  EXPECT_TRUE(all.contains(QStringLiteral("0080")));
}

} // namespace
} // namespace kestrix
