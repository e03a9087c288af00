#include "core/Result.h"

#include <gtest/gtest.h>

#include <variant>

using namespace kestrix;

namespace {

Result<int> Parsed(const QString& text)
{
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok)
    return Failure{QStringLiteral("数字ではありません。"), FailureKind::NotReadable};
  return value;
}

} // namespace

// A success has no failure to show: asking it for one gives an empty text
// and the plain kind, never a read of the absent failure.
TEST(Result, ASuccessHasNoFailure)
{
  const Result<void> done;
  EXPECT_TRUE(done);
  EXPECT_TRUE(done.error().isEmpty());
  EXPECT_EQ(done.kind(), FailureKind::Failed);
  EXPECT_FALSE(done.damagedStore());

  const Result<int> parsed = Parsed(QStringLiteral("42"));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, 42);
  EXPECT_TRUE(parsed.error().isEmpty());
  EXPECT_FALSE(parsed.damagedStore());
}

TEST(Result, AFailureCarriesItsMessageAndKind)
{
  const Result<int> parsed = Parsed(QStringLiteral("四十二"));
  EXPECT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), QStringLiteral("数字ではありません。"));
  EXPECT_EQ(parsed.kind(), FailureKind::NotReadable);
  // Taking the value of a failure is a fault of ours, not a quiet zero.
  EXPECT_THROW(parsed.value(), std::bad_variant_access);

  const Result<void> damaged = Failure{QStringLiteral("壊れています。"), FailureKind::DamagedStore};
  EXPECT_FALSE(damaged);
  EXPECT_TRUE(damaged.damagedStore());
  EXPECT_EQ(damaged.error(), QStringLiteral("壊れています。"));

  // A failure without a kind is the plain one; a success after it is clean.
  Result<void> outcome = Failure{QStringLiteral("失敗しました。")};
  EXPECT_EQ(outcome.kind(), FailureKind::Failed);
  EXPECT_FALSE(outcome.damagedStore());
  outcome = Result<void>();
  EXPECT_TRUE(outcome);
  EXPECT_TRUE(outcome.error().isEmpty());
}
