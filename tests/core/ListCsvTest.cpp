#include "core/Customer.h"
#include "core/ListCsv.h"
#include "core/ListedItem.h"
#include "core/ShiftJis.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrix {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

QByteArray InEncoding(const QString& text, CsvEncoding encoding)
{
  if (encoding == CsvEncoding::Utf8)
    return text.toUtf8();
  return EncodeCp932(text);
}

class ListCsvEncodings : public ::testing::TestWithParam<CsvEncoding> {};

// Every line that cannot be taken is named by its line in the file (the
// heading line and empty lines counted), and the good lines around it are
// taken, in either encoding.
TEST_P(ListCsvEncodings, BadCustomerLinesAreReportedByLineNumber)
{
  const QString text = QStringLiteral(
    "客先名,敬称,郵便番号,住所1,住所2,登録番号,電子インボイスのアドレス,アドレスの種類\r\n"
    "株式会社 甲,御中,100-0001,東京都千代田区,\"一丁目1,2\",T1234567890123,,\r\n"
    ",様\r\n"                                             // 3: no name
    "\r\n"                                                // 4: empty, skipped
    "乙商店,様,,,,T123,,\r\n"                             // 5: malformed number
    "丙,様,,,,,1234567890123,0188\r\n"                    // 6: good
    "丁,様,,,,,1234567890123,9999\r\n"                    // 7: unknown scheme
    "戊,様,,,,,,,,extra\r\n"                              // 8: too many fields
    "己,様,,,,ｔ１２３４５６７８９０１２３\n"             // 9: good, number folded, LF only
    "庚,様,,,,,1234567890123,");                          // 10: address without scheme, no line end
  const CsvTable table = ReadCsvTable(InEncoding(text, GetParam()), Customer::CsvHeadings(), CheckCustomerFields);
  EXPECT_THAT(table.problems, ElementsAre(Field(&CsvLineProblem::line, 3), Field(&CsvLineProblem::line, 5),
                                          Field(&CsvLineProblem::line, 7), Field(&CsvLineProblem::line, 8),
                                          Field(&CsvLineProblem::line, 10)));
  ASSERT_EQ(table.rows.size(), 3u);
  const Customer first = Customer::FromFields(table.rows[0]);
  EXPECT_EQ(first.name, QStringLiteral("株式会社 甲"));
  EXPECT_EQ(first.address2, QStringLiteral("一丁目1,2"));
  EXPECT_EQ(Customer::FromFields(table.rows[1]).electronicAddressScheme, QStringLiteral("0188"));
  EXPECT_EQ(Customer::FromFields(table.rows[2]).registrationNumber, QStringLiteral("T1234567890123"));
  EXPECT_THAT(CsvProblemLines(table.problems).toStdString(), HasSubstr("5行目: 登録番号の形式が正しくありません。"));
}

TEST_P(ListCsvEncodings, BadItemLinesAreReportedByLineNumber)
{
  const QString text = QStringLiteral(
    "弁当,個,\"1,200\",※\n"   // 1: good, no heading line
    "ねじ,本,abc,0\n"         // 2: price not a number
    "ボルト,本,３５.５,\n"    // 3: good, full-width price
    "ナット,本,10,2\n");      // 4: bad mark
  const CsvTable table = ReadCsvTable(InEncoding(text, GetParam()), ListedItem::CsvHeadings(), CheckListedItemFields);
  EXPECT_THAT(table.problems, ElementsAre(Field(&CsvLineProblem::line, 2), Field(&CsvLineProblem::line, 4)));
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(ListedItem::FromFields(table.rows[0]), (ListedItem{"弁当", "個", "1200", true}));
  EXPECT_EQ(ListedItem::FromFields(table.rows[1]), (ListedItem{"ボルト", "本", "35.5", false}));
}

// What is written reads back the same, quotes and commas and all.
TEST_P(ListCsvEncodings, WrittenFilesReadBack)
{
  const std::vector<QStringList> rows{
    Customer{"株式会社 \"甲\"", "御中", "100-0001", "東京都, 千代田区", "", "T1234567890123", "", ""}.Fields(),
    Customer{"乙", "様", "", "", "", "", "T1234567890123", "0221"}.Fields()};
  const CsvFile file = WriteCsvTable(rows, Customer::CsvHeadings(), GetParam());
  EXPECT_TRUE(file.unwritableLines.empty());
  const CsvTable table = ReadCsvTable(file.bytes, Customer::CsvHeadings(), CheckCustomerFields);
  EXPECT_TRUE(table.problems.empty());
  EXPECT_EQ(table.rows, rows);
}

INSTANTIATE_TEST_SUITE_P(BothEncodings, ListCsvEncodings,
                         ::testing::Values(CsvEncoding::Utf8, CsvEncoding::ShiftJis));

TEST(ListCsvTest, BytesThatAreNeitherEncodingAreReportedAndTheRestRead)
{
  // Shift_JIS throughout, with one line cut in the middle of a character.
  QByteArray bytes = EncodeCp932(QStringLiteral("甲,様\n"));
  bytes.append("\x82\n");
  bytes.append(EncodeCp932(QStringLiteral("乙,様\n")));
  const CsvTable table = ReadCsvTable(bytes, Customer::CsvHeadings(), CheckCustomerFields);
  EXPECT_THAT(table.problems, ElementsAre(Field(&CsvLineProblem::line, 2)));
  EXPECT_EQ(table.rows.size(), 2u);
}

TEST(ListCsvTest, ShiftJisNamesTheLinesItCannotHold)
{
  const std::vector<QStringList> rows{ListedItem{"弁当", "個", "500", true}.Fields(),
                                      ListedItem{"한국어", "", "", false}.Fields(),
                                      ListedItem{"🍱", "", "", false}.Fields()};
  EXPECT_THAT(WriteCsvTable(rows, ListedItem::CsvHeadings(), CsvEncoding::ShiftJis).unwritableLines,
              ElementsAre(3, 4));
  EXPECT_TRUE(WriteCsvTable(rows, ListedItem::CsvHeadings(), CsvEncoding::Utf8).unwritableLines.empty());
}

TEST(ListCsvTest, ManyProblemsAreCutShort)
{
  std::vector<CsvLineProblem> problems;
  for (int line = 1; line <= 25; ++line)
    problems.push_back({line, QStringLiteral("x")});
  const QStringList lines = CsvProblemLines(problems, 20).split(u'\n');
  EXPECT_EQ(lines.size(), 21);
  EXPECT_EQ(lines.last(), QStringLiteral("ほか5行"));
}

} // namespace
} // namespace kestrix
