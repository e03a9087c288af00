#pragma once

#include "core/Amount.h"

#include <QString>

#include <cstdint>

namespace kestrix {

// Values at or beyond these magnitudes have no text: every form gives the
// empty text for them, as for infinities and NaN. Whole numbers pass through a
// signed 64-bit integer; other texts are kept to integer parts of at most 51
// digits.
inline constexpr double kMaxWholeAmount = 9223372036854775808.0;  // 2^63
inline constexpr double kMaxDecimalAmount = 1e51;

// x rounded under (decimals, mode) and printed without separators. Zero
// decimals prints a whole number; negative decimals round to a whole number
// and print six decimals. With trim (and decimals other than zero) trailing
// zeros and then a bare trailing point are removed. No value, and values
// beyond the limits above, give the empty text.
QString FormatAmount(Amount x, int32_t decimals, int32_t mode, bool trim);

// Inserts a "," between groups of three digits of the integer part; the part
// from the first "." on is kept as it is.
QString AddThousandsSeparators(const QString& text);

// The form the user sees: rounded under rule, trimmed, with separators.
QString DisplayText(Amount x, const RoundingRule& rule);

// The form the item grid keeps and the history saves: truncated to two
// decimals, trimmed, no separators.
QString StoredText(Amount x);

// The charged-amount box form: "\" + displayText + "-", or empty for empty.
QString MoneyBoxText(const QString& displayText);

} // namespace kestrix
