#include "output/PdfFontCodes.h"

#include "print/TrueTypeFont.h"

#include <QList>

#include <vector>

namespace kestrix {

namespace {

constexpr char16_t kFirstPrivateUse = 0xE000;
constexpr char16_t kLastPrivateUse = 0xF8FF;

// A character with the variation selector that follows it, if any; further
// selectors after the first have no meaning and are dropped, as is one with
// no character before it.
std::vector<std::u32string> Clusters(QStringView text)
{
  std::vector<std::u32string> clusters;
  bool selected = false;
  for (uint character : text.toUcs4()) {
    if (IsVariationSelector(character)) {
      if (!clusters.empty() && !selected)
        clusters.back() += char32_t(character);
      selected = true;
      continue;
    }
    clusters.emplace_back(1, char32_t(character));
    selected = false;
  }
  return clusters;
}

bool HasOwnCode(const std::u32string& cluster)
{
  const char32_t c = cluster.front();
  return cluster.size() == 1 && c > 0 && c < 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

QByteArray Hex(char16_t code)
{
  return QByteArray::number(uint(code), 16).rightJustified(4, '0').toUpper();
}

} // namespace

PdfFontCodes::PdfFontCodes(const TrueTypeFont& font, bool backslashIsYen)
    : m_font(font), m_backslashIsYen(backslashIsYen)
{
}

void PdfFontCodes::Use(QStringView text)
{
  for (const std::u32string& cluster : Clusters(text))
    if (HasOwnCode(cluster))
      m_ownCodes.insert(char16_t(cluster.front()));
}

char16_t PdfFontCodes::CodeFor(const std::u32string& cluster)
{
  if (HasOwnCode(cluster)) {
    const char16_t code = char16_t(cluster.front());
    m_texts.emplace(code, cluster);
    return code;
  }
  if (const auto found = m_codes.find(cluster); found != m_codes.end())
    return found->second;
  while (m_nextPrivate >= kFirstPrivateUse && m_ownCodes.count(m_nextPrivate))
    --m_nextPrivate;
  // More than six thousand such characters in one font: the rest are not
  // drawn rather than drawn as others.
  if (m_nextPrivate < kFirstPrivateUse)
    return 0;
  const char16_t code = m_nextPrivate--;
  m_codes.emplace(cluster, code);
  m_texts.emplace(code, cluster);
  return code;
}

std::u16string PdfFontCodes::Codes(QStringView text)
{
  std::u16string codes;
  for (const std::u32string& cluster : Clusters(text))
    if (const char16_t code = CodeFor(cluster))
      codes += code;
  return codes;
}

std::map<char16_t, uint32_t> PdfFontCodes::GlyphsByCode() const
{
  std::map<char16_t, uint32_t> glyphs;
  for (const auto& [code, cluster] : m_texts) {
    const uint32_t glyph =
        cluster.size() > 1 ? m_font.GlyphIndex(cluster[0], cluster[1]) : m_font.GlyphIndex(cluster[0]);
    // A character the font lacks draws its missing-glyph shape, as on
    // screen, and still reads as itself.
    if (glyph != 0)
      glyphs.emplace(code, glyph);
  }
  return glyphs;
}

QByteArray PdfFontCodes::TextMap() const
{
  QByteArray map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<std::pair<char16_t, QByteArray>> entries;
  for (const auto& [code, cluster] : m_texts) {
    QByteArray text;
    if (code == u'\\' && m_backslashIsYen) {
      text = Hex(u'¥');
    } else {
      const QString characters = QString::fromUcs4(cluster.data(), qsizetype(cluster.size()));
      for (QChar unit : characters)
        text += Hex(unit.unicode());
    }
    entries.emplace_back(code, text);
  }
  // At most a hundred mappings to a block.
  for (size_t from = 0; from < entries.size(); from += 100) {
    const size_t to = std::min(entries.size(), from + 100);
    map += QByteArray::number(qulonglong(to - from)) + " beginbfchar\n";
    for (size_t i = from; i < to; ++i)
      map += '<' + Hex(entries[i].first) + "> <" + entries[i].second + ">\n";
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

} // namespace kestrix
