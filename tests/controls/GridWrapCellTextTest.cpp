#include "controls/WrapCellText.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

// Every character 10 wide.
int EvenWidth(const QString& text)
{
  return int(text.size()) * 10;
}

struct WrapCase {
  const char* text;
  int width;
  QStringList lines;
};

class WrapCellTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCellTextTest, BreaksByCharacters)
{
  const WrapCase& c = GetParam();
  EXPECT_EQ(WrapCellText(QString::fromUtf8(c.text), c.width, EvenWidth), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapCellTextTest,
    ::testing::Values(
        // A piece must be strictly narrower than the box.
        WrapCase{"ABCDE", 30, {"AB", "CD", "E"}},
        WrapCase{"ABCDE", 31, {"ABC", "DE"}},
        WrapCase{"ABC", 100, {"ABC"}},
        // Narrower than one character: still ends, with empty lines between.
        WrapCase{"ABC", 5, {"A", "", "", "BC"}},
        WrapCase{"", 30, {}},
        WrapCase{"請求書の明細", 31, {"請求書", "の明細"}}));

} // namespace
} // namespace kestrix
