#include "core/Decimal.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace kestrix {

namespace {

using Integer = Decimal::Integer;

// Digits of a non-negative integer; the common small case without the
// general conversion.
std::string DigitsOf(const Integer& value)
{
  if (value <= std::numeric_limits<std::uint64_t>::max()) {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value.convert_to<std::uint64_t>());
    Q_ASSERT(ec == std::errc());
    return std::string(buf, end);
  }
  return value.str();
}

// value × base^n for a base of 5 or 10, in steps that fit a 64-bit factor.
void MultiplyByPower(Integer& value, std::uint64_t base, int n)
{
  const int step = base == 5 ? 27 : 19;  // 5^27 and 10^19 fit 64 bits
  std::uint64_t stepFactor = 1;
  for (int i = 0; i < step; ++i)
    stepFactor *= base;
  for (; n >= step; n -= step)
    value *= stepFactor;
  std::uint64_t rest = 1;
  for (; n > 0; --n)
    rest *= base;
  value *= rest;
}

// Magnitudes of a and b brought to the larger of their scales.
std::pair<Integer, Integer> Aligned(const Decimal& a, const Decimal& b, int scale)
{
  return {a.Scale() == scale ? a.Magnitude() : a.Magnitude() * Decimal::PowerOfTen(scale - a.Scale()),
          b.Scale() == scale ? b.Magnitude() : b.Magnitude() * Decimal::PowerOfTen(scale - b.Scale())};
}

} // namespace

Decimal::Integer Decimal::PowerOfTen(int n)
{
  Q_ASSERT(n >= 0);
  // The page's figures use small powers over and over; larger ones are rare.
  static const std::array<Integer, 40> small = [] {
    std::array<Integer, 40> powers;
    Integer p = 1;
    for (Integer& power : powers) {
      power = p;
      p *= 10;
    }
    return powers;
  }();
  if (n < int(small.size()))
    return small[size_t(n)];
  Integer power = small.back();
  MultiplyByPower(power, 10, n - int(small.size()) + 1);
  return power;
}

Decimal::Decimal(double x)
{
  if (std::isnan(x)) {
    m_tooLarge = true;
    return;
  }
  m_negative = std::signbit(x);
  if (std::isinf(x)) {
    m_tooLarge = true;
    return;
  }
  const double a = std::fabs(x);
  if (a == 0)
    return;
  // a = mantissa × 2^exponent with an odd whole mantissa of at most 53 bits.
  int exponent = 0;
  std::uint64_t mantissa = std::uint64_t(std::ldexp(std::frexp(a, &exponent), 53));
  exponent -= 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent >= 0) {
    m_magnitude = mantissa;
    m_magnitude <<= exponent;
  } else {
    // mantissa / 2^k = mantissa × 5^k / 10^k
    m_magnitude = mantissa;
    MultiplyByPower(m_magnitude, 5, -exponent);
    m_scale = -exponent;
  }
}

Decimal::Decimal(Integer magnitude, int scale, bool negative)
  : m_magnitude(std::move(magnitude)), m_scale(scale), m_negative(negative)
{
  Q_ASSERT(m_magnitude >= 0 && m_scale >= 0);
}

Decimal Decimal::TooLarge(bool negative)
{
  Decimal d;
  d.m_tooLarge = true;
  d.m_negative = negative;
  return d;
}

Decimal Decimal::operator-() const
{
  Decimal d = *this;
  d.m_negative = !m_negative;
  return d;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
  if (a.m_tooLarge || b.m_tooLarge)
    return Decimal::TooLarge(a.m_tooLarge ? a.m_negative : b.m_negative);
  const int scale = std::max(a.m_scale, b.m_scale);
  auto [x, y] = Aligned(a, b, scale);
  if (a.m_negative == b.m_negative)
    return Decimal(x + y, scale, a.m_negative);  // -0 + -0 stays -0
  if (x == y)
    return Decimal(Integer(0), scale, false);     // x - x is +0
  if (x > y)
    return Decimal(x - y, scale, a.m_negative);
  return Decimal(y - x, scale, b.m_negative);
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
  const bool negative = a.m_negative != b.m_negative;
  if (a.m_tooLarge || b.m_tooLarge)
    return Decimal::TooLarge(negative);
  return Decimal(a.m_magnitude * b.m_magnitude, a.m_scale + b.m_scale, negative);
}

bool operator==(const Decimal& a, const Decimal& b)
{
  if (a.m_tooLarge || b.m_tooLarge)
    return a.m_tooLarge && b.m_tooLarge && a.m_negative == b.m_negative;
  if (a.IsZero() && b.IsZero())
    return true;
  if (a.m_negative != b.m_negative)
    return false;
  const auto [x, y] = Aligned(a, b, std::max(a.m_scale, b.m_scale));
  return x == y;
}

Decimal Decimal::ScaledByPowerOfTen(int exponent) const
{
  if (m_tooLarge || exponent == 0)
    return *this;
  Decimal d = *this;
  if (exponent < 0) {
    d.m_scale += -exponent;
  } else if (m_scale >= exponent) {
    d.m_scale -= exponent;
  } else {
    d.m_magnitude *= PowerOfTen(exponent - m_scale);
    d.m_scale = 0;
  }
  return d;
}

double Decimal::ToDouble() const
{
  if (m_tooLarge)
    return m_negative ? -HUGE_VAL : HUGE_VAL;
  // The standard conversion rounds correctly; out of the double's range it
  // reports no value, and the result is then an infinity or a zero.
  const std::string text = DigitsOf(m_magnitude) + "e-" + std::to_string(m_scale);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  Q_UNUSED(ptr);
  if (ec == std::errc::result_out_of_range) {
    // Too large for a double only when the integer part has more than 308 digits.
    value = int(DigitsOf(m_magnitude).size()) - m_scale > 308 ? HUGE_VAL : 0.0;
  }
  return m_negative ? -value : value;
}

std::string Decimal::ToFixed(int decimals) const
{
  Q_ASSERT(!m_tooLarge && decimals >= 0);
  const Integer units = m_scale <= decimals ? m_magnitude * PowerOfTen(decimals - m_scale)
                                            : DivideByPowerOfTenToNearestEven(m_magnitude, m_scale - decimals);
  std::string digits = DigitsOf(units);
  if (decimals > 0) {
    if (int(digits.size()) <= decimals)
      digits.insert(0, size_t(decimals + 1) - digits.size(), '0');
    digits.insert(digits.size() - size_t(decimals), 1, '.');
  }
  if (m_negative)
    digits.insert(0, 1, '-');
  return digits;
}

Decimal::Integer DivideByPowerOfTenToNearestEven(const Decimal::Integer& units, int digits)
{
  if (digits <= 0)
    return units;
  const Integer divisor = Decimal::PowerOfTen(digits);
  Integer quotient;
  Integer remainder;
  boost::multiprecision::divide_qr(units, divisor, quotient, remainder);
  const Integer twice = remainder * 2;
  if (twice > divisor || (twice == divisor && bit_test(quotient, 0)))
    ++quotient;
  return quotient;
}

} // namespace kestrix
