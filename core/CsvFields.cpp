/*
 * Collects split fields as owned copies, since the visited views die with each call, and quotes
 * fields for writing.
 */
#include "core/CsvFields.h"

namespace kestrix {

QStringList SplitCsvFields(QStringView line)
{
  QStringList fields;
  VisitCsvFields(line, [&fields](QStringView field) { fields.append(field.toString()); });
  return fields;
}

QString QuotedCsvField(const QString& text)
{
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace kestrix
