#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <set>

class QFile;

namespace kestrix {

// A TrueType font file (outlines in a 'glyf' table) read whole into memory.
// Printing and PDF measure text with it, so both break lines at the same
// places, and PDF output embeds a subset of it.
class TrueTypeFont {
public:
  ~TrueTypeFont();
  // Null when the file cannot be read or is not a TrueType font with the
  // tables measuring and embedding need.
  static std::unique_ptr<TrueTypeFont> Load(const QString& path, const QString& family = {});
  static std::unique_ptr<TrueTypeFont> FromData(const QByteArray& data, const QString& family = {});

  const QString& Family() const { return m_family; }
  const QString& Path() const { return m_path; }

  // Distances from the baseline, in em.
  double Ascent() const { return double(m_ascender) / m_unitsPerEm; }
  double Descent() const { return double(-m_descender) / m_unitsPerEm; }

  // 0 (the missing-glyph shape) when the font has no glyph for the character.
  uint16_t GlyphIndex(char32_t character) const;
  bool HasGlyph(char32_t character) const { return GlyphIndex(character) != 0; }
  // Advance widths in em; text is measured without kerning, as it is drawn.
  double Advance(char32_t character) const;
  double Width(QStringView text) const;

  // A font holding only these characters, with the same outlines, metrics and
  // hinting programs, in the tables a PDF reader needs. Glyphs are renumbered;
  // the character map covers the Basic Multilingual Plane only.
  QByteArray Subset(const std::set<char32_t>& characters) const;

private:
  struct Table {
    uint32_t offset = 0;
    uint32_t length = 0;
  };

  TrueTypeFont();
  bool Parse();
  Table Find(const char* tag) const;
  uint16_t U16(uint32_t offset) const;
  uint32_t U32(uint32_t offset) const;
  uint16_t GlyphFromFormat4(char32_t character) const;
  uint16_t GlyphFromFormat12(char32_t character) const;
  uint16_t AdvanceUnits(uint16_t glyph) const;
  int16_t LeftSideBearing(uint16_t glyph) const;
  uint32_t GlyphOffset(uint16_t glyph) const;

  // Declared in this order so the mapped contents go before the file.
  std::unique_ptr<QFile> m_file;
  QByteArray m_data;
  QString m_path;
  QString m_family;
  uint16_t m_unitsPerEm = 1000;
  int16_t m_ascender = 0;
  int16_t m_descender = 0;
  uint16_t m_glyphCount = 0;
  uint16_t m_metricCount = 0;
  bool m_longOffsets = false;
  uint32_t m_hmtx = 0;
  uint32_t m_loca = 0;
  uint32_t m_cmapFormat4 = 0;   // offset of the subtable, 0 when absent
  uint32_t m_cmapFormat12 = 0;
};

} // namespace kestrix
