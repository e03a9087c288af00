#pragma once

#include "core/Amount.h"

#include <QString>

#include <cstdint>

namespace kestrix {

// The largest magnitude a text is written for, after rounding: integer parts
// of at most 51 digits (the double nearest 1e51 lies just below 10^51),
// whatever the number of decimals, so a stored amount can always be shown
// and summed. Beyond it, as for infinities and NaN, every form is the empty
// text: an amount that cannot be written is never written wrongly.
inline constexpr double kMaxAmountMagnitude = 1e51;

// x rounded under (decimals, mode) and printed without separators. Zero
// decimals prints a whole number; negative decimals round to a whole number
// and print six decimals. With trim (and decimals other than zero) trailing
// zeros and then a bare trailing point are removed. No value, and values
// beyond kMaxAmountMagnitude or not finite, give the empty text.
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
