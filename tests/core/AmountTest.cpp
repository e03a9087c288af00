#include "core/Amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

using namespace kestrix;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Same value, including the sign of zero and NaN.
::testing::AssertionResult SameDouble(double expected, double actual)
{
  if (std::isnan(expected) && std::isnan(actual))
    return ::testing::AssertionSuccess();
  if (expected == actual && std::signbit(expected) == std::signbit(actual))
    return ::testing::AssertionSuccess();
  char buf[128];
  std::snprintf(buf, sizeof buf, "expected %.17g, got %.17g", expected, actual);
  return ::testing::AssertionFailure() << buf;
}

} // namespace

TEST(ReadAmount, ReadsTheLeadingDecimalNumber)
{
  struct Case { QString text; Amount expected; };
  const Case cases[] = {
      // empty and over-long texts have no value; up to 129 characters do
      {"", std::nullopt},
      {QString(129, u'1'), 1.1111111111111111e128},
      {QString(130, u'1'), std::nullopt},
      {QString(127, u',') + "12", 12},       // commas count towards the length…
      {QString(128, u',') + "12", std::nullopt},
      // …and are then ignored wherever they are
      {"1,200", 1200},
      {"1,2,0,0.5", 1200.5},
      {"1,234.567", 1234.567},
      {",", 0},
      {",,-,5", -5},
      // the number ends where the text stops being one
      {"12円", 12},
      {"1.2.3", 1.2},
      {"12 34", 12},
      {"1_000", 1},
      // leading white space, sign, point forms
      {" \t\n\v\f\r42", 42},
      {"+5", 5},
      {"-5", -5},
      {"- 5", 0},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"00012", 12},
      // exponents only when digits follow
      {"1e3", 1000},
      {"1E3", 1000},
      {"1.5e+2x", 150},
      {"1e-2", 0.01},
      {"2e", 2},
      {"2e+", 2},
      {"2e-x", 2},
      {"0.1e1", 1},
      {".e1", 0},
      // not a number: 0
      {"abc", 0},
      {".", 0},
      {"-", 0},
      {"e5", 0},
      {"\u300012", 0},     // ideographic space: folded to half-width before reading
      {"１２", 0},          // full-width digits: likewise
      // only decimal notation: no hexadecimal, infinity or NaN spellings
      {"0x1A", 0},
      {"0X10", 0},
      {"0x1p3", 0},
      {"inf", 0},
      {"-inf", 0},
      {"INFINITY", 0},
      {"nan", 0},
      {"NAN(123)", 0},
      // the exact marker value still reads exactly
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      // out of the double's range: overflow is infinite, underflow zero
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1" + QString(60, u'0') + "e300", kInf},
      {"1e99999999999999999999", kInf},
      {"0.000001e-400", 0},
      {"1e-99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const Amount actual = ReadAmount(c.text);
    ASSERT_EQ(actual.has_value(), c.expected.has_value());
    if (c.expected) {
      EXPECT_TRUE(SameDouble(*c.expected, *actual));
    }
  }
}

TEST(ReadAmount, KeepsTheSignOfZero)
{
  EXPECT_TRUE(SameDouble(-0.0, *ReadAmount("-0")));
  EXPECT_TRUE(SameDouble(-0.0, *ReadAmount("-0.0e5")));
  EXPECT_TRUE(SameDouble(-0.0, *ReadAmount("-1e-400")));
  EXPECT_TRUE(SameDouble(0.0, *ReadAmount("abc")));
  EXPECT_TRUE(SameDouble(0.0, *ReadAmount("-abc")));
}

TEST(ReadAmount, ReadsWhatPrintingWrote)
{
  // Every value the page writes must read back exactly.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-12, 15);
  for (int i = 0; i < 20000; ++i) {
    const double x = std::copysign(std::pow(10.0, magnitude(random)), double(i % 2) - 0.5);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    SCOPED_TRACE(buf);
    ASSERT_TRUE(SameDouble(x, *ReadAmount(QString::fromLatin1(buf))));
  }
}

TEST(RoundToInteger, DecidesOnTheSixDecimalText)
{
  struct Case { double x; int32_t mode; double expected; };
  const Case cases[] = {
      // Revalue: up for positive values, toward zero for negative ones
      {2.3, Revalue, 3},
      {2.0, Revalue, 2},
      {0.0, Revalue, 0},
      {2.0000006, Revalue, 3},
      {-2.3, Revalue, -2},
      {-2.7, Revalue, -2},
      {-0.3, Revalue, -0.0},
      {-2.9999996, Revalue, -3},   // prints as -3.000000
      // representation error above a whole number is absorbed
      {1.1 * 100, Revalue, 110},   // 110.00000000000001
      {2.0000004, Revalue, 2},
      {1e-7, Revalue, 0},
      // Omit: the integer part of the text
      {2.9, Omit, 2},
      {2.9999994, Omit, 2},
      {2.9999996, Omit, 3},        // prints as 3.000000
      {0.29 * 100, Omit, 29},      // 28.999999999999996
      {-1234.5, Omit, -1234},
      {-0.3, Omit, -0.0},
      {-2.9999996, Omit, -3},
      // Round: half up, mirrored for negative values
      {2.5, Round, 3},
      {2.4, Round, 2},
      {2.4999994, Round, 2},
      {2.4999996, Round, 3},       // prints as 2.500000
      {2.9999996, Round, 3},
      {0.5, Round, 1},
      {-2.3, Round, -2},
      {-2.5, Round, -3},
      {-2.7, Round, -3},
      {-2.4999996, Round, -3},
      {-2.9999996, Round, -3},
      {-0.5, Round, -1},
      {-0.4, Round, -0.0},
      // any other mode leaves the value alone
      {2.7, 3, 2.7},
      {-2.7, -1, -2.7},
      {2.5, 0x7fffffff, 2.5},
      // large values are whole already
      {4503599627370497.0, Revalue, 4503599627370497.0},
      {-9007199254740993.0, Round, -9007199254740993.0},
      {1e300, Omit, 1e300},
      {4503599627370495.5, Round, 4503599627370496.0},
      {4503599627370495.5, Omit, 4503599627370495.0},
      // not finite: unchanged
      {kInf, Revalue, kInf},
      {-kInf, Round, -kInf},
      {kNaN, Omit, kNaN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " mode " << c.mode);
    EXPECT_TRUE(SameDouble(c.expected, RoundToInteger(c.x, c.mode)));
  }
}

namespace {

// The rounding decision taken on the printed text every time, as a
// reference for the arithmetic shortcut in RoundToInteger.
double RoundByPrintedText(double x, int32_t mode)
{
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.6f", x);
  const char* dot = std::strchr(buf, '.');
  const double whole = std::copysign(std::strtod(std::string(static_cast<const char*>(buf), dot).c_str(), nullptr), x);
  const bool fractionZero = std::strncmp(dot + 1, "000000", 6) == 0;
  const bool five = dot[1] >= '5';
  switch (mode) {
  case Omit: return whole;
  case Revalue: return x > 0 && !fractionZero ? whole + 1 : whole;
  default: return five ? whole + std::copysign(1.0, x) : whole;
  }
}

} // namespace

TEST(RoundToInteger, AgreesWithThePrintedTextNearEveryBoundary)
{
  // Values just around the points where the six-decimal text changes its
  // integer part or its first decimal, over many magnitudes.
  std::vector<double> values;
  for (double whole : {0.0, 1.0, 2.0, 99.0, 12345.0, 1e9 + 7, 4503599627370000.0}) {
    for (double offset : {0.0, 0.0000005, 0.4999995, 0.5, 0.5000005, 0.9999995, 0.99999949, 0.99999951}) {
      double x = whole + offset;
      for (int step = 0; step < 40; ++step)
        x = std::nextafter(x, 0.0);
      for (int step = 0; step < 80; ++step) {
        values.push_back(x);
        values.push_back(-x);
        x = std::nextafter(x, kInf);
      }
    }
  }
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int i = 0; i < 50000; ++i)
    values.push_back(any(random));
  for (const double x : values) {
    for (int32_t mode : {Revalue, Omit, Round}) {
      const double expected = RoundByPrintedText(x, mode);
      const double actual = RoundToInteger(x, mode);
      if (!SameDouble(expected, actual)) {
        ADD_FAILURE() << testing::Message() << std::hexfloat << x << " mode " << mode << ": "
                      << SameDouble(expected, actual).message();
        return;
      }
    }
  }
}

TEST(RoundToDecimals, ScalesByPowersOfTen)
{
  struct Case { double x; RoundingRule rule; double expected; };
  const Case cases[] = {
      {1.234, {2, Revalue}, 1.24},
      {1.234, {2, Omit}, 1.23},
      {1.234, {2, Round}, 1.23},
      {1.235, {2, Round}, 1.24},    // 123.50000000000001
      {0.125, {2, Round}, 0.13},
      {2.5, {0, Round}, 3},
      {2.5, {-3, Round}, 3},        // no decimals for zero or fewer
      {-2.5, {-1, Omit}, -2},
      {1.1, {2, Revalue}, 1.1},     // 110.00000000000001 is 110
      {1.15, {2, Omit}, 1.15},      // 114.99999999999999 is 115
      {-1.234, {2, Round}, -1.23},
      {-1.235, {2, Round}, -1.24},
      {1234567.891, {1, Round}, 1234567.9},
      {1.23456, {4, Omit}, 1.2345},
      {1.5, {22, Omit}, 1.5},
      {1.5, {2, 9}, 1.5},           // other modes keep the scaled value
      // decimals too many for a double: the scale overflows and no text follows
      {1.5, {400, Omit}, kNaN},
      {1e300, {20, Omit}, kInf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " decimals " << c.rule.NumberOfDecimal << " mode "
                                    << c.rule.RoundType);
    EXPECT_TRUE(SameDouble(c.expected, RoundToDecimals(c.x, c.rule)));
  }
}

TEST(RoundToDecimals, EveryCentValueSurvivesEveryMode)
{
  // A value that already has two decimals must come back unchanged: the
  // binary representation of 0.29 or 1.1 must never cost or add a cent.
  for (int cents = -200000; cents <= 200000; ++cents) {
    const double x = cents / 100.0;
    for (int32_t mode : {Revalue, Omit, Round}) {
      const double rounded = RoundToDecimals(x, {2, mode});
      if (rounded != x) {
        ADD_FAILURE() << "cents " << cents << " mode " << mode << " gave " << rounded;
        return;
      }
    }
  }
}

TEST(RoundingRules, NumbersNameTheRulesInOrder)
{
  RoundingRules rules;
  EXPECT_EQ(rules.TaxRule, (RoundingRule{0, Omit}));
  for (int n = 1; n <= 5; ++n)
    rules.ByNumber(n) = {n, Round};
  EXPECT_EQ(rules.QuantityRule.NumberOfDecimal, 1);
  EXPECT_EQ(rules.UnitPriceRule.NumberOfDecimal, 2);
  EXPECT_EQ(rules.AmountRule.NumberOfDecimal, 3);
  EXPECT_EQ(rules.TaxRule.NumberOfDecimal, 4);
  EXPECT_EQ(rules.TotalRule.NumberOfDecimal, 5);
}
