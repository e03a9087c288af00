#include "core/WidthFolding.h"

#include <array>
#include <string_view>

namespace kestrix {

namespace {

using namespace std::literals;

// Source tables, position by position against their targets. The order of
// the kana follows the half-width katakana block, so the n-th letter of a
// source table is the n-th half-width letter.
constexpr std::u16string_view kHiragana =
    u"をぁぃぅぇぉゃゅょっあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん"sv;
constexpr std::u16string_view kKatakana =
    u"ヲァィゥェォャュョッアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"sv;
// U+FF66–U+FF6F, then U+FF71–U+FF9D; U+FF70 (the long vowel mark) is a symbol.
constexpr std::u16string_view kHalfKatakana =
    u"ｦｧｨｩｪｫｬｭｮｯｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ"sv;

constexpr std::u16string_view kVoicedHiragana = u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"sv;
constexpr std::u16string_view kVoicedKatakana = u"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポヴ"sv;
// Letter then mark, two characters per entry; ヴ takes the last pair.
constexpr std::u16string_view kHalfVoicedPairs =
    u"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞ"sv;

constexpr std::u16string_view kFullCapitals = u"\u3000ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"sv;
constexpr std::u16string_view kHalfCapitals = u" ABCDEFGHIJKLMNOPQRSTUVWXYZ"sv;
constexpr std::u16string_view kFullSmall = u"\u3000ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"sv;
constexpr std::u16string_view kHalfSmall = u" abcdefghijklmnopqrstuvwxyz"sv;

constexpr std::u16string_view kFullSymbols =
    u"！\u201D＃＄％＆\u2019（）＊＋，－．／：；＜＝＞？＠［￥］＾＿｀｛｜｝￣。「」、・ー゛゜"sv;
constexpr std::u16string_view kHalfSymbols =
    u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~｡｢｣､･ｰﾞﾟ"sv;

constexpr std::u16string_view kFullDigits = u"０１２３４５６７８９"sv;
constexpr std::u16string_view kHalfDigits = u"0123456789"sv;

static_assert(kHiragana.size() == 55 && kKatakana.size() == 55 && kHalfKatakana.size() == 55);
static_assert(kVoicedHiragana.size() == 25 && kVoicedKatakana.size() == 26);
static_assert(kHalfVoicedPairs.size() == 2 * 26);
static_assert(kFullCapitals.size() == 27 && kHalfCapitals.size() == 27);
static_assert(kFullSmall.size() == 27 && kHalfSmall.size() == 27);
static_assert(kFullSymbols.size() == 40 && kHalfSymbols.size() == 40);
static_assert(kFullDigits.size() == 10 && kHalfDigits.size() == 10);

// Every source character lies in one of three small ranges, so the folding
// is a direct index into one of three arrays; an entry holds one or two
// characters, or none for "unchanged".
struct Folded {
  char16_t first = 0;
  char16_t second = 0;
};

class FoldingTable
{
public:
  FoldingTable()
  {
    // Earlier tables win, as the lookup tries them in this order; no source
    // character appears in two tables with different targets anyway.
    addSingles(kHiragana, kHalfKatakana);
    addSingles(kKatakana, kHalfKatakana);
    addPairs(kVoicedHiragana);
    addPairs(kVoicedKatakana);
    addSingles(kFullCapitals, kHalfCapitals);
    addSingles(kFullSmall, kHalfSmall);
    addSingles(kFullSymbols, kHalfSymbols);
    addSingles(kFullDigits, kHalfDigits);
  }

  const Folded* find(char16_t c) const
  {
    const Folded* f = slot(c);
    return f && f->first ? f : nullptr;
  }

private:
  static constexpr char16_t kCjkBase = 0x3000;     // spaces, punctuation, kana
  static constexpr char16_t kFullBase = 0xFF00;    // full-width forms
  static constexpr char16_t kQuoteBase = 0x2018;   // typographic quotes

  const Folded* slot(char16_t c) const
  {
    return const_cast<FoldingTable*>(this)->slot(c);
  }
  Folded* slot(char16_t c)
  {
    if (c >= kCjkBase && c - kCjkBase < int(m_cjk.size()))
      return &m_cjk[c - kCjkBase];
    if (c >= kFullBase && c - kFullBase < int(m_full.size()))
      return &m_full[c - kFullBase];
    if (c >= kQuoteBase && c - kQuoteBase < int(m_quotes.size()))
      return &m_quotes[c - kQuoteBase];
    return nullptr;
  }

  void add(char16_t c, Folded folded)
  {
    Folded* f = slot(c);
    Q_ASSERT(f);  // a table character outside the three ranges
    if (f && !f->first)
      *f = folded;
  }
  void addSingles(std::u16string_view from, std::u16string_view to)
  {
    for (size_t i = 0; i < from.size(); ++i)
      add(from[i], {to[i], 0});
  }
  void addPairs(std::u16string_view from)
  {
    for (size_t i = 0; i < from.size(); ++i)
      add(from[i], {kHalfVoicedPairs[2 * i], kHalfVoicedPairs[2 * i + 1]});
  }

  std::array<Folded, 0x100> m_cjk{};
  std::array<Folded, 0x100> m_full{};
  std::array<Folded, 0x08> m_quotes{};
};

const FoldingTable& Table()
{
  static const FoldingTable table;
  return table;
}

} // namespace

QString ToHalfWidthChar(QChar c)
{
  const Folded* f = Table().find(c.unicode());
  if (!f)
    return QString(c);
  const QChar folded[] = {QChar(f->first), QChar(f->second)};
  return QString(folded, f->second ? 2 : 1);
}

QString ToHalfWidth(const QString& text)
{
  const FoldingTable& table = Table();
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    if (const Folded* f = table.find(c.unicode())) {
      result += QChar(f->first);
      if (f->second)
        result += QChar(f->second);
    } else {
      result += c;
    }
  }
  return result;
}

QString ToHalfWidthNumber(const QString& text)
{
  QString result = text;
  for (QChar& c : result) {
    const QString folded = ToHalfWidthChar(c);
    if (folded.size() == 1 && QStringLiteral("0123456789-,.").contains(folded.front()))
      c = folded.front();
  }
  return result;
}

} // namespace kestrix
