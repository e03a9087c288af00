#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <string>

namespace kestrix {

// An exact decimal number: ±magnitude × 10^-scale, on Boost.Multiprecision's
// arbitrary-size integer. Sums, products and shifts by powers of ten are
// exact at any size, so a figure never gains or loses a sen the way a binary
// double does above about 2^26.
//
// Two things a plain integer does not carry are kept because the page always
// showed them: the sign of zero (-0.001 truncated to two decimals is written
// "-0.00"), and one value beyond every figure, "too large", for numbers read
// with an exponent that no text form could ever write. Too large stays too
// large through every operation and is written as no text, as an infinity
// was before.
class Decimal
{
public:
  using Integer = boost::multiprecision::cpp_int;

  // Positive zero.
  Decimal() = default;
  // The exact value of a double (a double is a binary fraction, so its value
  // always has a finite decimal expansion). Infinities are too large; NaN is
  // too large without a sign.
  explicit Decimal(double x);
  // magnitude × 10^-scale with the given sign; magnitude must not be negative.
  Decimal(Integer magnitude, int scale, bool negative);
  static Decimal TooLarge(bool negative);

  bool IsNegative() const { return m_negative; }
  bool IsZero() const { return !m_tooLarge && m_magnitude.is_zero(); }
  bool IsTooLarge() const { return m_tooLarge; }
  int Scale() const { return m_scale; }
  const Integer& Magnitude() const { return m_magnitude; }

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  // The same value (+0 equals -0); too large equals too large of the same sign.
  friend bool operator==(const Decimal& a, const Decimal& b);

  // × 10^exponent, exactly.
  Decimal ScaledByPowerOfTen(int exponent) const;

  // The nearest double, an infinity when too large. Only for places that
  // still hand a plain double on.
  double ToDouble() const;

  // Fixed notation with `decimals` (≥ 0) digits after the point (none and no
  // point for 0), rounded to nearest with ties to even, as printf's "%.*f"
  // writes an exactly held value; a minus sign whenever the sign is negative,
  // also for zero. Not for too large.
  std::string ToFixed(int decimals) const;

  // 10^n.
  static Integer PowerOfTen(int n);

private:
  Integer m_magnitude;   // never negative
  int m_scale = 0;       // number of decimals, never negative
  bool m_negative = false;
  bool m_tooLarge = false;
};

// |units| ÷ 10^digits rounded to a whole number, to nearest with ties to even.
Decimal::Integer DivideByPowerOfTenToNearestEven(const Decimal::Integer& units, int digits);

} // namespace kestrix
