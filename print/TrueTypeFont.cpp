#include "print/TrueTypeFont.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kestrix {

namespace {

void PutU16(QByteArray& out, uint16_t value)
{
  out.append(char(value >> 8));
  out.append(char(value & 0xFF));
}

void PutU32(QByteArray& out, uint32_t value)
{
  PutU16(out, uint16_t(value >> 16));
  PutU16(out, uint16_t(value & 0xFFFF));
}

void SetU16(QByteArray& out, qsizetype at, uint16_t value)
{
  if (at + 2 > out.size())
    return;
  out[at] = char(value >> 8);
  out[at + 1] = char(value & 0xFF);
}

void SetU32(QByteArray& out, qsizetype at, uint32_t value)
{
  SetU16(out, at, uint16_t(value >> 16));
  SetU16(out, at + 2, uint16_t(value & 0xFFFF));
}

uint16_t GetU16(const QByteArray& data, qsizetype at)
{
  if (at < 0 || at + 2 > data.size())
    return 0;
  return uint16_t((uint8_t(data[at]) << 8) | uint8_t(data[at + 1]));
}

void PadToFourBytes(QByteArray& out)
{
  while (out.size() % 4 != 0)
    out.append('\0');
}

uint32_t CheckSum(const QByteArray& bytes)
{
  uint32_t sum = 0;
  for (qsizetype i = 0; i < bytes.size(); i += 4) {
    uint32_t word = 0;
    for (qsizetype k = 0; k < 4; ++k)
      word = (word << 8) | (i + k < bytes.size() ? uint8_t(bytes[i + k]) : 0u);
    sum += word;
  }
  return sum;
}

// Composite glyph flags.
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHaveScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHaveXYScale = 0x0040;
constexpr uint16_t kHaveTwoByTwo = 0x0080;

// Visits the component glyph indexes of a composite glyph; the callback may
// rewrite the index in place.
template <typename Visit>
void ForEachComponent(QByteArray& glyph, Visit visit)
{
  if (glyph.size() < 10 || int16_t(GetU16(glyph, 0)) >= 0)
    return;
  qsizetype at = 10;
  for (;;) {
    if (at + 4 > glyph.size())
      return;
    const uint16_t flags = GetU16(glyph, at);
    const uint16_t index = GetU16(glyph, at + 2);
    const uint16_t replaced = visit(index);
    SetU16(glyph, at + 2, replaced);
    at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
    if (flags & kHaveScale)
      at += 2;
    else if (flags & kHaveXYScale)
      at += 4;
    else if (flags & kHaveTwoByTwo)
      at += 8;
    if (!(flags & kMoreComponents))
      return;
  }
}

} // namespace

TrueTypeFont::TrueTypeFont() = default;

TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const QString& path, const QString& family)
{
  // Mapped rather than read: a page touches a few hundred kilobytes of a
  // font file many megabytes long. Font packages replace files rather than
  // rewrite them, so the mapping stays valid.
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly) || file->size() <= 0)
    return nullptr;
  const uchar* mapped = file->map(0, file->size());
  const QByteArray data = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file->size())
                                 : file->readAll();
  std::unique_ptr<TrueTypeFont> font = FromData(data, family);
  if (font) {
    font->m_path = path;
    font->m_file = std::move(file);
  }
  return font;
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromData(const QByteArray& data, const QString& family)
{
  std::unique_ptr<TrueTypeFont> font(new TrueTypeFont);
  font->m_data = data;
  font->m_family = family;
  if (!font->Parse())
    return nullptr;
  return font;
}

uint16_t TrueTypeFont::U16(uint32_t offset) const
{
  return GetU16(m_data, qsizetype(offset));
}

uint32_t TrueTypeFont::U32(uint32_t offset) const
{
  return (uint32_t(U16(offset)) << 16) | U16(offset + 2);
}

TrueTypeFont::Table TrueTypeFont::Find(const char* tag) const
{
  const uint16_t count = U16(4);
  for (uint16_t i = 0; i < count; ++i) {
    const uint32_t entry = 12 + 16u * i;
    if (qsizetype(entry) + 16 > m_data.size())
      break;
    if (std::memcmp(m_data.constData() + entry, tag, 4) != 0)
      continue;
    const Table table{U32(entry + 8), U32(entry + 12)};
    if (uint64_t(table.offset) + table.length > uint64_t(m_data.size()))
      return {};
    return table;
  }
  return {};
}

bool TrueTypeFont::Parse()
{
  const uint32_t version = U32(0);
  if (version != 0x00010000 && version != 0x74727565)  // 'true'
    return false;
  const Table head = Find("head");
  const Table hhea = Find("hhea");
  const Table maxp = Find("maxp");
  const Table hmtx = Find("hmtx");
  const Table loca = Find("loca");
  const Table glyf = Find("glyf");
  const Table cmap = Find("cmap");
  if (head.length < 54 || hhea.length < 36 || maxp.length < 6 || !hmtx.length || !loca.length ||
      !glyf.length || cmap.length < 4)
    return false;

  m_hmtx = hmtx.offset;
  m_loca = loca.offset;
  m_unitsPerEm = U16(head.offset + 18);
  m_longOffsets = U16(head.offset + 50) != 0;
  m_ascender = int16_t(U16(hhea.offset + 4));
  m_descender = int16_t(U16(hhea.offset + 6));
  m_metricCount = U16(hhea.offset + 34);
  m_glyphCount = U16(maxp.offset + 4);
  if (m_unitsPerEm == 0 || m_glyphCount == 0 || m_metricCount == 0 || m_metricCount > m_glyphCount)
    return false;
  if (hmtx.length < 4u * m_metricCount + 2u * (m_glyphCount - m_metricCount))
    return false;
  if (loca.length < (m_longOffsets ? 4u : 2u) * (m_glyphCount + 1u))
    return false;

  const uint16_t subtables = U16(cmap.offset + 2);
  for (uint16_t i = 0; i < subtables; ++i) {
    const uint32_t record = cmap.offset + 4 + 8u * i;
    const uint16_t platform = U16(record);
    const uint16_t encoding = U16(record + 2);
    const uint32_t at = cmap.offset + U32(record + 4);
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (!unicode)
      continue;
    const uint16_t format = U16(at);
    if (format == 4 && !m_cmapFormat4)
      m_cmapFormat4 = at;
    else if (format == 12 && !m_cmapFormat12)
      m_cmapFormat12 = at;
  }
  return m_cmapFormat4 || m_cmapFormat12;
}

uint16_t TrueTypeFont::GlyphFromFormat4(char32_t character) const
{
  if (character > 0xFFFF)
    return 0;
  const uint32_t at = m_cmapFormat4;
  const uint32_t segments = U16(at + 6) / 2u;
  const uint32_t ends = at + 14;
  const uint32_t starts = ends + 2 * segments + 2;
  const uint32_t deltas = starts + 2 * segments;
  const uint32_t rangeOffsets = deltas + 2 * segments;
  // The first segment whose end is at or after the character.
  uint32_t low = 0;
  uint32_t high = segments;
  while (low < high) {
    const uint32_t mid = (low + high) / 2;
    if (U16(ends + 2 * mid) < character)
      low = mid + 1;
    else
      high = mid;
  }
  if (low >= segments)
    return 0;
  const uint16_t start = U16(starts + 2 * low);
  if (character < start)
    return 0;
  const uint16_t delta = U16(deltas + 2 * low);
  const uint32_t rangeOffsetAt = rangeOffsets + 2 * low;
  const uint16_t rangeOffset = U16(rangeOffsetAt);
  if (rangeOffset == 0)
    return uint16_t(character + delta);
  const uint16_t glyph = U16(rangeOffsetAt + rangeOffset + 2 * (character - start));
  return glyph == 0 ? 0 : uint16_t(glyph + delta);
}

uint16_t TrueTypeFont::GlyphFromFormat12(char32_t character) const
{
  const uint32_t at = m_cmapFormat12;
  const uint32_t groups = U32(at + 12);
  uint32_t low = 0;
  uint32_t high = groups;
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    const uint32_t group = at + 16 + 12 * mid;
    if (U32(group + 4) < character)
      low = mid + 1;
    else
      high = mid;
  }
  if (low >= groups)
    return 0;
  const uint32_t group = at + 16 + 12 * low;
  const uint32_t start = U32(group);
  if (character < start)
    return 0;
  const uint32_t glyph = U32(group + 8) + (character - start);
  return glyph > 0xFFFF ? 0 : uint16_t(glyph);
}

uint16_t TrueTypeFont::GlyphIndex(char32_t character) const
{
  const uint16_t glyph = m_cmapFormat12 ? GlyphFromFormat12(character) : GlyphFromFormat4(character);
  return glyph < m_glyphCount ? glyph : 0;
}

uint16_t TrueTypeFont::AdvanceUnits(uint16_t glyph) const
{
  return U16(m_hmtx + 4u * std::min<uint32_t>(glyph, m_metricCount - 1u));
}

int16_t TrueTypeFont::LeftSideBearing(uint16_t glyph) const
{
  if (glyph < m_metricCount)
    return int16_t(U16(m_hmtx + 4u * glyph + 2));
  return int16_t(U16(m_hmtx + 4u * m_metricCount + 2u * (glyph - m_metricCount)));
}

uint32_t TrueTypeFont::GlyphOffset(uint16_t glyph) const
{
  return m_longOffsets ? U32(m_loca + 4u * glyph) : 2u * U16(m_loca + 2u * glyph);
}

double TrueTypeFont::Advance(char32_t character) const
{
  return double(AdvanceUnits(GlyphIndex(character))) / m_unitsPerEm;
}

double TrueTypeFont::Width(QStringView text) const
{
  uint64_t units = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t character = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      character = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    units += AdvanceUnits(GlyphIndex(character));
  }
  return double(units) / m_unitsPerEm;
}

QByteArray TrueTypeFont::Subset(const std::set<char32_t>& characters) const
{
  // Glyphs to keep: the missing-glyph shape, every character's glyph and the
  // parts composite glyphs are built from.
  std::vector<char> keep(m_glyphCount, 0);
  std::vector<uint16_t> pending{0};
  std::vector<std::pair<char32_t, uint16_t>> mapped;
  for (char32_t character : characters) {
    if (character > 0xFFFF)
      continue;
    if (const uint16_t glyph = GlyphIndex(character)) {
      mapped.emplace_back(character, glyph);
      pending.push_back(glyph);
    }
  }
  const Table glyfTable = Find("glyf");
  auto glyphBytes = [&](uint16_t glyph) {
    const uint32_t start = GlyphOffset(glyph);
    const uint32_t end = GlyphOffset(uint16_t(glyph + 1));
    if (end <= start || end > glyfTable.length)
      return QByteArray();
    return m_data.mid(glyfTable.offset + start, end - start);
  };
  while (!pending.empty()) {
    const uint16_t glyph = pending.back();
    pending.pop_back();
    if (glyph >= m_glyphCount || keep[glyph])
      continue;
    keep[glyph] = 1;
    QByteArray bytes = glyphBytes(glyph);
    ForEachComponent(bytes, [&](uint16_t part) {
      pending.push_back(part);
      return part;
    });
  }

  std::vector<uint16_t> oldIndex;
  std::vector<uint16_t> newIndex(m_glyphCount, 0);
  for (uint32_t glyph = 0; glyph < m_glyphCount; ++glyph)
    if (keep[glyph]) {
      newIndex[glyph] = uint16_t(oldIndex.size());
      oldIndex.push_back(uint16_t(glyph));
    }
  const uint16_t count = uint16_t(oldIndex.size());

  QByteArray glyf;
  QByteArray loca;
  QByteArray hmtx;
  for (uint16_t glyph : oldIndex) {
    PutU32(loca, uint32_t(glyf.size()));
    QByteArray bytes = glyphBytes(glyph);
    ForEachComponent(bytes, [&](uint16_t part) { return part < m_glyphCount ? newIndex[part] : 0; });
    glyf.append(bytes);
    PadToFourBytes(glyf);
    PutU16(hmtx, AdvanceUnits(glyph));
    PutU16(hmtx, uint16_t(LeftSideBearing(glyph)));
  }
  PutU32(loca, uint32_t(glyf.size()));

  // Character map: one format 4 table, runs of consecutive characters with
  // consecutive glyphs sharing a segment.
  std::sort(mapped.begin(), mapped.end());
  struct Segment {
    uint16_t start, end, delta;
  };
  std::vector<Segment> segments;
  for (const auto& [character, glyph] : mapped) {
    const uint16_t code = uint16_t(character);
    const uint16_t target = newIndex[glyph];
    if (!segments.empty() && segments.back().end + 1 == code &&
        uint16_t(segments.back().end + segments.back().delta + 1) == target) {
      segments.back().end = code;
      continue;
    }
    segments.push_back({code, code, uint16_t(target - code)});
  }
  if (segments.empty() || segments.back().end != 0xFFFF)
    segments.push_back({0xFFFF, 0xFFFF, 1});
  const uint16_t segCount = uint16_t(segments.size());
  uint16_t searchRange = 2;
  uint16_t entrySelector = 0;
  while (searchRange * 2 <= segCount * 2) {
    searchRange *= 2;
    ++entrySelector;
  }
  QByteArray cmap;
  PutU16(cmap, 0);   // version
  PutU16(cmap, 1);   // one subtable
  PutU16(cmap, 3);   // Windows
  PutU16(cmap, 1);   // Unicode BMP
  PutU32(cmap, 12);
  PutU16(cmap, 4);
  PutU16(cmap, uint16_t(16 + 8 * segCount));
  PutU16(cmap, 0);   // language
  PutU16(cmap, uint16_t(2 * segCount));
  PutU16(cmap, searchRange);
  PutU16(cmap, entrySelector);
  PutU16(cmap, uint16_t(2 * segCount - searchRange));
  for (const Segment& s : segments)
    PutU16(cmap, s.end);
  PutU16(cmap, 0);
  for (const Segment& s : segments)
    PutU16(cmap, s.start);
  for (const Segment& s : segments)
    PutU16(cmap, s.delta);
  for (size_t i = 0; i < segments.size(); ++i)
    PutU16(cmap, 0);

  auto copy = [&](const char* tag) {
    const Table table = Find(tag);
    return m_data.mid(table.offset, table.length);
  };
  QByteArray head = copy("head");
  SetU32(head, 8, 0);       // checksum adjustment, set below
  SetU16(head, 50, 1);      // long glyph offsets
  QByteArray hhea = copy("hhea");
  SetU16(hhea, 34, count);
  QByteArray maxp = copy("maxp");
  SetU16(maxp, 4, count);
  // Glyph names are not needed: a version 3 table has none.
  QByteArray post = copy("post").left(32);
  post.resize(32, '\0');
  SetU32(post, 0, 0x00030000);

  std::vector<std::pair<QByteArray, QByteArray>> tables{
      {"OS/2", copy("OS/2")}, {"cmap", cmap}, {"cvt ", copy("cvt ")}, {"fpgm", copy("fpgm")},
      {"glyf", glyf},         {"head", head}, {"hhea", hhea},         {"hmtx", hmtx},
      {"loca", loca},         {"maxp", maxp}, {"name", copy("name")}, {"post", post},
      {"prep", copy("prep")}};
  std::sort(tables.begin(), tables.end());

  const uint16_t tableCount = uint16_t(tables.size());
  uint16_t tableRange = 1;
  uint16_t tableSelector = 0;
  while (tableRange * 2 <= tableCount) {
    tableRange *= 2;
    ++tableSelector;
  }
  QByteArray font;
  PutU32(font, 0x00010000);
  PutU16(font, tableCount);
  PutU16(font, uint16_t(tableRange * 16));
  PutU16(font, tableSelector);
  PutU16(font, uint16_t(tableCount * 16 - tableRange * 16));
  uint32_t offset = 12 + 16u * tableCount;
  qsizetype headAt = 0;
  for (const auto& [tag, bytes] : tables) {
    font.append(tag);
    PutU32(font, CheckSum(bytes));
    PutU32(font, offset);
    PutU32(font, uint32_t(bytes.size()));
    if (tag == "head")
      headAt = offset;
    offset += uint32_t((bytes.size() + 3) / 4 * 4);
  }
  for (const auto& [tag, bytes] : tables) {
    font.append(bytes);
    PadToFourBytes(font);
  }
  SetU32(font, headAt + 8, 0xB1B0AFBAu - CheckSum(font));
  return font;
}

} // namespace kestrix
