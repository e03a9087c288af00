#include "core/Amount.h"

#include "core/Characters.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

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

namespace {

// The longest leading decimal number of a text:
// [space][sign]digits[.digits][(e|E)[sign]digits], commas left out.
struct ScannedNumber {
  bool negative = false;
  // The mantissa's digits without the point; at most 129 characters can take
  // part, so the buffer never fills.
  std::array<char, kMaxAmountTextLength + 1> digits{};
  int digitCount = 0;
  int fractionDigits = 0;  // how many of them follow the point
  long exponent = 0;       // held within ±100000: beyond that every value is out of any range
  // Decimal position of the first significant digit: the value lies below
  // 10^magnitude and at or above 10^(magnitude - 1).
  long magnitude = 0;
  bool significant = false;  // a digit other than 0
};

// False when the text does not begin with a number.
bool ScanNumber(const QString& text, ScannedNumber& n)
{
  CommaFreeReader in(text);
  while (IsLeadingSpace(in.peek()))
    in.next();

  if (in.peek() == u'+' || in.peek() == u'-') {
    n.negative = in.peek() == u'-';
    in.next();
  }

  long integerDigits = 0;  // significant digits before the point
  long leadingFractionZeros = 0;
  while (IsAsciiDigit(in.peek())) {
    const char16_t c = in.peek();
    n.significant = n.significant || c != u'0';
    if (n.significant)
      ++integerDigits;
    n.digits[size_t(n.digitCount++)] = char(c);
    in.next();
  }
  if (in.peek() == u'.') {
    in.next();
    while (IsAsciiDigit(in.peek())) {
      const char16_t c = in.peek();
      if (!n.significant && c == u'0')
        ++leadingFractionZeros;
      n.significant = n.significant || c != u'0';
      n.digits[size_t(n.digitCount++)] = char(c);
      ++n.fractionDigits;
      in.next();
    }
  }
  if (n.digitCount == 0)
    return false;

  if (in.peek() == u'e' || in.peek() == u'E') {
    // The exponent belongs to the number only when digits follow; the
    // reader is a copy so that "12e" or "12e+" stop before the "e".
    CommaFreeReader ahead = in;
    ahead.next();
    bool exponentNegative = false;
    if (ahead.peek() == u'+' || ahead.peek() == u'-') {
      exponentNegative = ahead.peek() == u'-';
      ahead.next();
    }
    long exponent = 0;
    bool exponentDigits = false;
    while (IsAsciiDigit(ahead.peek())) {
      exponentDigits = true;
      exponent = std::min(exponent * 10 + (ahead.peek() - u'0'), 100000L);
      ahead.next();
    }
    if (exponentDigits)
      n.exponent = exponentNegative ? -exponent : exponent;
  }
  n.magnitude = integerDigits > 0 ? integerDigits + n.exponent : n.exponent - leadingFractionZeros;
  return true;
}

} // namespace

Amount ReadAmount(const QString& text)
{
  if (text.isEmpty() || text.size() > kMaxAmountTextLength)
    return std::nullopt;
  ScannedNumber n;
  if (!ScanNumber(text, n))
    return 0.0;  // no number at the start of the text

  // "digits.digits e exponent" for the conversion; an exponent held at
  // ±100000 is out of the double's range just as the one typed.
  std::array<char, kMaxAmountTextLength + 16> buf{};
  const int integerDigits = n.digitCount - n.fractionDigits;
  char* p = std::copy_n(n.digits.data(), integerDigits, buf.data());
  *p++ = '.';
  p = std::copy_n(n.digits.data() + integerDigits, n.fractionDigits, p);
  *p++ = 'e';
  p = std::to_chars(p, buf.data() + buf.size(), n.exponent).ptr;
  // The sign is applied after the conversion, so that -0 stays -0.
  return ConvertDecimal(buf.data(), p, n.negative, n.magnitude);
}

ExactAmount ReadExactAmount(const QString& text)
{
  if (text.isEmpty() || text.size() > kMaxAmountTextLength)
    return std::nullopt;
  ScannedNumber n;
  if (!ScanNumber(text, n))
    return Decimal();  // no number at the start of the text
  if (!n.significant || n.magnitude < -kMaxExactIntegerDigits)
    return Decimal(0, 0, n.negative);
  if (n.magnitude > kMaxExactIntegerDigits)
    return Decimal::TooLarge(n.negative);

  Decimal::Integer units;
  if (n.digitCount <= 19) {
    std::uint64_t small = 0;
    for (int i = 0; i < n.digitCount; ++i)
      small = small * 10 + std::uint64_t(n.digits[size_t(i)] - '0');
    units = small;
  } else {
    // Leading zeros are no problem for the conversion from digits.
    int first = 0;
    while (n.digits[size_t(first)] == '0')
      ++first;
    units = Decimal::Integer(std::string(n.digits.data() + first, size_t(n.digitCount - first)));
  }
  const long scale = n.fractionDigits - n.exponent;
  if (scale < 0)
    return Decimal(units * Decimal::PowerOfTen(int(-scale)), 0, n.negative);
  return Decimal(std::move(units), int(scale), n.negative);
}

double RoundToInteger(double x, int32_t mode)
{
  if (mode != Revalue && mode != Omit && mode != Round)
    return x;
  if (!std::isfinite(x))
    return x;
  // The decision on the double's exact value, as for every figure of the
  // page; a double's six-decimal text is never an exact tie at a boundary,
  // so this is the text printf writes. The whole result is a double again.
  // A value that prints as whole is whole: products such as 1.1 × 100 =
  // 110.00000000000001 must not gain a unit from representation error.
  return RoundToInteger(Decimal(x), mode).ToDouble();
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

Decimal RoundToInteger(const Decimal& x, int32_t mode)
{
  if ((mode != Revalue && mode != Omit && mode != Round) || x.IsTooLarge())
    return x;
  // |x| written with six decimals, as whole millionths.
  constexpr int kSix = 6;
  const Decimal::Integer millionths =
      x.Scale() <= kSix ? x.Magnitude() * Decimal::PowerOfTen(kSix - x.Scale())
                        : DivideByPowerOfTenToNearestEven(x.Magnitude(), x.Scale() - kSix);
  static const Decimal::Integer kMillion = Decimal::PowerOfTen(kSix);
  Decimal::Integer whole;
  Decimal::Integer fraction;
  boost::multiprecision::divide_qr(millionths, kMillion, whole, fraction);
  bool up = false;
  switch (mode) {
  case Omit:
    break;
  case Revalue:
    // Up for positive values, toward zero for negative ones.
    up = !x.IsNegative() && !fraction.is_zero();
    break;
  default:
    // Half away from zero on the magnitude, so -2.5 gives -3 as 2.5 gives 3.
    up = fraction >= kMillion / 2;
    break;
  }
  if (up)
    ++whole;
  return Decimal(std::move(whole), 0, x.IsNegative());
}

Decimal RoundToDecimals(const Decimal& x, const RoundingRule& rule)
{
  const int32_t d = rule.NumberOfDecimal;
  const int32_t mode = rule.RoundType;
  if (d <= 0)
    return RoundToInteger(x, mode);
  if (d > kMaxDecimals || (mode != Revalue && mode != Omit && mode != Round))
    return x;
  return RoundToInteger(x.ScaledByPowerOfTen(d), mode).ScaledByPowerOfTen(-d);
}

} // namespace kestrix
