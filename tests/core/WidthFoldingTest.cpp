/*
 * Checks the folding of full-width characters and kana to half width, for single characters, whole
 * texts and number input. ExpectedFolding builds a map from code point arithmetic, and the first
 * test compares it with the result for each UTF-16 unit, so a character folded by mistake is
 * caught as well as one missed. The text tests then cover what joining characters adds, such as
 * surrogate pairs and voiced letters that become two characters.
 */
#include "core/WidthFolding.h"

#include <gtest/gtest.h>

#include <map>

using namespace kestrix;

namespace {

// The order is that of the half-width block, not the dictionary's: を, the small letters, then あ to
// ん. HalfKatakana finds a letter by its index here, so moving one would shift the expected
// results.
const QString kHiragana =
    u"をぁぃぅぇぉゃゅょっあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん"_qs;

// The n-th letter of the half-width katakana block, skipping U+FF70.
QString HalfKatakana(qsizetype n)
{
  // Index 9 gives U+FF6F and index 10 gives U+FF71; the skipped U+FF70 is the long-vowel mark,
  // which is listed among the symbols.
  return QString(QChar(char16_t(n < 10 ? 0xFF66 + n : 0xFF71 + (n - 10))));
}

// Every character the folding changes, with its expected result, built from
// the rules rather than from the implementation's tables.
std::map<char16_t, QString> ExpectedFolding()
{
  std::map<char16_t, QString> expected;
  for (qsizetype i = 0; i < kHiragana.size(); ++i) {
    const char16_t hiragana = kHiragana[i].unicode();
    expected[hiragana] = HalfKatakana(i);
    // Katakana lie 0x60 above hiragana: あ is U+3042 and ア is U+30A2.
    expected[char16_t(hiragana + 0x60)] = HalfKatakana(i);  // the katakana letter
  }
  // Voiced letters follow their plain letter in code order, semi-voiced two
  // after it; the pair is the plain letter's half-width form and the mark.
  const QString voiced = u"がぎぐげござじずぜぞだぢづでどばびぶべぼ"_qs;
  const QString semiVoiced = u"ぱぴぷぺぽ"_qs;
  for (const QChar c : voiced) {
    // The plain letters must already be in the map, since at() throws for a missing key. For が,
    // U+304C, it looks up か, U+304B, and appends the voiced mark.
    const QString pair = expected.at(char16_t(c.unicode() - 1)) + QChar(0xFF9E);
    expected[c.unicode()] = pair;
    expected[char16_t(c.unicode() + 0x60)] = pair;
  }
  for (const QChar c : semiVoiced) {
    const QString pair = expected.at(char16_t(c.unicode() - 2)) + QChar(0xFF9F);
    expected[c.unicode()] = pair;
    expected[char16_t(c.unicode() + 0x60)] = pair;
  }
  // Added by hand because its hiragana twin ゔ is not folded, so the loop over both scripts cannot
  // cover it.
  expected[u'ヴ'] = u"ｳﾞ"_qs;
  expected[0x3000] = " ";
  for (char16_t i = 0; i < 26; ++i) {
    expected[char16_t(0xFF21 + i)] = QString(QChar(u'A' + i));
    expected[char16_t(0xFF41 + i)] = QString(QChar(u'a' + i));
  }
  for (char16_t i = 0; i < 10; ++i)
    expected[char16_t(0xFF10 + i)] = QString(QChar(u'0' + i));
  const std::pair<char16_t, char16_t> symbols[] = {
      {0xFF01, u'!'}, {0x201D, u'"'}, {0xFF03, u'#'}, {0xFF04, u'$'}, {0xFF05, u'%'},
      {0xFF06, u'&'}, {0x2019, u'\''}, {0xFF08, u'('}, {0xFF3E, u'^'}, {0xFF40, u'`'},
      {0xFF09, u')'}, {0xFF0A, u'*'}, {0xFF0B, u'+'}, {0xFF0C, u','}, {0xFF0D, u'-'},
      {0xFF0E, u'.'}, {0xFF0F, u'/'}, {0xFF1A, u':'}, {0xFF1B, u';'}, {0x30FC, 0xFF70},
      {0xFF1C, u'<'}, {0xFF1D, u'='}, {0xFF1E, u'>'}, {0xFF1F, u'?'}, {0xFF20, u'@'},
      {0xFF3B, u'['}, {0xFFE5, u'\\'}, {0xFF3D, u']'}, {0xFF3F, u'_'}, {0x309B, 0xFF9E},
      {0xFF5B, u'{'}, {0xFF5C, u'|'}, {0xFF5D, u'}'}, {0xFFE3, u'~'}, {0x3002, 0xFF61},
      {0x300C, 0xFF62}, {0x300D, 0xFF63}, {0x3001, 0xFF64}, {0x30FB, 0xFF65}, {0x309C, 0xFF9F},
  };
  // A character listed twice would overwrite its earlier entry and leave the map smaller, which
  // the size check in the test below would catch.
  for (const auto& [from, to] : symbols)
    expected[from] = QString(QChar(to));
  return expected;
}

} // namespace

TEST(ToHalfWidthChar, FoldsExactlyTheTableCharacters)
{
  const auto expected = ExpectedFolding();
  // 55 + 55 kana, 25 + 26 voiced, the space, 26 + 26 letters, 40 symbols, 10 digits
  ASSERT_EQ(expected.size(), 264u);
  // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    const auto it = expected.find(char16_t(u));
    const QString want = it == expected.end() ? QString(QChar(char16_t(u))) : it->second;
    // Stops at the first mismatch, so a shifted table reports one code point instead of thousands.
    if (ToHalfWidthChar(QChar(char16_t(u))) != want) {
      ADD_FAILURE() << "U+" << std::hex << unsigned(u);
      return;
    }
  }
}

TEST(ToHalfWidthChar, LeavesCharactersWithoutHalfWidthForm)
{
  // Both wave dashes stay as they are, and so do characters that are half-width already, which
  // makes folding twice harmless for them.
  for (const QChar c : u"ゎゐゑゔヮヰヱヵヶ〒〜～漢ｰｶﾞA1 \\"_qs) {
    SCOPED_TRACE(int(c.unicode()));
    EXPECT_EQ(ToHalfWidthChar(c), QString(c));
  }
}

TEST(ToHalfWidth, FoldsTexts)
{
  struct Case { QString text; QString expected; };
  // The result can be longer than the text: ガッコウ has four characters, ｶﾞｯｺｳ five.
  const Case cases[] = {
      {"", ""},
      {u"１，２００．５"_qs, "1,200.5"},
      {u"－３"_qs, "-3"},
      {u"〒１００－０００１"_qs, u"〒100-0001"_qs},
      {u"ガッコウ"_qs, u"ｶﾞｯｺｳ"_qs},
      {u"がっこう"_qs, u"ｶﾞｯｺｳ"_qs},
      {u"パン・ヴァイオリン"_qs, u"ﾊﾟﾝ･ｳﾞｧｲｵﾘﾝ"_qs},
      {u"ＡＢＣ\u3000ａｂｃ"_qs, "ABC abc"},
      {u"ー〜～"_qs, u"ｰ〜～"_qs},
      {u"￥１２，０００－"_qs, "\\12,000-"},
      {u"「株式会社」、。"_qs, u"｢株式会社｣､｡"_qs},
      {"already half-width 123", "already half-width 123"},
      {u"ｶﾞｯｺｳ"_qs, u"ｶﾞｯｺｳ"_qs},
      {u"a😀b"_qs, u"a😀b"_qs},   // surrogate pairs pass through
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ToHalfWidth(c.text), c.expected);
  }
}

TEST(ToHalfWidthNumber, FoldsOnlyWhatMakesANumber)
{
  // Digits, comma, point and minus are folded even between other characters, so １２個 becomes 12個,
  // while the yen, plus and percent signs keep their width.
  struct Case { QString text; QString expected; };
  const Case cases[] = {
      {"", ""},
      {u"－１，２００．５"_qs, "-1,200.5"},
      {u"０１２３４５６７８９"_qs, "0123456789"},
      {u"１２個"_qs, u"12個"_qs},
      {u"ー１２"_qs, u"ー12"_qs},  // the long-vowel mark is no minus, as in ToHalfWidth
      {u"￥＋１２％"_qs, u"￥＋12％"_qs},
      {u"ＡＢ　あ"_qs, u"ＡＢ　あ"_qs},
      {"-1,200.5", "-1,200.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ToHalfWidthNumber(c.text), c.expected);
    // Whatever it folds, ToHalfWidth folds the same way.
    EXPECT_EQ(ToHalfWidth(ToHalfWidthNumber(c.text)), ToHalfWidth(c.text));
  }
}
