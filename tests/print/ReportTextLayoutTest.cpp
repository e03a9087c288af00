#include "core/FontFaces.h"
#include "print/ReportFonts.h"
#include "print/ReportTextLayout.h"

#include <gtest/gtest.h>

using namespace kestrix;

namespace {

// Fixed pitch, at size 10: full-width characters 10 wide, half-width 5.
const TrueTypeFont& Gothic()
{
  return *ReportFontFor(QString::fromUtf8(faces::Gothic));
}

QStringList Lines(const QString& text, double width, double height = 1000,
                  ReportTextBox kind = ReportTextBox::Memo)
{
  QStringList lines;
  for (const ReportTextLine& line :
       LayOutReportText(text, QRectF(0, 0, width, height), 10, kind, ReportAlignment::Left, Gothic()))
    lines << line.text;
  return lines;
}

} // namespace

TEST(ReportTextLayout, BreaksLinesWhereTheyMayBreak)
{
  struct Case {
    QString text;
    double width;
    QStringList lines;
  };
  const Case cases[] = {
      // Japanese without spaces breaks between any two characters.
      {"株式会社青葉書店東京", 40, {"株式会社", "青葉書店", "東京"}},
      // ... but never before closing punctuation.
      {"あいうえ。かき", 40, {"あいう", "え。かき"}},
      {"（株）青葉", 30, {"（株）", "青葉"}},
      {"みなとちょう", 40, {"みなと", "ちょう"}},
      // Latin words hold together and break after spaces.
      {"abc defg hij", 40, {"abc defg", "hij"}},
      {"TEL 03-0000-0000", 50, {"TEL", "03-0000-00", "00"}},
      // A word wider than the box breaks between its characters.
      {"abcdefghij", 20, {"abcd", "efgh", "ij"}},
      // Line breaks stay, empty lines too.
      {"一\r\n\n二", 40, {"一", "", "二"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text.toStdString();
}

TEST(ReportTextLayout, KeepsTheLinesThatFitAndAlwaysTheFirst)
{
  EXPECT_EQ(Lines("あいうえおかきくけこ", 20, 25), QStringList({"あい", "うえ"}));
  EXPECT_EQ(Lines("あいうえおかきくけこ", 20, 4), QStringList({"あい"}));
  // A label shows one line when its font is smaller than its box.
  EXPECT_EQ(Lines("あいうえおかきくけこ", 20, 40, ReportTextBox::Label), QStringList({"あい"}));
  EXPECT_TRUE(Lines("", 100).isEmpty());
}

TEST(ReportTextLayout, PlacesLinesByAlignmentAndBox)
{
  const TrueTypeFont& font = Gothic();
  const QRectF box(100, 200, 60, 40);
  const double ascent = font.Ascent() * 10;

  const auto label = LayOutReportText("12,345", box, 10, ReportTextBox::Label, ReportAlignment::Right, font);
  ASSERT_EQ(label.size(), 1u);
  // Centred vertically: a 10-high line in a 40-high box starts 15 down.
  EXPECT_DOUBLE_EQ(label[0].baseline, 215 + ascent);
  EXPECT_DOUBLE_EQ(label[0].width, 30);
  EXPECT_DOUBLE_EQ(label[0].left, 130);

  const auto memo = LayOutReportText("合計 \n小計", box, 10, ReportTextBox::Memo, ReportAlignment::Center, font);
  ASSERT_EQ(memo.size(), 2u);
  EXPECT_EQ(memo[0].text, "合計");  // trailing spaces neither show nor count
  EXPECT_DOUBLE_EQ(memo[0].left, 120);
  EXPECT_DOUBLE_EQ(memo[0].baseline, 200 + ascent);
  EXPECT_DOUBLE_EQ(memo[1].baseline, 210 + ascent);

  // A font as tall as the box or taller starts at the top.
  const auto tall = LayOutReportText("No.", QRectF(0, 0, 29, 11), 12.8, ReportTextBox::Label,
                                     ReportAlignment::Left, font);
  ASSERT_EQ(tall.size(), 1u);
  EXPECT_DOUBLE_EQ(tall[0].baseline, font.Ascent() * 12.8);
  EXPECT_DOUBLE_EQ(tall[0].left, 0);
}
