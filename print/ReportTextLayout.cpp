/*
 * Breaks text into lines and places them in a box, using the font's advances. Breaking works in
 * multiples of the font size, and the results are scaled back to the box's units when each line is
 * placed. Each paragraph is filled greedily, going back to the last allowed break when a visible
 * character overflows.
 */
#include "print/ReportTextLayout.h"

#include "print/TrueTypeFont.h"

#include <QList>
#include <QStringList>

#include <string_view>

namespace kestrix {

namespace {

// Characters that may not begin a line: closing brackets and punctuation,
// small kana, the long-vowel mark and iteration marks.
constexpr char16_t kNoLineStart[] =
    u"、。，．・：；？！゛゜ー‐－～）］｝〕〉》」』】’”ゝゞヽヾ々"
    u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
    u",.:;?!)]}･ｰｧｨｩｪｫｯｬｭｮ｡､｣";
// Characters that may not end a line: opening brackets.
constexpr char16_t kNoLineEnd[] = u"（［｛〔〈《「『【‘“([{｢";

bool IsOneOf(char32_t c, std::u16string_view set)
{
  // The range is tested before narrowing, since U+13001 would otherwise be cut to U+3001 and match
  // a listed comma.
  return c <= 0xFFFF && set.find(char16_t(c)) != std::u16string_view::npos;
}

bool IsSpace(char32_t c)
{
  return c == U' ' || c == U'\t';
}

// Japanese and other wide characters can be broken between; narrow ones
// (Latin letters, digits, signs) hold together as words.
bool IsBreakable(char32_t c)
{
  return c >= 0x2E80 || (c >= 0x1100 && c <= 0x11FF);
}

// Needs i of at least 1, as it looks at the character before. A space may not start a line, so a
// run of spaces stays with the line it follows.
bool CanStartLineAt(const std::vector<char32_t>& text, size_t i)
{
  const char32_t before = text[i - 1];
  const char32_t here = text[i];
  // A variation selector belongs to the character before it.
  if (IsVariationSelector(here))
    return false;
  if (IsSpace(here) || IsOneOf(here, kNoLineStart) || IsOneOf(before, kNoLineEnd))
    return false;
  return IsSpace(before) || IsBreakable(before) || IsBreakable(here);
}

QString Join(const std::vector<char32_t>& text, size_t from, size_t to)
{
  while (to > from && IsSpace(text[to - 1]))
    --to;
  return QString::fromUcs4(text.data() + from, qsizetype(to - from));
}

std::vector<QString> BreakLines(const QString& text, double width, const TrueTypeFont& font)
{
  std::vector<QString> lines;
  QString normalized = text;
  normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    const QList<uint> ucs4 = paragraph.toUcs4();
    const std::vector<char32_t> chars(ucs4.begin(), ucs4.end());
    if (chars.empty()) {
      lines.emplace_back();
      continue;
    }
    size_t start = 0;
    while (start < chars.size()) {
      double used = 0;
      size_t lastBreak = 0;
      size_t end = chars.size();
      for (size_t i = start; i < chars.size(); ++i) {
        // The break is noted before the width is tested, so the overflowing character may itself
        // start the next line. With room for three full-width characters, four kanji split 3 + 1;
        // if the fourth is a full stop, they split 2 + 2.
        if (i > start && CanStartLineAt(chars, i))
          lastBreak = i;
        used += font.Advance(chars[i]);
        // Spaces hang past the edge; only visible characters overflow.
        if (!IsSpace(chars[i]) && used > width * (1 + 1e-9) && i > start) {
          end = lastBreak > start ? lastBreak : i;
          break;
        }
      }
      lines.push_back(Join(chars, start, end));
      start = end;
    }
  }
  return lines;
}

} // namespace

std::vector<ReportTextLine> LayOutReportText(const QString& text, const QRectF& box,
                                             double fontSize, ReportTextBox kind,
                                             ReportAlignment alignment, const TrueTypeFont& font)
{
  std::vector<ReportTextLine> laid;
  if (text.isEmpty() || fontSize <= 0)
    return laid;
  double top = box.top();
  double room = box.height();
  // A font of 13 in a box of 20 starts 3.5 down with room for 13, so a second line, needing 26, is
  // dropped.
  if (kind == ReportTextBox::Label && fontSize < box.height()) {
    top += (box.height() - fontSize) * 0.5;
    room = fontSize;
  }
  const std::vector<QString> lines = BreakLines(text, box.width() / fontSize, font);
  for (size_t k = 0; k < lines.size(); ++k) {
    // A memo 40 high with a font of 13 keeps three lines (39), not four (52).
    if (k > 0 && double(k + 1) * fontSize > room * (1 + 1e-9))
      break;
    ReportTextLine line;
    line.text = lines[k];
    // Measured after trailing spaces were trimmed, so they do not shift right-aligned or centred
    // text.
    line.width = font.Width(line.text) * fontSize;
    line.baseline = top + double(k) * fontSize + font.Ascent() * fontSize;
    switch (alignment) {
    case ReportAlignment::Right: line.left = box.right() - line.width; break;
    case ReportAlignment::Center: line.left = box.left() + (box.width() - line.width) * 0.5; break;
    default: line.left = box.left(); break;
    }
    laid.push_back(std::move(line));
  }
  return laid;
}

} // namespace kestrix
