/*
 * Fills the date and counter fields of a document number pattern. One pass, Filled, serves both
 * the finished number and the name its counter is kept under; the two differ only in whether a
 * counter is handed in, so for one date they agree in all the text around the counter field.
 */
#include "core/DocumentNumberPattern.h"

#include <QRegularExpression>

#include <optional>

namespace kestrix {

namespace {

const QRegularExpression& FieldExpression()
{
  // The inner group leaves the braces out, so its length is the counter's digit count. Text such
  // as {YYYY} or {000a} doesn't match and stays as written.
  static const QRegularExpression expression(QStringLiteral("\\{(yyyy|yy|mm|dd|0+)\\}"));
  return expression;
}

// The pattern with each field replaced; a counter field is replaced only
// when a counter is given.
QString Filled(const QString& pattern, const QDate& date, std::optional<int64_t> counter)
{
  QString text;
  qsizetype from = 0;
  for (auto it = FieldExpression().globalMatch(pattern); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    text += pattern.mid(from, match.capturedStart() - from);
    from = match.capturedEnd();
    const QString field = match.captured(1);
    if (field == QLatin1String("yyyy"))
      text += QString::number(date.year()).rightJustified(4, u'0');
    else if (field == QLatin1String("yy"))
      text += QString::number(date.year() % 100).rightJustified(2, u'0');
    else if (field == QLatin1String("mm"))
      text += QString::number(date.month()).rightJustified(2, u'0');
    else if (field == QLatin1String("dd"))
      text += QString::number(date.day()).rightJustified(2, u'0');
    else if (counter)
      text += QString::number(*counter).rightJustified(field.size(), u'0');
    else
      text += match.captured(0);
  }
  // The text after the last field; with no field at all, from is still 0 and this is the whole
  // pattern.
  return text + pattern.mid(from);
}

} // namespace

bool HasNumberCounter(const QString& pattern)
{
  for (auto it = FieldExpression().globalMatch(pattern); it.hasNext();)
    if (it.next().captured(1).startsWith(u'0'))
      return true;
  return false;
}

QString NumberCounterName(const QString& pattern, const QDate& date)
{
  return Filled(pattern, date, std::nullopt);
}

QString FormatDocumentNumber(const QString& pattern, const QDate& date, int64_t counter)
{
  return Filled(pattern, date, counter);
}

} // namespace kestrix
