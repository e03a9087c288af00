/*
 * Holds one document's field texts, item rows, reduced-rate marks and extra values, and converts
 * between them and their stored names and forms. The order of DocumentFieldNames() is the index
 * into the fields array, and cells and marks share one row count, which SetRowCount keeps equal.
 * StoredNameLess is the one rule for comparing stored names: it orders the extras and also decides
 * which names belong to the body.
 */
#include "core/DocumentRecord.h"

#include <algorithm>

namespace kestrix {

const QStringList& DocumentFieldNames()
{
  // Year() to Subject() read fixed positions of this order, and Field() indexes a ten-element
  // array with it, so a name can't be moved, added or removed here alone.
  static const QStringList names{
      QStringLiteral("YearEdit"), QStringLiteral("MonthEdit"), QStringLiteral("DayEdit"),
      QStringLiteral("NoEdit"), QStringLiteral("NameEdit"), QStringLiteral("ItemEdit"),
      QStringLiteral("MoneyEdit"), QStringLiteral("SubtotalEdit"), QStringLiteral("TaxEdit"),
      QStringLiteral("TotalEdit")};
  return names;
}

QString DocumentRowKey(int row)
{
  // Two digits are a minimum: row 7 gives D07, row 100 gives D100.
  return QString::asprintf("D%02d", row);
}

QString DocumentRecord::Field(const QString& name) const
{
  const qsizetype index = DocumentFieldNames().indexOf(name);
  return index < 0 ? QString() : fields[size_t(index)];
}

void DocumentRecord::SetField(const QString& name, const QString& text)
{
  const qsizetype index = DocumentFieldNames().indexOf(name);
  if (index >= 0)
    fields[size_t(index)] = text;
}

void DocumentRecord::SetRowCount(int count)
{
  const size_t rows = size_t(std::max(count, kItemRowCount));
  cells.resize(rows);
  reducedRate.resize(rows, false);
}

namespace {

char16_t FoldAscii(char16_t c)
{
  return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

} // namespace

bool StoredNameLess::operator()(const QString& a, const QString& b) const
{
  return std::ranges::lexicographical_compare(a, b, [](QChar x, QChar y) {
    return FoldAscii(x.unicode()) < FoldAscii(y.unicode());
  });
}

bool IsDocumentBodyValueName(const QString& name)
{
  // Two names are the same when neither sorts before the other, so yearedit counts as YearEdit.
  const auto same = [&](const QString& other) { return !StoredNameLess{}(name, other) && !StoredNameLess{}(other, name); };
  if (same(QString::fromLatin1(kReducedRateRowsName)))
    return true;
  for (const QString& field : DocumentFieldNames())
    if (same(field))
      return true;
  // A row line of any row a document can have, D01 … and past D14 alike.
  if (name.size() >= 3 && (name[0] == u'D' || name[0] == u'd')) {
    bool ok = false;
    const int row = name.mid(1).toInt(&ok, 10);
    // Building the key again rejects other spellings of a row number: D007 reads as 7, but its key
    // is D07.
    if (ok && row >= 1 && row <= kMaxItemRowCount && name.mid(1) == DocumentRowKey(row).mid(1))
      return true;
  }
  return false;
}

QString DocumentRecord::Extra(const QString& name) const
{
  const auto found = extras.find(name);
  return found == extras.end() ? QString() : found->second;
}

void DocumentRecord::SetExtra(const QString& name, const QString& text)
{
  // Not storing empty texts keeps a record whose value was set and then cleared equal to one that
  // never had it.
  if (text.isEmpty())
    extras.erase(name);
  else
    extras[name] = text;
}

bool DocumentRecord::AnyReducedRate() const
{
  return std::ranges::find(reducedRate, true) != reducedRate.end();
}

QString ReducedRateRowsText(const std::vector<bool>& marks)
{
  QStringList rows;
  for (int row = 1; row <= int(marks.size()); ++row)
    if (marks[size_t(row - 1)])
      rows.append(QString::number(row));
  return rows.join(u',');
}

std::vector<bool> ReducedRateRowsOfText(const QString& text, int rowCount)
{
  // With 14 rows, "2, 5,99,x" marks rows 2 and 5: spaces are trimmed, 99 is out of range and x is
  // no number. A negative row count gives an empty list.
  std::vector<bool> marks(size_t(std::max(rowCount, 0)), false);
  for (const QString& field : text.split(u',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int row = field.trimmed().toInt(&ok, 10);
    if (ok && row >= 1 && row <= rowCount)
      marks[size_t(row - 1)] = true;
  }
  return marks;
}

int DatePartNumber(const QString& text, int def)
{
  bool ok = false;
  const int number = text.toInt(&ok, 10);
  return ok ? number : def;
}

QString DocumentKeyDate(int year, int month, int day)
{
  return QString::asprintf("%04d%02d%02d", year, month, day);
}

QString DocumentKey(const QString& date, const QString& customer, const QString& subject)
{
  // Joined rather than formatted: the customer and subject are the user's text.
  return date + QLatin1String(",\"") + customer + QLatin1String("\",\"") + subject + QLatin1Char('"');
}

QString DocumentKey(const DocumentRecord& record)
{
  return DocumentKey(DocumentKeyDate(DatePartNumber(record.Year(), -1), DatePartNumber(record.Month(), -1),
                                     DatePartNumber(record.Day(), -1)),
                     record.Customer(), record.Subject());
}

} // namespace kestrix
