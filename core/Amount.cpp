#include "core/Amount.h"

#include "core/Characters.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kestrix {

RoundingRule& RoundingRules::ByNumber(int ruleNumber)
{
  return const_cast<RoundingRule&>(std::as_const(*this).ByNumber(ruleNumber));
}

const RoundingRule& RoundingRules::ByNumber(int ruleNumber) const
{
  Q_ASSERT(ruleNumber >= 1 && ruleNumber <= 5);
  switch (ruleNumber) {
  case 1: return QuantityRule;
  case 2: return UnitPriceRule;
  case 3: return AmountRule;
  case 4: return TaxRule;
  default: return TotalRule;
  }
}

namespace {

// The white space the C library skips in front of a number.
bool IsLeadingSpace(char16_t c)
{
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The characters of a text with every "," left out, read one at a time.
class CommaFreeReader
{
public:
  explicit CommaFreeReader(const QString& text)
    : m_pos(reinterpret_cast<const char16_t*>(text.utf16())), m_end(m_pos + text.size()) { skipCommas(); }

  char16_t peek() const { return m_pos < m_end ? *m_pos : u'\0'; }
  void next() { ++m_pos; skipCommas(); }

private:
  void skipCommas() { while (m_pos < m_end && *m_pos == u',') ++m_pos; }

  const char16_t* m_pos;
  const char16_t* m_end;
};

// Converts "[-]digits[.digits][e[-]digits]" (at least one mantissa digit).
// The standard conversion reports out-of-range results without a value;
// they become an infinity (too large) or a signed zero (too small), as the
// C library gives them.
double ConvertDecimal(const char* first, const char* last, bool negative, long decimalMagnitude)
{
  double value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  Q_UNUSED(ptr);
  if (ec == std::errc::result_out_of_range)
    value = decimalMagnitude > 0 ? HUGE_VAL : 0.0;
  else if (ec != std::errc())
    value = 0.0;  // not reached: the text was checked before
  return negative ? -std::fabs(value) : std::fabs(value);
}

} // namespace

Amount ReadAmount(const QString& text)
{
  if (text.isEmpty() || text.size() > kMaxAmountTextLength)
    return std::nullopt;

  // Longest leading decimal number: [space][sign]digits[.digits][(e|E)[sign]digits].
  // The digits are copied to a plain buffer for the conversion; at most 129
  // characters can take part, so the buffer never fills.
  std::array<char, kMaxAmountTextLength + 8> buf{};
  size_t n = 0;
  CommaFreeReader in(text);
  while (IsLeadingSpace(in.peek()))
    in.next();

  bool negative = false;
  if (in.peek() == u'+' || in.peek() == u'-') {
    negative = in.peek() == u'-';
    in.next();
  }
  if (negative)
    buf[n++] = '-';

  // Decimal position of the first significant digit, to tell overflow from
  // underflow if the conversion reports the value out of range.
  long integerDigits = 0;      // significant digits before the point
  long leadingFractionZeros = 0;
  bool seenSignificant = false;
  int mantissaDigits = 0;
  while (IsAsciiDigit(in.peek())) {
    const char16_t c = in.peek();
    seenSignificant = seenSignificant || c != u'0';
    if (seenSignificant)
      ++integerDigits;
    buf[n++] = char(c);
    ++mantissaDigits;
    in.next();
  }
  if (in.peek() == u'.') {
    buf[n++] = '.';
    in.next();
    while (IsAsciiDigit(in.peek())) {
      const char16_t c = in.peek();
      if (!seenSignificant && c == u'0')
        ++leadingFractionZeros;
      seenSignificant = seenSignificant || c != u'0';
      buf[n++] = char(c);
      ++mantissaDigits;
      in.next();
    }
  }
  if (mantissaDigits == 0)
    return 0.0;  // no number at the start of the text

  long exponent = 0;
  if (in.peek() == u'e' || in.peek() == u'E') {
    // The exponent belongs to the number only when digits follow; the
    // reader is a copy so that "12e" or "12e+" stop before the "e".
    CommaFreeReader ahead = in;
    ahead.next();
    const size_t mark = n;
    buf[n++] = 'e';
    bool exponentNegative = false;
    if (ahead.peek() == u'+' || ahead.peek() == u'-') {
      exponentNegative = ahead.peek() == u'-';
      buf[n++] = char(ahead.peek());
      ahead.next();
    }
    bool exponentDigits = false;
    while (IsAsciiDigit(ahead.peek())) {
      exponentDigits = true;
      exponent = std::min(exponent * 10 + (ahead.peek() - u'0'), 100000L);
      buf[n++] = char(ahead.peek());
      ahead.next();
    }
    if (!exponentDigits)
      n = mark;
    else if (exponentNegative)
      exponent = -exponent;
  }

  const long magnitude = integerDigits > 0 ? integerDigits + exponent : exponent - leadingFractionZeros;
  const char* first = buf.data();
  if (negative)
    ++first;  // the sign is applied after the conversion, so that -0 stays -0
  return ConvertDecimal(first, buf.data() + n, negative, magnitude);
}

namespace {

// What the decisions need from x printed with six decimals, rounded to
// nearest (as "%.6f" prints it, but independent of the locale): the part before the point read back as a number (signed, so
// -0.3 gives -0), whether all six decimals are zero and whether the first
// one is 5 or more.
struct SixDecimalText {
  double integerPart;
  bool fractionZero;
  bool firstDecimalAtLeastFive;
};

SixDecimalText ReadPrintedSixDecimals(double x)
{
  char buf[64];  // |x| < 2^52: at most 16 digits, sign, point and six decimals
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::fixed, 6);
  Q_ASSERT(ec == std::errc());
  *end = '\0';
  const char* dot = std::strchr(buf, '.');
  Q_ASSERT(dot && end - dot == 7);
  double whole = 0;
  for (const char* p = buf; p < dot; ++p)
    if (IsAsciiDigit(char16_t(*p)))
      whole = whole * 10 + (*p - '0');  // at most 16 digits: exact
  bool fractionZero = true;
  for (int i = 1; i <= 6; ++i)
    fractionZero = fractionZero && dot[i] == '0';
  return {std::copysign(whole, x), fractionZero, dot[1] >= '5'};
}

// The same three facts without printing, for every x whose scaled fraction
// lies clearly away from the points where the printed digits change; near
// them the printed text itself decides, so the outcome is always exactly
// that of the text.
SixDecimalText SixDecimals(double x)
{
  const double a = std::fabs(x);
  if (a >= 0x1p52)  // every such double is whole: "N.000000"
    return {x, true, false};
  const double whole = std::floor(a);
  const double scaled = (a - whole) * 1e6;  // a - whole is exact; error < 1e-10
  constexpr double margin = 1e-4;
  if (std::fabs(scaled - 0.5) < margin || std::fabs(scaled - 499999.5) < margin
      || std::fabs(scaled - 999999.5) < margin)
    return ReadPrintedSixDecimals(x);
  const bool carry = scaled > 999999.5;
  return {std::copysign(whole + (carry ? 1 : 0), x), carry || scaled < 0.5,
          !carry && scaled > 499999.5};
}

} // namespace

double RoundToInteger(double x, int32_t mode)
{
  if (mode != Revalue && mode != Omit && mode != Round)
    return x;
  if (!std::isfinite(x))
    return x;
  const SixDecimalText t = SixDecimals(x);
  switch (mode) {
  case Omit:
    return t.integerPart;
  case Revalue:
    // Up for positive values, toward zero for negative ones. A value that
    // prints as whole is whole: products such as 1.1 × 100 =
    // 110.00000000000001 must not gain a unit from representation error.
    return x > 0 && !t.fractionZero ? t.integerPart + 1 : t.integerPart;
  default:
    // Half away from zero on the magnitude, so -2.5 gives -3 as 2.5 gives 3.
    return t.firstDecimalAtLeastFive ? t.integerPart + std::copysign(1.0, x) : t.integerPart;
  }
}

double RoundToDecimals(double x, const RoundingRule& rule)
{
  const int32_t d = rule.NumberOfDecimal;
  if (d <= 0)
    return RoundToInteger(x, rule.RoundType);
  static constexpr std::array<double, 23> exactPowers{
      1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double m = d < int32_t(exactPowers.size()) ? exactPowers[size_t(d)] : std::pow(10.0, d);
  return RoundToInteger(x * m, rule.RoundType) / m;
}

} // namespace kestrix
