#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <map>
#include <memory>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace kestrix {

// The selectors that ask for a variant shape of the character before them
// (葛 U+845B followed by U+E0100 ...). They take no room of their own.
constexpr bool IsVariationSelector(char32_t c)
{
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// A font with TrueType outlines (a 'glyf' table), alone in its file or one
// face of a collection, read through HarfBuzz. Printing and PDF measure text
// with it, so both break lines at the same places, and PDF output embeds a
// subset of it.
class TrueTypeFont {
public:
  ~TrueTypeFont();
  // Null when the file cannot be read or the face is not a font with
  // TrueType outlines and the tables measuring and embedding need.
  static std::unique_ptr<TrueTypeFont> Load(const QString& path, const QString& family = {}, int faceIndex = 0);
  static std::unique_ptr<TrueTypeFont> FromData(const QByteArray& data, const QString& family = {},
                                                int faceIndex = 0);

  const QString& Family() const { return m_family; }
  const QString& Path() const { return m_path; }
  int FaceIndex() const { return m_faceIndex; }

  // Distances from the baseline, in em.
  double Ascent() const { return m_ascent; }
  double Descent() const { return m_descent; }

  // 0 (the missing-glyph shape) when the font has no glyph for the character.
  uint32_t GlyphIndex(char32_t character) const;
  // The glyph the font gives the character followed by a variation
  // selector; the character's own glyph when the font has no such variant.
  uint32_t GlyphIndex(char32_t character, char32_t selector) const;
  bool HasGlyph(char32_t character) const { return GlyphIndex(character) != 0; }
  // Advance widths in em; text is measured without kerning, as it is drawn.
  // A variation selector takes no room.
  double Advance(char32_t character) const;
  double Width(QStringView text) const;

  // A font holding only these glyphs (and the ones they are built from),
  // with the same outlines, metrics and hinting programs, whose character
  // map (one format-4 table, as PDF readers and libraries read most widely)
  // takes each 16-bit code to its glyph. Glyphs are renumbered. Empty when
  // the font cannot be cut.
  QByteArray Subset(const std::map<char16_t, uint32_t>& glyphsByCode) const;

private:
  TrueTypeFont();
  static std::unique_ptr<TrueTypeFont> FromBlob(hb_blob_t* blob, const QString& family, int faceIndex);
  double AdvanceOfGlyph(uint32_t glyph) const;

  struct Handles;
  std::unique_ptr<Handles> m_handles;
  QString m_path;
  QString m_family;
  int m_faceIndex = 0;
  double m_unitsPerEm = 1000;
  double m_ascent = 0;
  double m_descent = 0;
};

} // namespace kestrix
