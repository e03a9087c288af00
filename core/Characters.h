#pragma once

#include <QChar>

namespace kestrix {

// The ASCII digits "0" to "9". Full-width digits are not among them: where
// they count, the text is folded to half-width first.
constexpr bool IsAsciiDigit(char16_t c)
{
  return c >= u'0' && c <= u'9';
}
inline bool IsAsciiDigit(QChar c)
{
  return IsAsciiDigit(c.unicode());
}

// The control characters below the space, and DEL, which Qt reports as the
// text of the Delete key. Typing filters let them through, so editing keys
// keep working in fields that accept only some characters.
constexpr bool IsControlChar(char16_t c)
{
  return c < 0x20 || c == 0x7F;
}
inline bool IsControlChar(QChar c)
{
  return IsControlChar(c.unicode());
}

} // namespace kestrix
