/*
 * Checks the text key built from a record's date, customer and subject, and the record's own
 * storage: fields found by control name, cells, and the rows marked for the reduced rate. A key
 * comes either from the typed texts of a record or from a date text made with DocumentKeyDate, and
 * both ways have to give the same form. The marks are written as a comma-separated list of row
 * numbers and read back from it.
 */
#include "core/DocumentRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrix;

namespace {

DocumentRecord Dated(const QString& year, const QString& month, const QString& day, const QString& customer,
                     const QString& subject)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), year);
  record.SetField(QStringLiteral("MonthEdit"), month);
  record.SetField(QStringLiteral("DayEdit"), day);
  record.SetField(QStringLiteral("NameEdit"), customer);
  record.SetField(QStringLiteral("ItemEdit"), subject);
  return record;
}

} // namespace

TEST(DocumentKey, BuiltFromDateCustomerAndSubject)
{
  struct Case {
    const char* year;
    const char* month;
    const char* day;
    const char* customer;
    const char* subject;
    const char* key;
  };
  // The year is padded to four places and month and day to two, the minus sign included: year -1
  // gives -001, month -1 stays -1, and 24 gives 0024.
  const Case cases[] = {
      {"2024", "5", "3", "A", "S", "20240503,\"A\",\"S\""},
      {"2024", "05", "03", "A", "S", "20240503,\"A\",\"S\""},        // leading zeros typed or not
      {"", "5", "3", "A", "S", "-0010503,\"A\",\"S\""},              // empty year while printing
      {"2024", "x", "", "A", "S", "2024-1-1,\"A\",\"S\""},           // non-numbers count as -1
      {"24", "1", "2", "", "", "00240102,\"\",\"\""},
      {"2024", "5", "3", "\"株\"", "a\"b", "20240503,\"\"株\"\",\"a\"b\""}, // quotes not doubled
      {"2024", "5", "3", "%s%d", "%n", "20240503,\"%s%d\",\"%n\""},   // user text is never a format
  };
  for (const Case& c : cases) {
    const DocumentRecord record =
      Dated(QString::fromUtf8(c.year), QString::fromUtf8(c.month), QString::fromUtf8(c.day),
            QString::fromUtf8(c.customer), QString::fromUtf8(c.subject));
    EXPECT_EQ(DocumentKey(record), QString::fromUtf8(c.key)) << c.key;
  }
}

TEST(DocumentKey, OpeningUsesTheEightDigitDate)
{
  EXPECT_EQ(DocumentKey(DocumentKeyDate(2024, 10, 1), QStringLiteral("𠮷野家"), QStringLiteral("件名")),
            QStringLiteral("20241001,\"𠮷野家\",\"件名\""));
  EXPECT_EQ(DocumentKeyDate(-1, -1, -1), QStringLiteral("-001-1-1"));
}

TEST(DocumentRecord, FieldsByControlName)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("TotalEdit"), QStringLiteral("1,100"));
  // An unknown name is ignored when set and reads as empty.
  record.SetField(QStringLiteral("NoSuchEdit"), QStringLiteral("x"));
  EXPECT_EQ(record.fields[9], QStringLiteral("1,100"));
  EXPECT_EQ(record.Field(QStringLiteral("TotalEdit")), QStringLiteral("1,100"));
  EXPECT_TRUE(record.Field(QStringLiteral("NoSuchEdit")).isEmpty());
  // Takes the column from 0, then the row from 1; the storage is row first and counts from 0, so
  // (4, 14) is cells[13][4].
  record.SetCell(4, 14, QStringLiteral("z"));
  EXPECT_EQ(record.cells[13][4], QStringLiteral("z"));
}

TEST(DocumentRecord, ReducedRateMarksAsStored)
{
  DocumentRecord record;
  EXPECT_FALSE(record.AnyReducedRate());
  EXPECT_EQ(ReducedRateRowsText(record.reducedRate), QString());
  record.SetReducedRate(2, true);
  record.SetReducedRate(14, true);
  EXPECT_TRUE(record.AnyReducedRate());
  EXPECT_EQ(ReducedRateRowsText(record.reducedRate), QStringLiteral("2,14"));
  EXPECT_EQ(ReducedRateRowsOfText(QStringLiteral("2,14")), record.reducedRate);
  // What names no item row is passed over.
  EXPECT_EQ(ReducedRateRowsOfText(QStringLiteral(" 14,x,0,15,,-2, 2 ,2")), record.reducedRate);
  EXPECT_FALSE(std::ranges::any_of(ReducedRateRowsOfText(QString()), [](bool marked) { return marked; }));

  // A longer document's rows are marked by the same form; a number past its
  // rows names none of them.
  record.SetRowCount(150);
  // Row 150 exists only after the row count was raised; the marks on 2 and 14 are kept.
  record.SetReducedRate(150, true);
  EXPECT_EQ(ReducedRateRowsText(record.reducedRate), QStringLiteral("2,14,150"));
  // The second argument is the number of rows, so 150 is accepted and 151 dropped.
  EXPECT_EQ(ReducedRateRowsOfText(QStringLiteral("2,14,150,151"), 150), record.reducedRate);
}
