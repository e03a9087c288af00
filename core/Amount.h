#pragma once

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace kestrix {

// A quantity, price or sum as the page holds it: a double, or nothing at all
// (the empty text).
using Amount = std::optional<double>;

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

// Brings x to a whole number under mode (a TEditRound value). The decision is
// taken on x printed with six decimals, so a value within half a millionth
// of a whole number counts as that whole number. Values that are not finite,
// and any mode other than the three, leave x unchanged.
double RoundToInteger(double x, int32_t mode);

// Rounds x to rule.NumberOfDecimal places (none when zero or negative).
double RoundToDecimals(double x, const RoundingRule& rule);

} // namespace kestrix
