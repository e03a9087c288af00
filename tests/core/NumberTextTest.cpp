/*
 * Pins down how amounts become text: rounding and trimming in FormatAmount, grouping in
 * AddThousandsSeparators, and the displayed, stored and money box forms. Most tests walk a table
 * of inputs and expected texts, with a trace naming the failing entry. Amounts are doubles, so
 * many entries sit where binary fractions or size limits would show up as a wrong digit. The last
 * test repeats a few conversions under a locale with a decimal comma, then sets the C locale.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace kestrix;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 2 to the 63rd, the first value too large for a signed 64-bit integer. Doubles just below it are
// 1024 apart, which gives the neighbour on the next line.
constexpr double kTwoTo63 = 9223372036854775808.0;
const double kLargestBelowTwoTo63 = std::nextafter(kTwoTo63, 0.0);  // 9223372036854774784
// The double nearest 1e51 lies slightly below it and has 51 digits; the next one up has 52, so the
// pair straddles the length limit.
const double kAbove1e51 = std::nextafter(1e51, kInf);

} // namespace

TEST(FormatAmount, PrintsRoundedValues)
{
  struct Case { Amount x; int32_t decimals; int32_t mode; bool trim; QString expected; };
  // Several entries guard against binary error: 0.29 * 100 comes to 28.999999999999996, so a bare
  // truncation would print 0.28 where "0.29" is expected. Omit cuts 1234.567 to 1234.56 at two
  // decimals. Round takes halves away from zero, so -1234.5 becomes -1235.
  const Case cases[] = {
      {std::nullopt, 2, Omit, true, ""},
      {std::nullopt, 0, Round, false, ""},
      {0.0, 2, Omit, true, "0"},
      {100.0, 2, Omit, true, "100"},
      {12.5, 2, Omit, true, "12.5"},
      {12.5, 2, Omit, false, "12.50"},
      {1234.567, 0, Round, true, "1235"},
      {1234.567, 2, Omit, false, "1234.56"},
      {1234.567, 2, Revalue, true, "1234.57"},
      {1234.5, 0, Omit, false, "1234"},
      {-1234.5, 0, Round, true, "-1235"},
      {0.29, 2, Omit, true, "0.29"},
      {1.15, 2, Omit, false, "1.15"},
      {1.1, 2, Revalue, true, "1.1"},
      {0.05, 1, Round, true, "0.1"},
      // negative zero keeps its sign where a point is printed, not as a whole number
      {-0.001, 2, Omit, false, "-0.00"},
      {-0.001, 2, Omit, true, "-0"},
      {-0.001, 0, Omit, true, "0"},
      // negative decimals: a whole number printed with six decimals
      {1234.5, -1, Omit, false, "1234.000000"},
      {1234.5, -1, Round, true, "1235"},
      {2.5, std::numeric_limits<int32_t>::min(), Round, true, "3"},
      // other modes: zero decimals drop the fraction, others print to nearest
      {2.7, 0, 3, true, "2"},
      {-2.7, 0, 3, true, "-2"},
      {2.789, 2, 5, false, "2.79"},
      {2.789, -2, 5, false, "2.789000"},
      // many decimals
      {1.5, 20, Omit, true, "1.5"},
      {1.5, 20, Omit, false, "1.50000000000000000000"},
      {0.0, 300, Omit, true, "0"},
  };
  for (const auto& c : cases) {
    // An empty amount appears as -999 in the trace only; FormatAmount still receives the empty
    // value.
    SCOPED_TRACE(testing::Message() << (c.x ? *c.x : -999.0) << " decimals " << c.decimals << " mode "
                                    << c.mode << " trim " << c.trim);
    EXPECT_EQ(FormatAmount(c.x, c.decimals, c.mode, c.trim), c.expected);
  }
}

TEST(FormatAmount, GivesNoTextBeyondItsLimits)
{
  struct Case { double x; int32_t decimals; int32_t mode; QString expected; };
  // Size and scale are separate limits. 1e300 at two decimals has too many integer digits, while
  // 1.5 at 400 decimals is a small number whose scale, 10 to the 400th, no double can hold.
  const Case cases[] = {
      // not finite (a typed 1e400 reads as an infinity)
      {kInf, 0, Omit, ""},
      {-kInf, 2, Round, ""},
      {kNaN, 0, Omit, ""},
      {kNaN, 2, Omit, ""},
      {kNaN, 0, 7, ""},
      // integer parts of up to 51 digits at any number of decimals, printed
      // exactly; whole numbers beyond a 64-bit integer do not wrap
      {kLargestBelowTwoTo63, 0, Omit, "9223372036854774784"},
      {-kLargestBelowTwoTo63, 0, Round, "-9223372036854774784"},
      {kLargestBelowTwoTo63, 0, 9, "9223372036854774784"},
      {kTwoTo63, 0, Omit, "9223372036854775808"},
      {-kTwoTo63, 0, Omit, "-9223372036854775808"},
      {1e19, 0, Revalue, "10000000000000000000"},
      {1e30, 0, 9, "1000000000000000019884624838656"},
      {1e51, 0, Round, "999999999999999993220948674361627976461708441944064"},
      {kAbove1e51, 0, Omit, ""},
      {-kAbove1e51, 0, Revalue, ""},
      // with decimals: integer parts of up to 51 digits, printed exactly
      {1e30, 2, Omit, "1000000000000000019884624838656"},
      {1e51, 2, Omit, "999999999999999993220948674361627976461708441944064"},
      {-1e51, 2, Round, "-999999999999999993220948674361627976461708441944064"},
      {kAbove1e51, 2, Omit, ""},
      {1e300, 2, Omit, ""},
      {1e30, -1, Omit, "1000000000000000019884624838656"},
      {1e52, -1, Omit, ""},
      // a scale beyond the double's range leaves nothing to print
      {1.5, 400, Omit, ""},
      {1.5, std::numeric_limits<int32_t>::max(), Omit, ""},
      {1e300, 20, Omit, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " decimals " << c.decimals << " mode " << c.mode);
    // Trimming is on throughout, which is why 1e30 at two decimals is expected without ".00".
    EXPECT_EQ(FormatAmount(c.x, c.decimals, c.mode, true), c.expected);
  }
}

TEST(AddThousandsSeparators, GroupsTheIntegerPart)
{
  struct Case { QString text; QString expected; };
  // The input is handled as text, so a 20-digit number too large for a signed 64-bit integer is
  // grouped too. In "-123" the sign must not count as a digit, or the result would be "-,123".
  const Case cases[] = {
      {"", ""},
      {"0", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"1234567.5", "1,234,567.5"},
      {"-1234", "-1,234"},
      {"-123", "-123"},          // never a comma straight after the sign
      {"-123456", "-123,456"},
      {"0.12345", "0.12345"},    // decimals are never grouped
      {"1234.5678", "1,234.5678"},
      {"1234.5.6", "1,234.5.6"}, // cut at the first point
      {".5", ".5"},
      {"12345678901234567890", "12,345,678,901,234,567,890"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(AddThousandsSeparators(c.text), c.expected);
  }
}

// The width check after the table allows 71 characters: 1 for the sign, 51 digits, 16 separators,
// and 3 more for a point and two decimals.
TEST(DisplayText, RoundsTrimsAndGroups)
{
  struct Case { Amount x; RoundingRule rule; QString expected; };
  // A rule lists its decimals first, then its mode: {1, Round} takes 1234567.891 to 1234567.9 and
  // then groups it.
  const Case cases[] = {
      {std::nullopt, {}, ""},
      {3600.0, {}, "3,600"},
      {1234567.891, {1, Round}, "1,234,567.9"},
      {-1234.5, {0, Omit}, "-1,234"},
      {1234.5, {2, Omit}, "1,234.5"},
      {1234.0, {2, Round}, "1,234"},
      {0.5, {0, Round}, "1"},
      {-0.001, {2, Omit}, "-0"},
      {kLargestBelowTwoTo63, {}, "9,223,372,036,854,774,784"},
      {kTwoTo63, {}, "9,223,372,036,854,775,808"},
      {kAbove1e51, {}, ""},
      {kInf, {2, Round}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.x ? *c.x : -999.0));
    EXPECT_EQ(DisplayText(c.x, c.rule), c.expected);
  }
  // The widest text at two decimals: sign, 51 digits and 16 separators.
  EXPECT_LE(DisplayText(-1e51, {2, Omit}).size(), 71);
}

TEST(StoredText, TruncatesToTwoDecimalsWithoutSeparators)
{
  struct Case { Amount x; QString expected; };
  // Digits past the second decimal are cut toward zero, so 1.239 gives 1.23 and -1.239 gives
  // -1.23. Sums that land just above a short decimal must lose that excess.
  const Case cases[] = {
      {std::nullopt, ""},
      {3600.0, "3600"},
      {1234.5, "1234.5"},
      {1.235, "1.23"},
      {1.239, "1.23"},
      {-1.239, "-1.23"},
      {0.29, "0.29"},
      {3 * 1.1, "3.3"},   // 3.3000000000000003
      {0.1 + 0.2, "0.3"}, // 0.30000000000000004
      {0.0, "0"},
      {kInf, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.x ? *c.x : -999.0));
    EXPECT_EQ(StoredText(c.x), c.expected);
  }
}

TEST(StoredText, EveryCentValueIsWrittenAsTyped)
{
  // Covers each hundredth from -3000.00 to 3000.00, since binary error strikes only certain values
  // and a few samples could miss them.
  for (int cents = -300000; cents <= 300000; ++cents) {
    // The expected text is built from integers alone, free of floating-point error. Padding to
    // three digits leaves one before the point: 5 becomes "005", then "0.05".
    const QString digits = QString::number(std::abs(cents)).rightJustified(3, u'0');
    QString expected = digits.left(digits.size() - 2) + u'.' + digits.right(2);
    // Zeros must go before the point: 1000 runs "10.00", "10.", "10". The point stops the loop, so
    // the zero of the 10 survives.
    while (expected.endsWith(u'0'))
      expected.chop(1);
    if (expected.endsWith(u'.'))
      expected.chop(1);
    if (cents < 0)
      expected.prepend(u'-');
    // Dividing a whole number by 100.0 gives the double nearest to the decimal, the same one that
    // reading the typed text would give.
    const QString actual = StoredText(cents / 100.0);
    if (actual != expected) {
      ADD_FAILURE() << "cents " << cents << ": " << actual.toStdString();
      // Stops at the first mismatch; a general fault would otherwise report hundreds of thousands
      // of lines.
      return;
    }
  }
}

TEST(MoneyBoxText, FramesTheDisplayText)
{
  // The frame is one backslash in front and a hyphen behind. An empty text gets no frame, so a
  // missing total leaves the box blank.
  EXPECT_EQ(MoneyBoxText("3,960"), "\\3,960-");
  EXPECT_EQ(MoneyBoxText("0"), "\\0-");
  EXPECT_EQ(MoneyBoxText(""), "");
}

TEST(NumberTexts, IgnoreTheUsersLocale)
{
  // The application takes the user's locale at start-up; a German one
  // writes and reads decimal commas through the C library.
  const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  const char* chosen = nullptr;
  // setlocale returns null and changes nothing when a locale is not installed; the first that
  // works stays active for the checks below.
  for (const char* name : commaLocales)
    if ((chosen = std::setlocale(LC_ALL, name)))
      break;
  if (!chosen)
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(ReadAmount("1,234.5"), 1234.5);
  EXPECT_EQ(StoredText(1234.5), "1234.5");
  EXPECT_EQ(DisplayText(1234567.891, {1, Round}), "1,234,567.9");
  // Plain rounding of 2.4999996 would give 2. The 3 expected here is what results when the value
  // is first written to six decimals, as 2.500000.
  EXPECT_EQ(FormatAmount(2.4999996, 0, Round, true), "3");
  EXPECT_EQ(FormatAmount(1e30, 0, Omit, true), "1000000000000000019884624838656");
  // The locale belongs to the whole process, so it is put back for tests that run afterwards. The
  // checks above are EXPECTs, so a failed one still reaches this line.
  std::setlocale(LC_ALL, "C");
}
