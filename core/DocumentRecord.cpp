#include "core/DocumentRecord.h"

#include <algorithm>

namespace kestrix {

const QStringList& DocumentFieldNames()
{
  static const QStringList names{
      QStringLiteral("YearEdit"), QStringLiteral("MonthEdit"), QStringLiteral("DayEdit"),
      QStringLiteral("NoEdit"), QStringLiteral("NameEdit"), QStringLiteral("ItemEdit"),
      QStringLiteral("MoneyEdit"), QStringLiteral("SubtotalEdit"), QStringLiteral("TaxEdit"),
      QStringLiteral("TotalEdit")};
  return names;
}

QString DocumentRowKey(int row)
{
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
