/*
 * Checks how payment terms and a start date give a due date, and how terms and dates are written
 * as text and read back. The two builders fill the terms for the tables below, one from a closing
 * day, month offset and pay day, the other from a number of days. Unusable input shows up as an
 * invalid date or as terms equal to default-constructed ones.
 */
#include "core/PaymentTerms.h"

#include <gtest/gtest.h>

using namespace kestrix;

namespace {

PaymentTerms Closing(int closingDay, int monthOffset, int payDay)
{
  PaymentTerms terms;
  terms.kind = PaymentTerms::Kind::Closing;
  terms.closingDay = closingDay;
  terms.monthOffset = monthOffset;
  terms.payDay = payDay;
  return terms;
}

PaymentTerms Days(int days)
{
  PaymentTerms terms;
  terms.kind = PaymentTerms::Kind::Days;
  terms.days = days;
  return terms;
}

} // namespace

TEST(PaymentTerms, DueDatesFollowTheTermsAcrossMonthEndsAndLeapYears)
{
  struct Case {
    const char* terms;
    PaymentTerms value;
    QDate date;
    QDate due;
  };
  // A date after the closing day belongs to the next closing: with closing day 20, March 20 falls
  // due on April 10 but March 21 on May 10. A day the month lacks means its last day, so closing
  // day 30 still takes in February 28.
  const Case cases[] = {
      {"月末締め翌月末払い", Closing(31, 1, 31), {2026, 1, 15}, {2026, 2, 28}},
      {"月末締め翌月末払い 閏年", Closing(31, 1, 31), {2024, 1, 31}, {2024, 2, 29}},
      {"月末締め翌月末払い 年越し", Closing(31, 1, 31), {2026, 12, 1}, {2027, 1, 31}},
      {"月末締め翌々月10日払い", Closing(31, 2, 10), {2026, 11, 30}, {2027, 1, 10}},
      {"20日締め翌月10日払い 締め日当日", Closing(20, 1, 10), {2026, 3, 20}, {2026, 4, 10}},
      {"20日締め翌月10日払い 締め日の翌日", Closing(20, 1, 10), {2026, 3, 21}, {2026, 5, 10}},
      {"30日締め 2月は月末で締める", Closing(30, 1, 30), {2026, 2, 28}, {2026, 3, 30}},
      {"30日締め翌月30日払い 2月は月末", Closing(30, 1, 30), {2025, 1, 15}, {2025, 2, 28}},
      {"30日締めの翌日", Closing(30, 1, 30), {2025, 1, 31}, {2025, 3, 30}},
      {"25日締め当月末払い", Closing(25, 0, 31), {2026, 4, 25}, {2026, 4, 30}},
      {"30日後", Days(30), {2026, 1, 31}, {2026, 3, 2}},
      {"30日後 閏年", Days(30), {2024, 1, 31}, {2024, 3, 1}},
      {"0日", Days(0), {2026, 5, 1}, {2026, 5, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DueDateByTerms(c.value, c.date), c.due) << c.terms;
  EXPECT_FALSE(DueDateByTerms(PaymentTerms{}, QDate(2026, 5, 1)).isValid());
  EXPECT_FALSE(DueDateByTerms(Days(30), QDate()).isValid());
}

TEST(PaymentTerms, StoredFormRoundTripsAndAnythingElseReadsAsNone)
{
  for (const PaymentTerms& terms : {PaymentTerms{}, Days(45), Closing(31, 1, 31), Closing(20, 0, 5)})
    EXPECT_EQ(PaymentTermsOfText(PaymentTermsText(terms)), terms) << PaymentTermsText(terms).toStdString();
  EXPECT_EQ(PaymentTermsText(Closing(20, 1, 10)), QStringLiteral("closing:20,1,10"));
  // Shape alone is not enough: closing day 0, month offset 13 and a negative day count are refused
  // although they parse as numbers.
  for (const char* text : {"", "days:", "days:-1", "days:x", "closing:31,1", "closing:0,1,31", "closing:31,13,31", "weeks:2"})
    EXPECT_EQ(PaymentTermsOfText(QString::fromLatin1(text)), PaymentTerms{}) << text;
  EXPECT_EQ(StoredDateText(QDate(2027, 1, 5)), QStringLiteral("2027-01-05"));
  EXPECT_EQ(DateOfStoredText(QStringLiteral("2027-01-05")), QDate(2027, 1, 5));
  EXPECT_FALSE(DateOfStoredText(QStringLiteral("2027/01/05")).isValid());
}
