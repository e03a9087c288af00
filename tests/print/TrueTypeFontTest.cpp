#include "core/FontFaces.h"
#include "print/ReportFonts.h"
#include "print/TrueTypeFont.h"

#include <QFile>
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

TEST(TrueTypeFont, SubsetKeepsTheChosenCharactersAndTheirMetrics)
{
  const TrueTypeFont& font = Gothic();
  const std::set<char32_t> characters{U'請', U'求', U'書', U'1', U'2', U',', U' '};
  const QByteArray subset = font.Subset(characters);
  QFile file(font.Path());
  ASSERT_LT(subset.size(), file.size() / 100);

  const std::unique_ptr<TrueTypeFont> small = TrueTypeFont::FromData(subset);
  ASSERT_NE(small, nullptr);
  for (char32_t c : characters) {
    EXPECT_TRUE(small->HasGlyph(c));
    EXPECT_DOUBLE_EQ(small->Advance(c), font.Advance(c));
  }
  EXPECT_FALSE(small->HasGlyph(U'円'));
  EXPECT_DOUBLE_EQ(small->Ascent(), font.Ascent());

  const std::unique_ptr<TrueTypeFont> empty = TrueTypeFont::FromData(font.Subset({}));
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->HasGlyph(U'請'));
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
}

TEST(TrueTypeFont, SubsetKeepsTheShapesOfGlyphsBuiltFromOthers)
{
  // Latin fonts build accented letters from parts; the parts come along,
  // renumbered with the rest.
  const TrueTypeFont* latin = ReportFontFor("DejaVu Sans");
  ASSERT_NE(latin, nullptr);
  ASSERT_EQ(latin->Family(), "DejaVu Sans");
  const QString letters = "éÅa";
  std::set<char32_t> characters;
  for (uint c : letters.toUcs4())
    characters.insert(char32_t(c));
  const QRawFont original(latin->Path(), 100);
  const QRawFont subset(latin->Subset(characters), 100);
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
