#include "core/TextFit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrix;

namespace {

// A text whose width and height grow in proportion to the size, as a line of
// digits does.
std::function<TextExtent(int)> Proportional(double widthPerSize, double heightPerSize, std::vector<int>* asked = nullptr)
{
  return [=](int size) {
    if (asked)
      asked->push_back(size);
    return TextExtent{widthPerSize * size, heightPerSize * size};
  };
}

} // namespace

TEST(TextFitTest, ATextThatFitsKeepsItsSizeAndIsMeasuredOnce)
{
  std::vector<int> asked;
  EXPECT_EQ(FittingFontSize(16, 8, 46, 24, Proportional(2.5, 1.0, &asked)), 16);
  EXPECT_EQ(asked, std::vector<int>{16});
}

TEST(TextFitTest, AWideTextTakesTheLargestSizeThatFits)
{
  // 99,999 at 16 pixels is 48 wide; the quantity column leaves 46.
  EXPECT_EQ(FittingFontSize(16, 8, 46, 24, Proportional(3.0, 1.0)), 15);
  // Exactly as wide as the box fits.
  EXPECT_EQ(FittingFontSize(16, 8, 45, 24, Proportional(3.0, 1.0)), 15);
}

TEST(TextFitTest, LinesThatAreTooHighShrinkToo)
{
  // Two lines of 16 pixels in a box 24 high.
  EXPECT_EQ(FittingFontSize(16, 8, 280, 24, Proportional(1.0, 2.0)), 12);
}

TEST(TextFitTest, NeverBelowTheSmallestSize)
{
  EXPECT_EQ(FittingFontSize(16, 8, 10, 24, Proportional(3.0, 1.0)), 8);
  EXPECT_EQ(FittingFontSize(4, 8, 1, 1, Proportional(3.0, 1.0)), 4);  // a smallest above the size is the size
  EXPECT_EQ(FittingFontSize(3, 0, 1, 1, Proportional(3.0, 1.0)), 1);
}

TEST(TextFitTest, SmallestIsHalfTheSizeAndAtLeastOne)
{
  EXPECT_EQ(SmallestFittingSize(16), 8);
  EXPECT_EQ(SmallestFittingSize(15), 7);
  EXPECT_EQ(SmallestFittingSize(1), 1);
}

TEST(TextFitTest, ShownLinesEndAtEachLineBreakAndAFinalBreakOpensNoLine)
{
  const struct {
    QString text;
    QStringList lines;
  } cases[] = {
      {"", {""}},
      {"万年筆", {"万年筆"}},
      {"国語辞典\r\n函入り", {"国語辞典", "函入り"}},
      {"国語辞典\n函入り", {"国語辞典", "函入り"}},
      {"国語辞典\r\n", {"国語辞典"}},
      {"\r\n", {""}},
      {"上\r\n\r\n下", {"上", "", "下"}},
      {"上\r\n\r\n", {"上", ""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShownLines(c.text), c.lines) << c.text.toStdString();
}

namespace {

// Characters of one width each, as a monospaced font's: a line is as wide as
// its length times the size, and lines are the size apart.
CellTextFit Fit(const QString& text, int size, double width, double height)
{
  return FitCellText(
      text, size, SmallestFittingSize(size), width, height,
      [](int s, const QString& line) { return double(s) * double(line.size()); }, [](int s) { return double(s); });
}

} // namespace

TEST(TextFitTest, ACellTextShowsWholeByOneRule)
{
  struct Case {
    const char* why;
    QString text;
    int size;
    QStringList lines;
  };
  // A box 100 wide and 24 high; the size starts at 16, and 8 is the smallest.
  const std::vector<Case> cases{
      {"fits as typed", "abcde", 16, {"abcde"}},
      {"too wide: shrinks", "abcdefghij", 10, {"abcdefghij"}},
      {"two typed lines: shrink to fit both", "abc\r\ndef", 12, {"abc", "def"}},
      {"three typed lines fit at the smallest size", "abc\r\ndef\r\nghi", 8, {"abc", "def", "ghi"}},
      {"a final line break opens no line", "abc\r\n", 16, {"abc"}},
      {"too wide even at the smallest: broken between characters", QString(15, 'x'), 12,
       {QString(8, 'x'), QString(7, 'x')}},
      {"too much even when broken: what fits of it", QString(40, 'y'), 8,
       {QString(12, 'y'), QString(12, 'y'), QString(12, 'y')}},
  };
  for (const Case& c : cases) {
    const CellTextFit fit = Fit(c.text, 16, 100, 24);
    EXPECT_EQ(fit.size, c.size) << c.why;
    EXPECT_EQ(fit.lines, c.lines) << c.why;
  }
}

TEST(TextFitTest, BreakLineKeepsSurrogatePairsAndMovesOnInANarrowBox)
{
  auto count = [](const QString& piece) { return double(piece.size()); };
  const QString emoji = QString::fromUtf8("a😀b");  // the face takes two UTF-16 units
  EXPECT_EQ(BreakLine(emoji, 2, count), (QStringList{"a", QString::fromUtf8("😀"), "b"}));
  EXPECT_EQ(BreakLine("abc", 0.5, count), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(BreakLine("", 10, count), QStringList{QString()});
  EXPECT_EQ(BreakLine(QString(100, 'z'), 10, count, 2), (QStringList{QString(10, 'z'), QString(10, 'z')}));
  EXPECT_EQ(BreakLine(QString(25, 'z'), 10, count), (QStringList{QString(10, 'z'), QString(10, 'z'), QString(5, 'z')}));
}
