/*
 * Works out due dates from payment terms and converts terms and dates to and from their stored
 * texts. DueDateByTerms relies on DayOfMonth to bring closing and pay days within the month's
 * length, while PaymentTermsOfText accepts a text only if all its numbers are in range.
 */
#include "core/PaymentTerms.h"

#include <QStringList>

#include <algorithm>

namespace kestrix {

namespace {

// The day of that month, the month's last day for a day beyond it.
QDate DayOfMonth(int year, int month, int day)
{
  // Counting from the first keeps the result inside the month: day 31 in February 2023 is clamped
  // to 28, and 27 days are added. A day below 1 gives the first. Year and month must form a valid
  // date, as clamp needs a month length of at least 1.
  const QDate first(year, month, 1);
  return first.addDays(std::clamp(day, 1, first.daysInMonth()) - 1);
}

} // namespace

QDate DueDateByTerms(const PaymentTerms& terms, const QDate& date)
{
  if (!date.isValid())
    return {};
  switch (terms.kind) {
  case PaymentTerms::Kind::None: return {};
  case PaymentTerms::Kind::Days: return date.addDays(std::max(0, terms.days));
  case PaymentTerms::Kind::Closing: {
    // Past the closing day the invoice falls into the next month's period.
    const QDate closing = DayOfMonth(date.year(), date.month(), terms.closingDay);
    // An invoice dated on the closing day still belongs to that month. With closing day 20, offset
    // 1 and pay day 10, 20 January is due on 10 February but 25 January on 10 March.
    const QDate closingMonth = date > closing ? QDate(date.year(), date.month(), 1).addMonths(1)
                                              : QDate(date.year(), date.month(), 1);
    const QDate payMonth = closingMonth.addMonths(std::max(0, terms.monthOffset));
    return DayOfMonth(payMonth.year(), payMonth.month(), terms.payDay);
  }
  }
  return {};
}

QString PaymentTermsText(const PaymentTerms& terms)
{
  switch (terms.kind) {
  case PaymentTerms::Kind::None: return {};
  case PaymentTerms::Kind::Days: return QStringLiteral("days:%1").arg(terms.days);
  case PaymentTerms::Kind::Closing:
    return QStringLiteral("closing:%1,%2,%3").arg(terms.closingDay).arg(terms.monthOffset).arg(terms.payDay);
  }
  return {};
}

PaymentTerms PaymentTermsOfText(const QString& text)
{
  PaymentTerms terms;
  // Once one field fails, ok stays false for the fields after it, so the kind is set only when
  // every number was good.
  const auto number = [](const QString& field, int low, int high, bool& ok) {
    bool read = false;
    const int value = field.trimmed().toInt(&read, 10);
    ok = ok && read && value >= low && value <= high;
    return value;
  };
  bool ok = true;
  if (text.startsWith(QLatin1String("days:"))) {
    terms.days = number(text.mid(5), 0, 3650, ok);
    if (ok)
      terms.kind = PaymentTerms::Kind::Days;
  } else if (text.startsWith(QLatin1String("closing:"))) {
    const QStringList fields = text.mid(8).split(u',');
    if (fields.size() == 3) {
      terms.closingDay = number(fields[0], 1, 31, ok);
      terms.monthOffset = number(fields[1], 0, 12, ok);
      terms.payDay = number(fields[2], 1, 31, ok);
      if (ok)
        terms.kind = PaymentTerms::Kind::Closing;
    }
  }
  // Drops numbers read before a failure: "closing:20,13,10" has an offset above 12 and gives the
  // default terms, not closingDay 20, so it compares equal to PaymentTerms{}.
  return terms.kind == PaymentTerms::Kind::None ? PaymentTerms{} : terms;
}

QString StoredDateText(const QDate& date)
{
  return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// An empty text gives an invalid date, which mirrors how StoredDateText writes one.
QDate DateOfStoredText(const QString& text)
{
  // Exactly the stored form: Qt's own ISO reading takes other separators too.
  return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

} // namespace kestrix
