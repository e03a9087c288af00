/*
 * Checks how numbers become text and text becomes numbers: one printf-style conversion, thousands
 * separators, reading an integer back, and which characters a field's key filter lets in.
 * Formatting and reading answer with an optional, so a refusal can be told from a real 0. The
 * table-driven tests print the input with a failure, because one test covers many cases.
 */
#include "controls/BaseEdit.h"
#include "controls/NumberFormat.h"

#include <gtest/gtest.h>

using namespace kestrix;

TEST(FormatNumber, AppliesOneNumericConversion)
{
  // The value is a double throughout, so %d and %x need a whole number first. 12.25 lies exactly
  // half-way and rounds to the even digit, +12.2. The clamped result is the largest double below
  // 2^63.
  const struct {
    const char* format;
    double value;
    const char* expected;
  } cases[] = {
      {"%d", 42, "42"},
      {"%05d", 42, "00042"},
      {"No.%d", 7, "No.7"},
      {"%d円", -1234, "-1234円"},
      {"%d", 12.9, "12"},  // whole-number conversions truncate
      {"%x", 255, "ff"},
      {"%.2f", 1234.5, "1234.50"},
      {"%+.1f%%", 12.25, "+12.2%"},
      {"%8.3e", 1500, "1.500e+03"},
      {"%g", 0.5, "0.5"},
      {"100%% %d", 3, "100% 3"},
      {"%d", 1e300, "9223372036854774784"},  // clamped, not undefined
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected)) << c.format;
}

TEST(FormatNumber, RefusesAnythingButOneNumberConversion)
{
  // Refused as well are * and length modifiers, and widths or precisions of three digits, although
  // %8.3e passes above.
  for (const char* format : {"", "abc", "%%", "%s", "%n", "%p", "%c", "%d%d", "%d and %f", "%*d", "%.*f", "%ld",
                             "%lld", "%hd", "%Lf", "%100d", "%.100f", "%", "%5", "%1$d"})
    EXPECT_FALSE(FormatNumber(QString::fromUtf8(format), 1.0).has_value()) << format;
}

TEST(ReadIntegerText, ReadsAsANumberFieldDoes)
{
  // Commas are skipped wherever they stand, and a lone sign or commas alone read as 0. INT32_MIN
  // is accepted, but its neighbour INT32_MIN + 1 is not. Leading zeros count towards the limit of
  // 32 characters.
  const struct {
    const char* text;
    std::optional<int32_t> expected;
  } cases[] = {
      {"", std::nullopt},
      {"0012", 12},
      {"1,234", 1234},
      {",,,", 0},
      {"-", 0},
      {"-1,234", -1234},
      {"1-2", std::nullopt},
      {"+12", std::nullopt},
      {" 12", std::nullopt},
      {"12a", std::nullopt},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"-2147483647", std::nullopt},  // the no-value marker itself
      {"2147483648", std::nullopt},
      {"000000000000000000000000000000001", std::nullopt},  // 33 characters
      {"00000000000000000000000000000001", 1},             // 32 characters
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadIntegerText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(IntegerWithSeparators, NeverAfterTheSign)
{
  EXPECT_EQ(IntegerWithSeparators(1234567), "1,234,567");
  EXPECT_EQ(IntegerWithSeparators(-1234), "-1,234");
  // Three digits and a sign make four characters; grouping by characters instead of digits would
  // give "-,123".
  EXPECT_EQ(IntegerWithSeparators(-123), "-123");
  EXPECT_EQ(IntegerWithSeparators(999), "999");
  EXPECT_EQ(IntegerWithSeparators(0), "0");
}

TEST(KeyFilterAccepts, ControlCharactersAlwaysPass)
{
  for (auto filter : {TEditKeyFilter::None, TEditKeyFilter::Alphanumeric, TEditKeyFilter::Number,
                      TEditKeyFilter::RealNumber, TEditKeyFilter::PostCode, TEditKeyFilter::Date,
                      TEditKeyFilter::Code}) {
    // Backspace, Tab, Enter, Ctrl+V and Delete arrive as characters too. 0x7f lies above the
    // printable ASCII range, so a test for codes below the space would miss it.
    for (char16_t c : {u'\b', u'\t', u'\r', u'\x16', u'\x7f'})
      EXPECT_TRUE(KeyFilterAccepts(filter, QChar(c))) << int(filter) << ' ' << int(c);
  }
  // Full-width digits are not the digits a number field takes.
  EXPECT_FALSE(KeyFilterAccepts(TEditKeyFilter::Number, QChar(u'１')));
}
