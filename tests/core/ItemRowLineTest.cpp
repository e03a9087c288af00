#include "core/CsvFields.h"
#include "core/ItemRowLine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrix;

TEST(ItemRowLine, WritesFiveQuotedFieldsWithQuotesDoubled)
{
  EXPECT_EQ(ItemRowLine({}), QStringLiteral("\"\",\"\",\"\",\"\",\"\""));
  EXPECT_EQ(ItemRowLine({"1", "ボルト \"M6\", 10本", "10", "1000", "10000"}),
            QStringLiteral("\"1\",\"ボルト \"\"M6\"\", 10本\",\"10\",\"1000\",\"10000\""));
}

TEST(ItemRowLine, CellsRoundTrip)
{
  const ItemRowCells rows[] = {
      {"1", "ボルト \"M6\", 10本", "10", "1000", "10000"},
      {"", "", "", "", ""},
      {"\"", "\"\"", ",", "\",", ",\""},
      // Characters Shift_JIS has no code for: a surrogate pair, an emoji, a rarer kanji.
      {"𠮷", "髙橋 😀 𩸽", "①", "", "ｶﾅ"},
      {"a\nb", " lead", "trail ", "\t", "\\"},
  };
  for (const ItemRowCells& cells : rows)
    EXPECT_EQ(ItemRowCellsOfLine(ItemRowLine(cells)), cells) << ItemRowLine(cells).toStdString();
}

TEST(ItemRowLine, ShortAndLongLinesFillColumnsFromTheLeft)
{
  EXPECT_EQ(ItemRowCellsOfLine(u"\"a\",\"b\""), (ItemRowCells{"a", "b", "", "", ""}));
  EXPECT_EQ(ItemRowCellsOfLine(u""), ItemRowCells{});
  EXPECT_EQ(ItemRowCellsOfLine(u"1,2,3,4,5,6,7"), (ItemRowCells{"1", "2", "3", "4", "5"}));
}

namespace {

struct SplitCase {
  const char16_t* line;
  QStringList fields;
};

const std::vector<SplitCase>& SplitCases()
{
  static const std::vector<SplitCase> cases = {
      {u"", {}},
      {u"a", {"a"}},
      {u"a,b,,c", {"a", "b", "", "c"}},
      {u",", {"", ""}},
      {u"\"a\",", {"a", ""}},
      {u"\"a,b\",c", {"a,b", "c"}},
      {u"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      // A stray quote is dropped and the quoted part, commas included, goes on
      // until a quote followed by a comma or the end of the line.
      {u"\"ab\"c,d\",e", {"abc,d", "e"}},
      {u"\"ab\"c,d", {"abc,d"}},
      // A quote outside a quoted part starts one, even in mid-field.
      {u"ab\"c,d\",e", {"abc,d", "e"}},
      {u"\"\"", {""}},
      {u"\"\"\"\"", {"\""}},
      // Pieces around dropped and doubled quotes join up.
      {u"x\"y\"\"z\",\"\"\"a\"\"\",\"b\"c\"d\"", {"xy\"z", "\"a\"", "bcd"}},
      {u"\"𠮷\",\"😀\"", {"𠮷", "😀"}},
  };
  return cases;
}

} // namespace

TEST(CsvFields, Splitting)
{
  for (const SplitCase& c : SplitCases())
    EXPECT_EQ(SplitCsvFields(c.line), c.fields) << QString::fromUtf16(c.line).toStdString();
}

// Bytes split as the text does, so a file can be split before it is decoded.
TEST(CsvFields, BytesSplitLikeText)
{
  for (const SplitCase& c : SplitCases()) {
    QStringList fields;
    const QByteArray bytes = QString::fromUtf16(c.line).toUtf8();
    const qsizetype count =
        VisitCsvFields(QByteArrayView(bytes), [&](QByteArrayView field) { fields.append(QString::fromUtf8(field)); });
    EXPECT_EQ(fields, c.fields) << bytes.toStdString();
    EXPECT_EQ(count, c.fields.size()) << bytes.toStdString();
  }
}

TEST(CsvFields, LongLinesAreKeptWhole)
{
  // Far past the 4095-character line and 256-field sizes older readers cut at.
  const QString longCell(10000, u'長');
  QStringList many;
  for (int i = 0; i < 1000; ++i)
    many.append(QString::number(i));
  EXPECT_EQ(SplitCsvFields(QLatin1Char('"') + longCell + QLatin1Char('"')), QStringList{longCell});
  EXPECT_EQ(SplitCsvFields(many.join(QLatin1Char(','))), many);
  const ItemRowCells cells{longCell, longCell, "", "", longCell};
  EXPECT_EQ(ItemRowCellsOfLine(ItemRowLine(cells)), cells);
}
