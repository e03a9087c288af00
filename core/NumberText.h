#pragma once

#include "core/Amount.h"

#include <QString>

#include <cstdint>

namespace kestrix {

// The most digits the integer part of a written figure has, whatever the
// number of decimals, so a stored amount can always be shown and summed.
// Beyond it, as for a value too large, every form is the empty text: an
// amount that cannot be written is never written wrongly.
inline constexpr int kMaxWrittenIntegerDigits = 51;

// x rounded under (decimals, mode) and printed without separators. Zero
// decimals prints a whole number; negative decimals round to a whole number
// and print six decimals. With trim (and decimals other than zero) trailing
// zeros and then a bare trailing point are removed. No value, values whose
// integer part has more than kMaxWrittenIntegerDigits digits, values too
// large, and more than kMaxDecimals decimals give the empty text. Every
// figure is written exactly from the decimal value.
QString FormatAmount(const ExactAmount& x, int32_t decimals, int32_t mode, bool trim);
// The same for a double, taken at its exact binary value; infinities and
// NaN give the empty text.
QString FormatAmount(Amount x, int32_t decimals, int32_t mode, bool trim);

// Inserts a "," between groups of three digits of the integer part; the part
// from the first "." on is kept as it is.
QString AddThousandsSeparators(const QString& text);

// The form the user sees: rounded under rule, trimmed, with separators.
QString DisplayText(const ExactAmount& x, const RoundingRule& rule);
QString DisplayText(Amount x, const RoundingRule& rule);

// The form the item grid keeps and the history saves: truncated to two
// decimals, trimmed, no separators.
QString StoredText(const ExactAmount& x);
QString StoredText(Amount x);

// The charged-amount box form: "\" + displayText + "-", or empty for empty.
QString MoneyBoxText(const QString& displayText);

} // namespace kestrix
