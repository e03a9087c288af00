/*
 * Works out a two-bracket tax in exact decimals, so the only rounding is the final cut to whole
 * yen.
 */
#include "core/Withholding.h"

#include "core/Amount.h"

namespace kestrix {

namespace {

Decimal Yen(int64_t yen)
{
  return Decimal(Decimal::Integer(yen < 0 ? -yen : yen), 0, yen < 0);
}

// Rates as exact decimals: 10.21 % and 20.42 %.
const Decimal& LowerRate()
{
  // 1021 with four decimal places is 0.1021.
  static const Decimal rate(Decimal::Integer(1021), 4, false);
  return rate;
}

const Decimal& UpperRate()
{
  static const Decimal rate(Decimal::Integer(2042), 4, false);
  return rate;
}

} // namespace

Decimal WithholdingTax(const Decimal& base)
{
  if (base.IsTooLarge() || base.IsNegative() || base.IsZero())
    return Yen(0);
  const Decimal excess = base + -Yen(1000000);
  // Both branches meet at 1,000,000, where each gives 102,100; a base of 1,500,000 gives 102,100 +
  // 500,000 × 0.2042 = 204,200.
  const Decimal tax = (excess.IsNegative() || excess.IsZero()) ? base * LowerRate()
                                                               : Yen(102100) + excess * UpperRate();
  return RoundToInteger(tax, Omit);
}

} // namespace kestrix
