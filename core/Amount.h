#pragma once

#include "core/Decimal.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace kestrix {

// A quantity, price or sum as a double, or nothing at all (the empty text):
// the form in which a value travels as a plain number (the filtered edit).
using Amount = std::optional<double>;

// A quantity, price or sum as the page computes with it: an exact decimal
// number, or nothing at all (the empty text). Every step of the calculation
// chain, and every text form, works on this exact value.
using ExactAmount = std::optional<Decimal>;

// Where an amount must travel as a plain double (the filtered edit), "no
// value" is this marker: the smallest positive normal double.
inline constexpr double kNoAmountMarker = std::numeric_limits<double>::min();

// Texts longer than this are never read as a number.
inline constexpr int kMaxAmountTextLength = 129;

// How a value is brought to whole units. The stored setting may hold any
// value; values other than these three leave a value unchanged.
enum TEditRound : int32_t { Revalue = 0, Omit = 1, Round = 2 };

struct RoundingRule {
  int32_t NumberOfDecimal = 0;
  int32_t RoundType = Omit;  // may hold any value, see TEditRound

  friend bool operator==(const RoundingRule&, const RoundingRule&) = default;
};

// The five process-wide rules. Rule numbers 1 to 5 (the settings keys
// RATETYP01 … RATETYP05) name them in this order.
struct RoundingRules {
  RoundingRule QuantityRule;
  RoundingRule UnitPriceRule;
  RoundingRule AmountRule;   // amounts and the subtotal
  RoundingRule TaxRule;
  RoundingRule TotalRule;    // the total and the charged amount

  // ruleNumber 1 … 5; anything else is a programming error (asserted).
  RoundingRule& ByNumber(int ruleNumber);
  const RoundingRule& ByNumber(int ruleNumber) const;

  friend bool operator==(const RoundingRules&, const RoundingRules&) = default;
};

// Reads the leading decimal number of a text. Empty text and text longer than
// kMaxAmountTextLength give no value; commas are ignored; any other text that
// does not start with a decimal number reads as 0. Only plain decimal
// notation counts (no hexadecimal, "inf" or "nan"). A number too large for a
// double reads as an infinity, which no text form will show.
Amount ReadAmount(const QString& text);

// The same number read exactly, digit for digit, under the same rules: the
// same texts give no value, 0 or a number. A number whose integer part would
// need more than kMaxExactIntegerDigits digits is too large; one whose first
// digit lies beyond kMaxExactIntegerDigits decimals reads as zero (keeping
// its sign), as such numbers overflow and underflow a double.
ExactAmount ReadExactAmount(const QString& text);
inline constexpr int kMaxExactIntegerDigits = 400;

// Brings x to a whole number under mode (a TEditRound value). The decision is
// taken on x printed with six decimals, so a value within half a millionth
// of a whole number counts as that whole number. Values that are not finite,
// and any mode other than the three, leave x unchanged.
double RoundToInteger(double x, int32_t mode);

// Rounds x to rule.NumberOfDecimal places (none when zero or negative).
double RoundToDecimals(double x, const RoundingRule& rule);

// The same rules on an exact value: the six-decimal text is the exact value
// written with six decimals, rounded to nearest (ties to even, as printf
// writes an exactly held value), so 2.4999996 rounds up under Round and
// 2.9999996 truncates to 3 under Omit, whatever its size. The sign of a zero
// result is that of x. Too large stays too large.
Decimal RoundToInteger(const Decimal& x, int32_t mode);
// Scales by 10^d exactly, rounds and scales back. Decimals beyond
// kMaxDecimals are no rule the page can have: x is left as it is.
Decimal RoundToDecimals(const Decimal& x, const RoundingRule& rule);
inline constexpr int32_t kMaxDecimals = 308;

} // namespace kestrix
