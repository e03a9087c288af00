#include "print/TrueTypeFont.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QFile>
#include <QtEndian>

#include <atomic>
#include <mutex>
#include <vector>

namespace kestrix {

namespace {

struct BlobDeleter {
  void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
  void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct FontDeleter {
  void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct SubsetInputDeleter {
  void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
struct SubsetPlanDeleter {
  void operator()(hb_subset_plan_t* plan) const { hb_subset_plan_destroy(plan); }
};
using Blob = std::unique_ptr<hb_blob_t, BlobDeleter>;
using Face = std::unique_ptr<hb_face_t, FaceDeleter>;
using Font = std::unique_ptr<hb_font_t, FontDeleter>;

unsigned TableLength(hb_face_t* face, const char* tag)
{
  const Blob table(hb_face_reference_table(face, hb_tag_from_string(tag, 4)));
  return hb_blob_get_length(table.get());
}

void PutU16(QByteArray& out, uint16_t value)
{
  char bytes[2];
  qToBigEndian(value, bytes);
  out.append(bytes, 2);
}

struct Segment {
  uint16_t start;
  uint16_t end;
  std::vector<uint16_t> glyphs;  // from start to end, 0 for codes not mapped
};

// Codes closer than the gap share a segment of the character map, their
// glyphs listed one by one with zeros between.
std::vector<Segment> Segments(const std::map<char16_t, uint32_t>& glyphsByCode,
                              const std::map<uint32_t, uint32_t>& newGlyphs, uint32_t gap)
{
  std::vector<Segment> segments;
  for (const auto& [code, oldGlyph] : glyphsByCode) {
    const auto found = newGlyphs.find(oldGlyph);
    if (code == 0xFFFF || found == newGlyphs.end() || found->second == 0)
      continue;
    if (segments.empty() || uint32_t(code) - segments.back().end > gap)
      segments.push_back({code, code, {}});
    Segment& segment = segments.back();
    segment.glyphs.resize(code - segment.start + 1u, 0);
    segment.glyphs.back() = uint16_t(found->second);
    segment.end = code;
  }
  return segments;
}

// A character map with one subtable, format 4 for Windows' Unicode
// encoding, and the closing segment at 0xFFFF the format asks for. Readers
// look a code up segment by segment (the PDF library walks them in order for
// each of the 65,536 codes), so a few long segments are read far faster
// than many short ones; the glyph lists stay short enough for the format's
// 16-bit offsets.
QByteArray Format4CharacterMap(const std::map<char16_t, uint32_t>& glyphsByCode,
                               const std::map<uint32_t, uint32_t>& newGlyphs)
{
  constexpr size_t kMostListed = 16384;
  std::vector<Segment> segments;
  size_t glyphCount = 0;
  for (uint32_t gap : {512u, 64u, 8u, 0u}) {
    segments = Segments(glyphsByCode, newGlyphs, gap);
    glyphCount = 0;
    for (const Segment& segment : segments)
      glyphCount += segment.glyphs.size();
    if (glyphCount <= kMostListed)
      break;
  }
  const uint16_t count = uint16_t(segments.size() + 1);
  uint16_t searchRange = 2;
  uint16_t entrySelector = 0;
  while (searchRange * 2 <= count * 2) {
    searchRange *= 2;
    ++entrySelector;
  }
  QByteArray table;
  PutU16(table, 0);  // version
  PutU16(table, 1);  // one subtable
  PutU16(table, 3);  // Windows
  PutU16(table, 1);  // Unicode BMP
  PutU16(table, 0);
  PutU16(table, 12);  // its offset
  PutU16(table, 4);
  PutU16(table, uint16_t(16 + 8 * size_t(count) + 2 * glyphCount));
  PutU16(table, 0);  // language
  PutU16(table, uint16_t(count * 2));
  PutU16(table, searchRange);
  PutU16(table, entrySelector);
  PutU16(table, uint16_t(count * 2 - searchRange));
  for (const Segment& segment : segments)
    PutU16(table, segment.end);
  PutU16(table, 0xFFFF);
  PutU16(table, 0);
  for (const Segment& segment : segments)
    PutU16(table, segment.start);
  PutU16(table, 0xFFFF);
  for (size_t i = 0; i < segments.size(); ++i)
    PutU16(table, 0);  // the glyph list gives the glyph itself
  PutU16(table, 1);
  // Each segment's distance in bytes from its own entry to its glyphs.
  size_t before = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    PutU16(table, uint16_t(2 * (count - i) + 2 * before));
    before += segments[i].glyphs.size();
  }
  PutU16(table, 0);
  for (const Segment& segment : segments)
    for (uint16_t glyph : segment.glyphs)
      PutU16(table, glyph);
  return table;
}

} // namespace

struct TrueTypeFont::Handles {
  Blob blob;
  Face face;
  Font font;
  // A font cut more than once (many documents in one run) is first given
  // HarfBuzz's tables for cutting: they cost more than one cut and save
  // a fifth of every later one.
  std::atomic<int> cuts{0};
  std::once_flag prepared;
  Face preparedFace;
};

TrueTypeFont::TrueTypeFont() = default;

TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const QString& path, const QString& family, int faceIndex)
{
  // Mapped by HarfBuzz rather than read: a page touches a few hundred
  // kilobytes of a font file many megabytes long. Font packages replace
  // files rather than rewrite them, so the mapping stays valid.
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(QFile::encodeName(path).constData());
  if (!blob)
    return nullptr;
  std::unique_ptr<TrueTypeFont> font = FromBlob(blob, family, faceIndex);
  if (font)
    font->m_path = path;
  return font;
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromData(const QByteArray& data, const QString& family, int faceIndex)
{
  auto* kept = new QByteArray(data);
  hb_blob_t* blob = hb_blob_create(kept->constData(), unsigned(kept->size()), HB_MEMORY_MODE_READONLY, kept,
                                   [](void* bytes) { delete static_cast<QByteArray*>(bytes); });
  return FromBlob(blob, family, faceIndex);
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromBlob(hb_blob_t* blob, const QString& family, int faceIndex)
{
  auto handles = std::make_unique<Handles>();
  handles->blob.reset(blob);
  if (faceIndex < 0 || unsigned(faceIndex) >= hb_face_count(blob))
    return nullptr;
  handles->face.reset(hb_face_create(blob, unsigned(faceIndex)));
  hb_face_t* face = handles->face.get();
  // The tables measuring and a PDF's embedded font need; HarfBuzz sees a
  // table cut short or out of the file as absent.
  for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap"})
    if (TableLength(face, tag) == 0)
      return nullptr;
  if (hb_face_get_glyph_count(face) == 0 || hb_face_get_upem(face) == 0)
    return nullptr;
  handles->font.reset(hb_font_create(face));
  hb_font_t* hbFont = handles->font.get();
  // Design units throughout, without hinting: what the file says.
  hb_ot_font_set_funcs(hbFont);
  const int upem = int(hb_face_get_upem(face));
  hb_font_set_scale(hbFont, upem, upem);

  std::unique_ptr<TrueTypeFont> font(new TrueTypeFont);
  font->m_handles = std::move(handles);
  font->m_family = family;
  font->m_faceIndex = faceIndex;
  font->m_unitsPerEm = upem;
  // The horizontal header's ascender and descender, as the screen's lines
  // are spaced.
  hb_font_extents_t extents{};
  hb_font_get_h_extents(hbFont, &extents);
  font->m_ascent = double(extents.ascender) / upem;
  font->m_descent = double(-extents.descender) / upem;
  return font;
}

uint32_t TrueTypeFont::GlyphIndex(char32_t character) const
{
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(m_handles->font.get(), character, &glyph))
    return 0;
  return glyph;
}

uint32_t TrueTypeFont::GlyphIndex(char32_t character, char32_t selector) const
{
  hb_codepoint_t glyph = 0;
  if (hb_font_get_variation_glyph(m_handles->font.get(), character, selector, &glyph))
    return glyph;
  return GlyphIndex(character);
}

double TrueTypeFont::AdvanceOfGlyph(uint32_t glyph) const
{
  return double(hb_font_get_glyph_h_advance(m_handles->font.get(), glyph)) / m_unitsPerEm;
}

double TrueTypeFont::Advance(char32_t character) const
{
  if (IsVariationSelector(character))
    return 0;
  return AdvanceOfGlyph(GlyphIndex(character));
}

double TrueTypeFont::Width(QStringView text) const
{
  const QList<uint> characters = text.toUcs4();
  double width = 0;
  for (qsizetype i = 0; i < characters.size(); ++i) {
    const char32_t character = characters[i];
    if (IsVariationSelector(character))
      continue;
    const bool selected = i + 1 < characters.size() && IsVariationSelector(characters[i + 1]);
    width += AdvanceOfGlyph(selected ? GlyphIndex(character, characters[i + 1]) : GlyphIndex(character));
  }
  return width;
}

QByteArray TrueTypeFont::Subset(const std::map<char16_t, uint32_t>& glyphsByCode) const
{
  std::unique_ptr<hb_subset_input_t, SubsetInputDeleter> input(hb_subset_input_create_or_fail());
  if (!input)
    return {};
  hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
  hb_set_add(glyphs, 0);
  for (const auto& [code, glyph] : glyphsByCode)
    hb_set_add(glyphs, glyph);
  // Glyphs are drawn one by one from the PDF's codes: substitution and
  // positioning tables would only pull in glyphs nothing draws, and the
  // character map is built below from the codes.
  hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "vhea", "vmtx", "VORG"})
    hb_set_add(dropped, hb_tag_from_string(tag, 4));

  hb_face_t* face = m_handles->face.get();
  if (++m_handles->cuts > 1) {
    std::call_once(m_handles->prepared, [&] { m_handles->preparedFace.reset(hb_subset_preprocess(face)); });
    if (m_handles->preparedFace && hb_face_get_glyph_count(m_handles->preparedFace.get()) > 0)
      face = m_handles->preparedFace.get();
  }
  const std::unique_ptr<hb_subset_plan_t, SubsetPlanDeleter> plan(hb_subset_plan_create_or_fail(face, input.get()));
  if (!plan)
    return {};
  std::map<uint32_t, uint32_t> newGlyphs;
  const hb_map_t* oldToNew = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
  for (const auto& [code, glyph] : glyphsByCode)
    if (hb_map_has(oldToNew, glyph))
      newGlyphs[glyph] = hb_map_get(oldToNew, glyph);
  const Face cut(hb_subset_plan_execute_or_fail(plan.get()));
  if (!cut)
    return {};
  // The cut face is a builder's; as a file read back, it lists its tables.
  const Blob cutFile(hb_face_reference_blob(cut.get()));
  const Face subset(hb_face_create(cutFile.get(), 0));

  // The cut font's tables with our own character map in place of its own.
  const Face built(hb_face_builder_create());
  std::vector<hb_tag_t> tags(64);
  unsigned start = 0;
  for (;;) {
    unsigned count = unsigned(tags.size());
    hb_face_get_table_tags(subset.get(), start, &count, tags.data());
    if (count == 0)
      break;
    for (unsigned i = 0; i < count; ++i) {
      if (tags[i] == HB_TAG('c', 'm', 'a', 'p'))
        continue;
      const Blob table(hb_face_reference_table(subset.get(), tags[i]));
      hb_face_builder_add_table(built.get(), tags[i], table.get());
    }
    start += count;
  }
  const QByteArray map = Format4CharacterMap(glyphsByCode, newGlyphs);
  const Blob mapBlob(hb_blob_create(map.constData(), unsigned(map.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
  hb_face_builder_add_table(built.get(), HB_TAG('c', 'm', 'a', 'p'), mapBlob.get());

  const Blob file(hb_face_reference_blob(built.get()));
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(file.get(), &length);
  return QByteArray(bytes, qsizetype(length));
}

} // namespace kestrix
