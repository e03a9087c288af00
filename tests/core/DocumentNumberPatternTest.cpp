#include "core/DocumentNumberPattern.h"

#include <gtest/gtest.h>

using namespace kestrix;

TEST(DocumentNumberPattern, FieldsFillFromTheDateAndTheCounter)
{
  struct Case {
    const char* pattern;
    int year, month, day;
    int64_t counter;
    const char* number;
    const char* counterName;
  };
  const Case cases[] = {
      {"INV-{yyyy}-{0000}", 2026, 12, 16, 7, "INV-2026-0007", "INV-2026-{0000}"},
      {"見{yy}{mm}-{000}", 2027, 1, 5, 42, "見2701-042", "見2701-{000}"},
      {"{yyyy}{mm}{dd}-{0}", 2024, 2, 29, 3, "20240229-3", "20240229-{0}"},
      // A counter outgrows its width rather than wrapping round.
      {"No.{00}", 2026, 5, 1, 123, "No.123", "No.{00}"},
      // Text that is no field stays as written, braces and all.
      {"{x}{YYYY}{0a}-{00}", 2026, 5, 1, 1, "{x}{YYYY}{0a}-01", "{x}{YYYY}{0a}-{00}"},
      {"A{00}B{00}", 2026, 5, 1, 9, "A09B09", "A{00}B{00}"},
  };
  for (const Case& c : cases) {
    const QString pattern = QString::fromUtf8(c.pattern);
    const QDate date(c.year, c.month, c.day);
    EXPECT_EQ(FormatDocumentNumber(pattern, date, c.counter), QString::fromUtf8(c.number)) << c.pattern;
    EXPECT_EQ(NumberCounterName(pattern, date), QString::fromUtf8(c.counterName)) << c.pattern;
    EXPECT_TRUE(HasNumberCounter(pattern)) << c.pattern;
  }
  for (const char* noCounter : {"", "INV-{yyyy}", "{a0}", "{00x}", "0000"})
    EXPECT_FALSE(HasNumberCounter(QString::fromLatin1(noCounter))) << noCounter;
}

// A pattern with the year starts counting again each year; one with the
// month each month; one without date fields never does.
TEST(DocumentNumberPattern, PeriodsFollowTheDateFieldsUsed)
{
  const QDate dec31(2026, 12, 31);
  const QDate jan1(2027, 1, 1);
  const QDate jan31(2027, 1, 31);
  EXPECT_NE(NumberCounterName("INV-{yyyy}-{0000}", dec31), NumberCounterName("INV-{yyyy}-{0000}", jan1));
  EXPECT_EQ(NumberCounterName("INV-{yyyy}-{0000}", jan1), NumberCounterName("INV-{yyyy}-{0000}", jan31));
  EXPECT_NE(NumberCounterName("{yy}{mm}-{000}", jan31), NumberCounterName("{yy}{mm}-{000}", jan31.addDays(1)));
  EXPECT_EQ(NumberCounterName("No.{00000}", dec31), NumberCounterName("No.{00000}", jan1));
}
