#pragma once

#include <QChar>
#include <QStringView>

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

// Whether a text holds a line break, LF or CR: what a name kept on one line
// of a file or in one key of the registry may not contain.
inline bool HasLineBreak(QStringView text)
{
  return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace kestrix
