#include "storage/DocumentHistory.h"

#include <algorithm>

#include "core/ItemRowLine.h"
#include "core/SettingsKeys.h"
#include "platform/RegistryStore.h"
#include "platform/StoreError.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"

namespace kestrix {

namespace {

const QString& HandOverKey()
{
  static const QString key = QString::fromLatin1(kHandOverKey);
  return key;
}

QChar FoldAscii(QChar c)
{
  return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
}

// The values the list needs, in the order HistoryEntry is filled from.
const QStringList& ListedValueNames()
{
  static const QStringList names = [] {
    const QStringList& fields = DocumentFieldNames();
    return QStringList{fields[0], fields[1], fields[2], fields[4],
                       fields[5], fields[3], fields[6], QString::fromLatin1(kReportTypeName)};
  }();
  return names;
}

// The one place an entry is made of its listed values (in ListedValueNames
// order): date parts that are missing or not numbers keep the defaults of HistoryEntry.
HistoryEntry EntryOfListedValues(QString key, QStringList values)
{
  HistoryEntry entry;
  entry.key = std::move(key);
  entry.year = DatePartNumber(values[0], entry.year);
  entry.month = DatePartNumber(values[1], entry.month);
  entry.day = DatePartNumber(values[2], entry.day);
  entry.customer = std::move(values[3]);
  entry.subject = std::move(values[4]);
  entry.number = std::move(values[5]);
  entry.amount = std::move(values[6]);
  entry.kind = std::move(values[7]);
  return entry;
}

} // namespace

bool SameHistoryKey(const QString& a, const QString& b)
{
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i]))
      return false;
  return true;
}

bool IsHandOverKey(const QString& key)
{
  return SameHistoryKey(key, HandOverKey());
}

QString DocumentKeyRefusal(const DocumentRecord& record)
{
  const QString key = DocumentKey(record);
  if (RegistryStore::IsValidKeyName(key))
    return {};
  const QString customer = QStringLiteral("客先名");
  const QString subject = QStringLiteral("件名");
  const auto has = [](const QString& text, QChar c) { return text.contains(c); };
  for (const auto& [field, text] : {std::pair{customer, record.Customer()}, std::pair{subject, record.Subject()}}) {
    if (has(text, u'\\'))
      return QStringLiteral("%1に「\\」が含まれているため保存できません。\n「\\」を取り除いてから保存して下さい。").arg(field);
    if (has(text, u'\n') || has(text, u'\r'))
      return QStringLiteral("%1に改行が含まれているため保存できません。\n改行を取り除いてから保存して下さい。").arg(field);
  }
  // Only the length is left: the date part and the quotes and commas take
  // the rest of the store's limit on a name.
  const qsizetype fixed = key.size() - record.Customer().size() - record.Subject().size();
  return QStringLiteral("客先名と件名が長すぎるため保存できません。\n客先名と件名は合わせて%1文字以内にして下さい。")
    .arg(RegistryStore::kMaxKeyNameLength - fixed);
}

QString SaveDocument(const DocumentRecord& record)
{
  const QString refusal = DocumentKeyRefusal(record);
  if (!refusal.isEmpty())
    throw StoreKeyNameError(refusal);
  const QString key = DocumentKey(record);

  // The two store objects share one transaction: the document and the
  // setting pointing to it become durable together or not at all.
  QXHistRegIni hist;
  QXRegIni ini;
  const QStringList& names = DocumentFieldNames();
  for (int i = 0; i < kDocumentFieldCount; ++i)
    hist.WriteString(key, names[i], record.fields[size_t(i)]);
  for (int row = 1; row <= record.RowCount(); ++row)
    hist.WriteString(key, DocumentRowKey(row), ItemRowLine(record.cells[size_t(row - 1)]));
  // A document saved shorter over a longer one under the same key leaves
  // none of the longer one's rows behind.
  for (int row = std::max(record.RowCount(), kItemRowCount) + 1; hist.ValueExists(key, DocumentRowKey(row)); ++row)
    hist.DeleteKey(key, DocumentRowKey(row));
  // The marks go beside the row lines, which keep their format; an entry
  // without marks holds no value for them, as before there were any.
  const QString marks = QString::fromLatin1(kReducedRateRowsName);
  if (record.AnyReducedRate())
    hist.WriteString(key, marks, ReducedRateRowsText(record.reducedRate));
  else
    hist.DeleteKey(key, marks);
  // The extra values: those the document has are written, and those a
  // replaced entry had and the document no longer has are removed. Values
  // that are not text were never read into a record and stay as they are.
  for (const auto& value : hist.ReadSectionTexts(key))
    if (!IsDocumentBodyValueName(value.first) && record.Extra(value.first).isEmpty())
      hist.DeleteKey(key, value.first);
  for (const auto& [name, text] : record.extras)
    if (!text.isEmpty() && !IsDocumentBodyValueName(name))
      hist.WriteString(key, name, text);
  ini.WriteString(QString::fromLatin1(keys::SystemSetting), QString::fromLatin1(keys::RecentReport), key);
  ini.Close();
  hist.Close();
  return key;
}

DocumentRecord LoadDocument(const QString& key, const QDate& today)
{
  DocumentRecord record;
  record.fields[0] = today.toString(QStringLiteral("yyyy"));
  record.fields[1] = QString::number(today.month());
  record.fields[2] = QString::number(today.day());
  // The empty name is the history key itself, not an entry.
  if (key.isEmpty())
    return record;

  QXHistRegIni hist;
  const QStringList& names = DocumentFieldNames();
  for (int i = 0; i < kDocumentFieldCount; ++i)
    record.fields[size_t(i)] = hist.ReadString(key, names[i], record.fields[size_t(i)]);
  for (int row = 1; row <= kItemRowCount; ++row)
    record.cells[size_t(row - 1)] = ItemRowCellsOfLine(hist.ReadString(key, DocumentRowKey(row), QString()));
  // The rows of a longer document follow without a gap; an entry of
  // fourteen rows has none of them.
  for (int row = kItemRowCount + 1; row <= kMaxItemRowCount && hist.ValueExists(key, DocumentRowKey(row)); ++row)
    record.cells.push_back(ItemRowCellsOfLine(hist.ReadString(key, DocumentRowKey(row), QString())));
  record.reducedRate = ReducedRateRowsOfText(hist.ReadString(key, QString::fromLatin1(kReducedRateRowsName), QString()),
                                             record.RowCount());
  for (auto& [name, text] : hist.ReadSectionTexts(key))
    if (!IsDocumentBodyValueName(name))
      record.SetExtra(name, text);
  hist.Close();
  return record;
}

std::vector<HistoryEntry> ReadHistoryEntries()
{
  QXHistRegIni hist;
  auto rows = hist.ReadSectionValues(ListedValueNames());
  hist.Close();

  std::vector<HistoryEntry> entries;
  entries.reserve(rows.size());
  for (auto& [key, values] : rows) {
    if (!IsHandOverKey(key))
      entries.push_back(EntryOfListedValues(std::move(key), std::move(values)));
  }
  return entries;
}

std::vector<HistoryItemNames> ReadHistoryItemNames()
{
  QStringList rowNames;
  for (int row = 1; row <= kItemRowCount; ++row)
    rowNames.append(DocumentRowKey(row));
  QXHistRegIni hist;
  auto rows = hist.ReadSectionValues(rowNames);
  hist.Close();

  std::vector<HistoryItemNames> items;
  items.reserve(rows.size());
  for (auto& [key, lines] : rows) {
    if (IsHandOverKey(key))
      continue;
    HistoryItemNames entry{std::move(key), {}};
    for (const QString& line : lines) {
      if (line.isEmpty())
        continue;
      QString name = ItemRowCellsOfLine(line)[1];
      if (!name.isEmpty())
        entry.names.append(std::move(name));
    }
    items.push_back(std::move(entry));
  }
  return items;
}

std::optional<HistoryEntry> ReadHistoryEntry(const QString& key)
{
  if (key.isEmpty() || IsHandOverKey(key))
    return std::nullopt;
  QXHistRegIni hist;
  if (!hist.SectionExists(key))
    return std::nullopt;
  QStringList values;
  for (const QString& name : ListedValueNames())
    values.append(hist.ReadString(key, name, QString()));
  return EntryOfListedValues(key, std::move(values));
}

bool HistoryEntryExists(const QString& key)
{
  if (key.isEmpty())
    return false;
  QXHistRegIni hist;
  return hist.SectionExists(key);
}

void EraseHistoryEntry(const QString& key)
{
  if (key.isEmpty())
    return;
  QXHistRegIni hist;
  hist.EraseSection(key);
  hist.Close();
}

} // namespace kestrix
