#pragma once

#include "core/Decimal.h"

namespace kestrix {

// The income tax withheld from a payment to an individual (源泉徴収税額, for
// fees such as design, writing or lectures): 10.21 % of the payment up to
// ¥1,000,000, and ¥102,100 plus 20.42 % of what exceeds it, fractions below
// one yen dropped. The base is the payment before consumption tax where an
// invoice shows the tax apart, else the whole payment. No tax is withheld
// from a base that is zero or below.
Decimal WithholdingTax(const Decimal& base);

} // namespace kestrix
