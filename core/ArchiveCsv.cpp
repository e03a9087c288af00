/*
 * Turns archive entries into CSV text, then into bytes. Both steps are separate so that the text
 * stays Unicode until EncodeCsv picks the encoding, where characters may be lost.
 */
#include "core/ArchiveCsv.h"

#include "core/CsvFields.h"
#include "core/ShiftJis.h"

namespace kestrix {

QString ArchiveCsvText(const std::vector<ArchiveEntry>& entries)
{
  // Headings and the fields listed in the loop below pair up by position alone, so a column must
  // be added or moved in both.
  const QStringList headings{
    QStringLiteral("取引年月日"), QStringLiteral("取引先"), QStringLiteral("金額"), QStringLiteral("書類番号"),
    QStringLiteral("書類の種類"), QStringLiteral("ファイル名"), QStringLiteral("SHA-256"), QStringLiteral("保存日時"),
    QStringLiteral("版"), QStringLiteral("訂正元"), QStringLiteral("訂正理由"), QStringLiteral("訂正者")};
  auto line = [](const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
      quoted << QuotedCsvField(field);
    return quoted.join(u',') + QStringLiteral("\r\n");
  };
  QString text = line(headings);
  // An invalid date gives an empty field, which is still written as "" and keeps later columns in
  // place.
  for (const ArchiveEntry& entry : entries)
    text += line({entry.date.isValid() ? entry.date.toString(Qt::ISODate) : QString(), entry.counterparty,
                  entry.amount, entry.number, ArchiveKindName(entry.kind), entry.fileName, entry.sha256,
                  entry.archivedAt.toUTC().toString(Qt::ISODate), QString::number(entry.version), entry.corrects,
                  entry.reason, entry.correctedBy});
  return text;
}

QByteArray EncodeCsv(const QString& text, CsvEncoding encoding, int* unrepresentable)
{
  // Cleared first because the UTF-8 branch returns without touching the count.
  if (unrepresentable)
    *unrepresentable = 0;
  if (encoding == CsvEncoding::Utf8WithBom)
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  return EncodeCp932(text, unrepresentable);
}

} // namespace kestrix
