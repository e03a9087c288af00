#include "core/ArchiveEntry.h"

#include "core/Amount.h"
#include "core/Characters.h"
#include "core/Document.h"
#include "core/ReportType.h"

#include <QCryptographicHash>

namespace kestrix {

namespace {

// A file name cannot hold a slash, and archived files are copied to other
// systems and media that refuse more: those characters, control characters
// become "_", and runs of white space one "_".
QString FileNamePart(const QString& text)
{
  static const QString refused = QStringLiteral("/\\:*?\"<>|");
  QString part = text.simplified();
  for (QChar& c : part)
    if (IsControlChar(c) || refused.contains(c) || c.isSpace())
      c = u'_';
  // A name of dots alone would name a folder; and no name may grow past what
  // a file system takes (255 bytes): long parts are cut.
  if (!part.isEmpty() && part.count(u'.') == part.size())
    part.fill(u'_');
  return part.left(40);
}

void AddDigestText(QCryptographicHash& hash, const QString& text)
{
  // Each text with its length first, so no two different documents can run
  // together into the same bytes.
  const QByteArray bytes = text.toUtf8();
  hash.addData(QByteArray::number(bytes.size()) + ':');
  hash.addData(bytes);
}

} // namespace

QString PlainAmountText(const QString& field)
{
  QString text = field.trimmed();
  if (text.startsWith(u'\\') || text.startsWith(u'¥') || text.startsWith(u'￥'))
    text.remove(0, 1);
  if (text.endsWith(u'-') && text.size() > 1)
    text.chop(1);
  text = text.trimmed();
  if (text.isEmpty() || !(text[0].isDigit() || text[0] == u'-' || text[0] == u'.'))
    return {};
  const ExactAmount amount = ReadExactAmount(text);
  if (!amount || amount->IsTooLarge())
    return {};
  QString plain = QString::fromStdString(amount->ToFixed(amount->Scale()));
  if (plain.contains(u'.')) {
    while (plain.endsWith(u'0'))
      plain.chop(1);
    if (plain.endsWith(u'.'))
      plain.chop(1);
  }
  if (plain == QLatin1String("-0"))
    plain = QStringLiteral("0");
  return plain;
}

QString DocumentContentDigest(const Document& document)
{
  QCryptographicHash hash(QCryptographicHash::Sha256);
  AddDigestText(hash, QString::number(document.kind));
  const DocumentRecord record = document.Record();
  for (const QString& field : record.fields)
    AddDigestText(hash, field);
  for (const auto& row : record.cells)
    for (const QString& cell : row)
      AddDigestText(hash, cell);
  QString marks;
  for (const bool marked : record.reducedRate)
    marks += marked ? u'1' : u'0';
  AddDigestText(hash, marks);
  return QString::fromLatin1(hash.result().toHex());
}

ArchiveEntry ArchiveEntryOf(const Document& document)
{
  ArchiveEntry entry;
  entry.date = QDate(document.year.trimmed().toInt(), document.month.trimmed().toInt(), document.day.trimmed().toInt());
  entry.counterparty = document.customer.simplified();
  entry.amount = PlainAmountText(document.money);
  entry.number = document.number.trimmed();
  entry.kind = ShownReportType(document.kind);
  entry.documentKey = document.Key();
  entry.contentDigest = DocumentContentDigest(document);
  return entry;
}

QString ArchiveFileName(const ArchiveEntry& entry)
{
  QStringList parts;
  parts << (entry.date.isValid() ? entry.date.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000"));
  for (const QString& text : {entry.counterparty, entry.amount, entry.number})
    if (const QString part = FileNamePart(text); !part.isEmpty())
      parts << part;
  if (entry.version > 1)
    parts << QStringLiteral("v%1").arg(entry.version);
  return parts.join(u'_') + QStringLiteral(".pdf");
}

QString ArchiveKindName(int32_t kind)
{
  return ReportTypeCaption(ShownReportType(kind));
}

} // namespace kestrix
