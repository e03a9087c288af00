#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace kestrix {

class TrueTypeFont;

// The 16-bit codes a PDF draws one embedded font's text with, and the text
// each code stands for. The PDF library reaches a glyph only through a code
// of the embedded font's format-4 character map, so a character of the
// Basic Multilingual Plane is drawn with its own value, while a character
// beyond it, or one followed by a variation selector, is given a code from
// the private use area that no text of the document uses; the text map
// takes that code back to the characters, so copying and searching find
// them.
class PdfFontCodes {
public:
  // In the Japanese design faces (the JIS Roman set) the backslash is the
  // yen sign, and the fonts standing for them draw it so: the text map then
  // reads it as U+00A5.
  PdfFontCodes(const TrueTypeFont& font, bool backslashIsYen);

  // Every text first, so that no code given out is one the texts use.
  void Use(QStringView text);
  // The codes that draw a text; a variation selector with nothing before it
  // draws nothing.
  std::u16string Codes(QStringView text);

  // What the embedded subset's character map holds: each code's glyph in
  // the font.
  std::map<char16_t, uint32_t> GlyphsByCode() const;
  // The PDF's text map (a ToUnicode CMap) for every code given out.
  QByteArray TextMap() const;

private:
  char16_t CodeFor(const std::u32string& cluster);

  const TrueTypeFont& m_font;
  const bool m_backslashIsYen;
  std::set<char16_t> m_ownCodes;  // characters drawn with their own value
  char16_t m_nextPrivate = 0xF8FF;
  std::map<std::u32string, char16_t> m_codes;
  std::map<char16_t, std::u32string> m_texts;
};

} // namespace kestrix
