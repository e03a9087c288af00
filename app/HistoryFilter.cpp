/*
 * Turns the typed search texts and the history entries into values that can be compared, and
 * decides which entries match. FilterOfTexts reads the panel's texts into a filter, SearchKeyOf
 * reads an entry into a key, and Matches compares the two without parsing anything. Both sides go
 * through FoldForSearch, ReadYenAmount and the same yyyymmdd numbers, so a change to one of these
 * has to suit both. SearchKeyOf leaves itemText empty; until it is filled from ItemSearchTextOf,
 * words are looked for in the entry's own text only.
 */
#include "app/HistoryFilter.h"

#include "core/ReportType.h"
#include "core/WidthFolding.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace kestrix {

namespace {

// Full-width forms and the kana: the only characters ToHalfWidthChar changes.
bool MayFold(char16_t c)
{
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Packs a date so that comparing the numbers compares the days: 2024, 5, 3 gives 20240503. The
// parts are not checked here; ReadDateSpan checks its own before it calls.
int DateNumber(int year, int month, int day)
{
  return year * 10000 + month * 100 + day;
}

} // namespace

QString FoldForSearch(const QString& text)
{
  QString folded;
  folded.reserve(text.size());
  for (const QChar c : text) {
    if (MayFold(c.unicode()))
      folded += ToHalfWidthChar(c);
    else
      folded += c;
  }
  return folded.toCaseFolded();
}

QString SearchTextOf(const HistoryEntry& entry)
{
  // The words of a filter are split at white space and so hold no line break, which is why one
  // between the parts keeps them apart.
  return FoldForSearch(entry.customer + u'\n' + entry.subject + u'\n' + entry.number);
}

QString ItemSearchTextOf(const QStringList& itemNames)
{
  return FoldForSearch(itemNames.join(u'\n'));
}

ExactAmount ReadYenAmount(const QString& text)
{
  // Built for every entry of the history: the full-width fold and its
  // allocations only where a character needs it.
  const bool wide = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return MayFold(c.unicode()); });
  QStringView figure = QStringView(text).trimmed();
  // Declared outside the branch because figure may point into it until the function returns.
  QString folded;
  if (wide) {
    folded = ToHalfWidth(text);
    figure = QStringView(folded).trimmed();
  }
  // The money box writes a yen sign before the figure and a dash after it;
  // a user may also write 円 after it.
  const auto isYenSign = [](QChar c) { return c == u'\\' || c == u'¥' || c == u'￥'; };
  while (!figure.isEmpty() && isYenSign(figure.front()))
    figure = figure.mid(1).trimmed();
  // 円 goes before the dash is looked for, so "500-円" reads as 500, while "500円-" keeps both and is
  // refused below.
  if (figure.endsWith(u'円'))
    figure.chop(1);
  // Only a dash right after a digit is dropped. A lone "-" stays and fails for want of digits.
  if (figure.size() > 1 && figure.endsWith(u'-') && figure[figure.size() - 2].isDigit())
    figure.chop(1);
  figure = figure.trimmed();

  // A sign, digits with commas, and decimals: nothing else.
  qsizetype i = 0;
  if (i < figure.size() && figure[i] == u'-')
    ++i;
  bool digits = false;
  bool point = false;
  for (; i < figure.size(); ++i) {
    const QChar c = figure[i];
    // Commas need a digit before them and may not follow the point: "1,000.5" passes, ",500" and
    // "1.0,0" do not. The size of the groups is not checked.
    if (c >= u'0' && c <= u'9')
      digits = true;
    else if (c == u',' && !point && digits)
      continue;
    else if (c == u'.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digits)
    return std::nullopt;
  return ReadExactAmount(figure.toString());
}

int CompareAmounts(const Decimal& a, const Decimal& b)
{
  // Zero counts as having no sign, so a zero marked negative equals a plain zero.
  const int signA = a.IsZero() ? 0 : (a.IsNegative() ? -1 : 1);
  const int signB = b.IsZero() ? 0 : (b.IsNegative() ? -1 : 1);
  if (signA != signB)
    return signA < signB ? -1 : 1;
  if (signA == 0)
    return 0;
  // Amounts that are too large are ranked without their digits: one of them outranks an ordinary
  // amount in magnitude, and two of the same sign count as equal. Multiplying by the sign puts a
  // negative one below -5.
  if (a.IsTooLarge() || b.IsTooLarge()) {
    if (a.IsTooLarge() == b.IsTooLarge())
      return 0;
    return (a.IsTooLarge() ? 1 : -1) * signA;
  }
  // The magnitude with fewer decimals is scaled up to the other's. For 1.5 and 1.25, 15 becomes
  // 150 and is compared with 125, so 1.5 is greater; for two negatives the sign turns the result
  // round.
  int magnitudeOrder = 0;
  if (a.Scale() == b.Scale()) {
    magnitudeOrder = a.Magnitude().compare(b.Magnitude());
  } else if (a.Scale() < b.Scale()) {
    const Decimal::Integer scaled = a.Magnitude() * Decimal::Integer(boost::multiprecision::pow(Decimal::Integer(10), unsigned(b.Scale() - a.Scale())));
    magnitudeOrder = scaled.compare(b.Magnitude());
  } else {
    const Decimal::Integer scaled = b.Magnitude() * Decimal::Integer(boost::multiprecision::pow(Decimal::Integer(10), unsigned(a.Scale() - b.Scale())));
    magnitudeOrder = a.Magnitude().compare(scaled);
  }
  magnitudeOrder = magnitudeOrder < 0 ? -1 : (magnitudeOrder > 0 ? 1 : 0);
  return signA * magnitudeOrder;
}

std::optional<DateSpan> ReadDateSpan(const QString& text)
{
  const QString folded = ToHalfWidth(text).trimmed();
  if (folded.isEmpty())
    return std::nullopt;
  static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
  // Each separator is matched by itself, so "2024/5-3" is read too. A short year is taken as it
  // stands: "24/5" is May of the year 24.
  static const QRegularExpression parted(QStringLiteral("^(\\d{1,4})(?:[/.\\-](\\d{1,2})(?:[/.\\-](\\d{1,2}))?)?$"));
  QRegularExpressionMatch match = compact.match(folded);
  if (!match.hasMatch())
    match = parted.match(folded);
  if (!match.hasMatch())
    return std::nullopt;
  const int year = match.captured(1).toInt();
  const bool hasMonth = match.hasCaptured(2) && !match.captured(2).isEmpty();
  const bool hasDay = match.hasCaptured(3) && !match.captured(3).isEmpty();
  if (year < 1 || year > 9999)
    return std::nullopt;
  if (!hasMonth)
    return DateSpan{DateNumber(year, 1, 1), DateNumber(year, 12, 31)};
  const int month = match.captured(2).toInt();
  if (month < 1 || month > 12)
    return std::nullopt;
  // The month's length comes from the calendar: "2024/2" covers 20240201 to 20240229.
  if (!hasDay)
    return DateSpan{DateNumber(year, month, 1), DateNumber(year, month, QDate(year, month, 1).daysInMonth())};
  const int day = match.captured(3).toInt();
  // A day the month lacks, such as 2024/2/30, is refused and not moved to a neighbouring day.
  if (!QDate::isValid(year, month, day))
    return std::nullopt;
  return DateSpan{DateNumber(year, month, day), DateNumber(year, month, day)};
}

bool HistoryFilter::IsEmpty() const
{
  return words.isEmpty() && !firstDate && !lastDate && !minAmount && !maxAmount && !kind;
}

HistoryFilter FilterOfTexts(const HistoryFilterTexts& texts)
{
  HistoryFilter filter;
  filter.words = FoldForSearch(texts.search).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  // The lower limit takes the first day of its span and the upper limit the last, so "2024/5" in
  // both fields covers the whole month, 20240501 to 20240531.
  if (const auto from = ReadDateSpan(texts.fromDate))
    filter.firstDate = from->first;
  if (const auto to = ReadDateSpan(texts.toDate))
    filter.lastDate = to->last;
  filter.minAmount = ReadYenAmount(texts.minAmount);
  filter.maxAmount = ReadYenAmount(texts.maxAmount);
  filter.kind = texts.kind;
  return filter;
}

int KindOfText(const QString& kindText)
{
  bool ok = false;
  const int kind = kindText.trimmed().toInt(&ok);
  return ok ? ShownReportType(kind) : int(Bill);
}

HistorySearchKey SearchKeyOf(const HistoryEntry& entry)
{
  HistorySearchKey key;
  key.text = SearchTextOf(entry);
  key.date = DateNumber(entry.year, entry.month, entry.day);
  key.amount = ReadYenAmount(entry.amount);
  key.kind = KindOfText(entry.kind);
  return key;
}

bool Matches(const HistorySearchKey& key, const HistoryFilter& filter)
{
  if (filter.kind && key.kind != *filter.kind)
    return false;
  if (filter.firstDate && key.date < *filter.firstDate)
    return false;
  if (filter.lastDate && key.date > *filter.lastDate)
    return false;
  if (filter.minAmount || filter.maxAmount) {
    // An entry whose amount could not be read fails as soon as either limit is set; without limits
    // it can still match.
    if (!key.amount)
      return false;
    if (filter.minAmount && CompareAmounts(*key.amount, *filter.minAmount) < 0)
      return false;
    if (filter.maxAmount && CompareAmounts(*key.amount, *filter.maxAmount) > 0)
      return false;
  }
  // Each word may be found in either text, so one word can match the customer and the next an item
  // name.
  for (const QString& word : filter.words)
    if (!key.text.contains(word) && !key.itemText.contains(word))
      return false;
  return true;
}

} // namespace kestrix
