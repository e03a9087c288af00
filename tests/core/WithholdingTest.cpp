#include "core/Amount.h"
#include "core/Withholding.h"

#include <gtest/gtest.h>

using namespace kestrix;

// The withholding on fees paid to individuals: 10.21 % up to ¥1,000,000,
// ¥102,100 plus 20.42 % of the excess above it, fractions below one yen
// dropped; worked through at and around the boundary.
TEST(Withholding, TheTaxAcrossTheOneMillionYenBoundary)
{
  struct Case {
    const char* base;
    const char* tax;
  };
  const Case cases[] = {
      {"0", "0"},
      {"1", "0"},             // 0.1021
      {"10", "1"},            // 1.021
      {"10000", "1021"},
      {"55555", "5672"},      // 5,672.1655
      {"100000", "10210"},
      {"999999", "102099"},   // 102,099.8979
      {"1000000", "102100"},
      {"1000001", "102100"},  // 102,100.2042
      {"1000004", "102100"},  // 102,100.8168
      {"1000005", "102101"},  // 102,101.021
      {"1234567", "149998"},  // 102,100 + 47,898.5814
      {"1500000", "204200"},
      {"2000000", "306300"},
      {"99999.99", "10209"},  // 10,209.998979: sen in the base count
      {"12345678901234567890", "2520987631631996663"}, // 102,100 + 20.42 % of the excess, exactly
      {"-50000", "0"},
  };
  for (const Case& c : cases) {
    const ExactAmount base = ReadExactAmount(QString::fromLatin1(c.base));
    ASSERT_TRUE(base) << c.base;
    EXPECT_EQ(WithholdingTax(*base).ToFixed(0), c.tax) << c.base;
  }
}
