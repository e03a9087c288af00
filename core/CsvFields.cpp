#include "core/CsvFields.h"

namespace kestrix {

QStringList SplitCsvFields(QStringView line)
{
  QStringList fields;
  if (line.isEmpty())
    return fields;
  constexpr QChar quote = u'"';
  constexpr QChar comma = u',';
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (!quoted) {
      if (c == comma) {
        fields.append(field);
        field.clear();
      } else if (c == quote) {
        quoted = true;
      } else {
        field.append(c);
      }
      continue;
    }
    if (c != quote) {
      field.append(c);
      continue;
    }
    const bool hasNext = i + 1 < line.size();
    if (hasNext && line[i + 1] == quote) {
      field.append(quote);
      ++i;
    } else if (hasNext && line[i + 1] == comma) {
      fields.append(field);
      field.clear();
      quoted = false;
      ++i;
    }
    // Any other quote is dropped and the quoted part goes on.
  }
  fields.append(field);
  return fields;
}

QString QuotedCsvField(const QString& text)
{
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace kestrix
