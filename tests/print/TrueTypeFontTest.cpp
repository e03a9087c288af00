#include "core/FontFaces.h"
#include "print/ReportFonts.h"
#include "print/TrueTypeFont.h"

#include "tests/PdfTools.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

using namespace kestrix;

namespace {

// The fixed-pitch design face: full-width characters one em, half-width half.
const TrueTypeFont& Gothic()
{
  const TrueTypeFont* font = ReportFontFor(QString::fromUtf8(faces::Gothic));
  if (!font)
    throw std::runtime_error("no font for the design face; install fonts-ipafont-gothic");
  return *font;
}

} // namespace

TEST(TrueTypeFont, DesignFacesAreTheirIpaFonts)
{
  EXPECT_EQ(Gothic().Family(), "IPAGothic");
  const TrueTypeFont* proportional = ReportFontFor(QString::fromUtf8(faces::PGothic));
  ASSERT_NE(proportional, nullptr);
  EXPECT_EQ(proportional->Family(), "IPAPGothic");
  const TrueTypeFont* mincho = ReportFontFor(QString::fromUtf8(faces::PMincho));
  ASSERT_NE(mincho, nullptr);
  EXPECT_EQ(mincho->Family(), "IPAPMincho");
  // The same face twice is the same loaded file.
  EXPECT_EQ(ReportFontFor(QString::fromUtf8(faces::Gothic)), &Gothic());
}

TEST(TrueTypeFont, MeasuresInEm)
{
  const TrueTypeFont& font = Gothic();
  EXPECT_DOUBLE_EQ(font.Advance(U'請'), 1.0);
  EXPECT_DOUBLE_EQ(font.Advance(U'5'), 0.5);
  EXPECT_DOUBLE_EQ(font.Width(u"\\54,340-"), 4.0);
  EXPECT_DOUBLE_EQ(font.Width(u""), 0.0);
  EXPECT_NEAR(font.Ascent(), 0.88, 0.005);
  EXPECT_NEAR(font.Ascent() + font.Descent(), 1.0, 0.005);
  EXPECT_TRUE(font.HasGlyph(U'書'));
  EXPECT_FALSE(font.HasGlyph(U'\U000F0000'));  // private use
}

TEST(TrueTypeFont, VariationSelectorsTakeNoRoomAndFallBackToTheirCharacter)
{
  const TrueTypeFont& font = Gothic();
  // IPAGothic has no variant shapes: 葛 with a selector is drawn as 葛.
  EXPECT_EQ(font.GlyphIndex(U'葛', U'\U000E0100'), font.GlyphIndex(U'葛'));
  EXPECT_DOUBLE_EQ(font.Advance(U'\U000E0100'), 0.0);
  EXPECT_DOUBLE_EQ(font.Width(u"葛\U000E0100城"), 2.0);
  EXPECT_DOUBLE_EQ(font.Width(u"\uFE00葛"), 1.0);
  // Characters beyond the Basic Multilingual Plane are measured as any other.
  EXPECT_TRUE(font.HasGlyph(U'\U00029E3D'));  // 𩸽
  EXPECT_DOUBLE_EQ(font.Width(u"\U00029E3D定食"), 3.0);
}

TEST(TrueTypeFont, SubsetMapsEachCodeToItsGlyphAsFontToolsReadIt)
{
  const TrueTypeFont& font = Gothic();
  std::map<char16_t, uint32_t> glyphs;
  for (char16_t c : std::u16string(u"請求書12, \\"))
    glyphs[c] = font.GlyphIndex(c);
  // Characters beyond 16 bits are reached through private-use codes.
  glyphs[0xF8FF] = font.GlyphIndex(U'\U00029E3D');
  glyphs[0xF8FE] = font.GlyphIndex(U'\U0002123D');
  QTemporaryDir dir;
  const QString subsetFile = dir.filePath("subset.ttf");
  QFile out(subsetFile);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  const QByteArray subset = font.Subset(glyphs);
  out.write(subset);
  out.close();
  ASSERT_LT(subset.size(), QFileInfo(font.Path()).size() / 100);

  // fontTools reads both files: each code of the subset's character map
  // must give a glyph with the original's outline and advance, and nothing
  // else may be mapped.
  QString expected;
  for (const auto& [code, glyph] : glyphs)
    expected += QStringLiteral("%1 %2\n").arg(uint(code)).arg(glyph);
  const QString check = QString::fromUtf8(test::RunTool("/usr/bin/python3", {"-c", R"py(
import sys
from fontTools.ttLib import TTFont
original, subset = TTFont(sys.argv[1]), TTFont(sys.argv[2])
wanted = dict(tuple(map(int, line.split())) for line in sys.argv[3].splitlines())
tables = [(t.platformID, t.platEncID, t.format) for t in subset['cmap'].tables]
print('tables', tables)
cmap = subset['cmap'].getcmap(3, 1).cmap
print('codes', sorted(cmap) == sorted(wanted))
order = original.getGlyphOrder()
for code, glyph in wanted.items():
    old, new = order[glyph], cmap[code]
    same = (original['glyf'][old].getCoordinates(original['glyf'])[0] ==
            subset['glyf'][new].getCoordinates(subset['glyf'])[0])
    print(code, same, original['hmtx'][old] == subset['hmtx'][new])
print('glyphs', subset['maxp'].numGlyphs)
)py", font.Path(), subsetFile, expected}));
  EXPECT_TRUE(check.contains("tables [(3, 1, 4)]")) << check.toStdString();
  EXPECT_TRUE(check.contains("codes True")) << check.toStdString();
  for (const auto& [code, glyph] : glyphs)
    EXPECT_TRUE(check.contains(QStringLiteral("\n%1 True True\n").arg(uint(code)))) << check.toStdString();
  // The chosen glyphs and the missing-glyph shape, nothing more.
  EXPECT_TRUE(check.contains(QStringLiteral("glyphs %1\n").arg(glyphs.size() + 1))) << check.toStdString();

  // fontconfig sees the same characters in it.
  const QString charset = QString::fromUtf8(test::RunTool("fc-scan", {"--format", "%{charset}", subsetFile}));
  EXPECT_TRUE(charset.contains("f8fe-f8ff")) << charset.toStdString();
  EXPECT_TRUE(charset.contains("8acb")) << charset.toStdString();  // 請

  // A subset of nothing is a font with the missing-glyph shape alone.
  const std::unique_ptr<TrueTypeFont> empty = TrueTypeFont::FromData(font.Subset({}));
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->HasGlyph(U'請'));
}

TEST(TrueTypeFont, AFaceOfACollectionIsRead)
{
  // A collection of a Latin font and the Gothic, made by fontTools.
  const TrueTypeFont* latin = ReportFontFor("DejaVu Sans");
  ASSERT_NE(latin, nullptr);
  QTemporaryDir dir;
  const QString collection = dir.filePath("two.ttc");
  test::RunTool("/usr/bin/python3", {"-c", R"py(
import sys
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection
both = TTCollection()
both.fonts = [TTFont(sys.argv[1]), TTFont(sys.argv[2])]
both.save(sys.argv[3])
)py", latin->Path(), Gothic().Path(), collection});
  const std::unique_ptr<TrueTypeFont> second = TrueTypeFont::Load(collection, "IPAGothic", 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->FaceIndex(), 1);
  EXPECT_DOUBLE_EQ(second->Width(u"請求書"), 3.0);
  EXPECT_DOUBLE_EQ(second->Ascent(), Gothic().Ascent());
  const std::unique_ptr<TrueTypeFont> first = TrueTypeFont::Load(collection, "DejaVu Sans", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->Width(u"Kestrix"), latin->Width(u"Kestrix"));
  EXPECT_EQ(TrueTypeFont::Load(collection, {}, 2), nullptr);
}

TEST(TrueTypeFont, OtherFilesAreRefused)
{
  EXPECT_EQ(TrueTypeFont::FromData(QByteArray("not a font at all")), nullptr);
  EXPECT_EQ(TrueTypeFont::FromData(QByteArray()), nullptr);
  EXPECT_EQ(TrueTypeFont::Load("/nonexistent/font.ttf"), nullptr);
  // A font cut short loses the tables it needs.
  QFile file(Gothic().Path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(TrueTypeFont::FromData(file.read(4096)), nullptr);
  // Outlines in CFF rather than TrueType cannot be embedded as the page needs.
  EXPECT_EQ(TrueTypeFont::Load("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"), nullptr);
}

TEST(TrueTypeFont, SubsetKeepsTheShapesOfGlyphsBuiltFromOthers)
{
  // Latin fonts build accented letters from parts; the parts come along,
  // renumbered with the rest.
  const TrueTypeFont* latin = ReportFontFor("DejaVu Sans");
  ASSERT_NE(latin, nullptr);
  ASSERT_EQ(latin->Family(), "DejaVu Sans");
  const QString letters = "éÅa";
  std::map<char16_t, uint32_t> glyphs;
  for (QChar c : letters)
    glyphs[c.unicode()] = latin->GlyphIndex(c.unicode());
  const QRawFont original(latin->Path(), 100);
  const QRawFont subset(latin->Subset(glyphs), 100);
  ASSERT_TRUE(original.isValid());
  ASSERT_TRUE(subset.isValid());
  for (QChar letter : letters) {
    const QPainterPath expected = original.pathForGlyph(original.glyphIndexesForString(letter).at(0));
    const QPainterPath shape = subset.pathForGlyph(subset.glyphIndexesForString(letter).at(0));
    EXPECT_FALSE(shape.isEmpty()) << QString(letter).toStdString();
    EXPECT_EQ(shape.boundingRect(), expected.boundingRect()) << QString(letter).toStdString();
    EXPECT_EQ(shape.elementCount(), expected.elementCount()) << QString(letter).toStdString();
  }
}
