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
