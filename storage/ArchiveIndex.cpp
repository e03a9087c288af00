/*
 * Stores archive entries as sections of named string values and reads them back. Writing and
 * reading share one list of value names, and the position in that list is the only link between a
 * name and a field. Lookups by document scan the whole index and fold the key on both sides. A
 * separate pair of functions copies the raw values out and back around a restore, without going
 * through ArchiveEntry.
 */
#include "storage/ArchiveIndex.h"

#include "platform/RegistryStore.h"
#include "platform/StoreError.h"
#include "storage/RegIniFile.h"

namespace kestrix {

namespace {

class QXArchiveRegIni : public RegIniFile {
public:
  QXArchiveRegIni()
    : RegIniFile({QString::fromLatin1(kArchiveIndexKey)})
  {
  }
};

// The stored values of an entry, in the order EntryOf reads them.
const QStringList& EntryValueNames()
{
  // ValuesOf and EntryOf rely on the same positions, so a new value must take the same place in
  // all three; position 10, for example, is the version in each.
  static const QStringList names{
    QStringLiteral("Date"),        QStringLiteral("Counterparty"), QStringLiteral("Amount"),
    QStringLiteral("Number"),      QStringLiteral("ReportType"),   QStringLiteral("FileName"),
    QStringLiteral("Sha256"),      QStringLiteral("ArchivedAt"),   QStringLiteral("DocumentKey"),
    QStringLiteral("ContentDigest"), QStringLiteral("Version"),    QStringLiteral("Corrects"),
    QStringLiteral("Reason"),      QStringLiteral("CorrectedBy")};
  return names;
}

QStringList ValuesOf(const ArchiveEntry& entry)
{
  return {entry.date.isValid() ? entry.date.toString(Qt::ISODate) : QString(),
          entry.counterparty,
          entry.amount,
          entry.number,
          QString::number(entry.kind),
          entry.fileName,
          entry.sha256,
          entry.archivedAt.toUTC().toString(Qt::ISODateWithMs),
          entry.documentKey,
          entry.contentDigest,
          QString::number(entry.version),
          entry.corrects,
          entry.reason,
          entry.correctedBy};
}

ArchiveEntry EntryOf(const QString& id, const QStringList& values)
{
  ArchiveEntry entry;
  entry.id = id;
  entry.date = QDate::fromString(values[0], Qt::ISODate);
  entry.counterparty = values[1];
  entry.amount = values[2];
  entry.number = values[3];
  entry.kind = values[4].toInt();
  entry.fileName = values[5];
  entry.sha256 = values[6];
  entry.archivedAt = QDateTime::fromString(values[7], Qt::ISODateWithMs);
  entry.documentKey = values[8];
  entry.contentDigest = values[9];
  bool number = false;
  entry.version = values[10].toInt(&number);
  // Text that is not a number, or a number below 1, counts as version 1, so PlanIssue numbers the
  // next one 2.
  if (!number || entry.version < 1)
    entry.version = 1;
  entry.corrects = values[11];
  entry.reason = values[12];
  entry.correctedBy = values[13];
  return entry;
}

} // namespace

QString FoldedHistoryKey(const QString& key)
{
  QString folded = key;
  // 'A' (65) becomes 'a' (97) while 'É' stays; QString::toLower would fold that too and match keys
  // the store keeps apart.
  for (QChar& c : folded)
    if (c >= u'A' && c <= u'Z')
      c = QChar(c.unicode() + 32);
  return folded;
}

std::vector<ArchiveEntry> ReadArchiveEntries()
{
  QXArchiveRegIni index;
  std::vector<ArchiveEntry> entries;
  for (const auto& [id, values] : index.ReadSectionValues(EntryValueNames()))
    entries.push_back(EntryOf(id, values));
  return entries;
}

void AddArchiveEntry(const ArchiveEntry& entry)
{
  QXArchiveRegIni index;
  // Checked before the first write, since the loop below would otherwise write over the values of
  // the existing entry.
  if (index.SectionExists(entry.id))
    throw StoreError(QStringLiteral("保管書類の索引に[%1]がすでにあります。").arg(entry.id));
  const QStringList& names = EntryValueNames();
  const QStringList values = ValuesOf(entry);
  for (qsizetype i = 0; i < names.size(); ++i)
    index.WriteString(entry.id, names[i], values[i]);
  index.Close();
}

std::optional<ArchiveEntry> LatestArchiveEntry(const QString& documentKey)
{
  const QString folded = FoldedHistoryKey(documentKey);
  std::optional<ArchiveEntry> latest;
  // Because of >=, the later entry in index order wins a tie: versions 1, 2, 2 give the last. The
  // list is a temporary of this loop, so an entry can be moved out of it.
  for (ArchiveEntry& entry : ReadArchiveEntries())
    if (FoldedHistoryKey(entry.documentKey) == folded && (!latest || entry.version >= latest->version))
      latest = std::move(entry);
  return latest;
}

QSet<QString> IssuedDocumentKeys()
{
  QXArchiveRegIni index;
  QSet<QString> keys;
  // Entries without a key are left out, so IsIssued answers false for an empty key.
  for (const auto& section : index.ReadSectionValues({QStringLiteral("DocumentKey")}))
    if (!section.second[0].isEmpty())
      keys.insert(FoldedHistoryKey(section.second[0]));
  return keys;
}

bool IsIssued(const QString& documentKey)
{
  // Reads the index anew at each call; to test many documents, take IssuedDocumentKeys once and
  // look up folded keys in it.
  return IssuedDocumentKeys().contains(FoldedHistoryKey(documentKey));
}

ArchiveIndexValues ReadArchiveIndexValues(const RegistryStore& store)
{
  ArchiveIndexValues values;
  const auto index = store.FindSubkey(RegistryStore::kRootKey, QString::fromLatin1(kArchiveIndexKey));
  if (!index)
    return values;
  for (const auto& [key, name] : store.Subkeys(*index))
    values.emplace_back(name, store.Values(key));
  return values;
}

void KeepArchiveIndexValues(RegistryStore& store, const ArchiveIndexValues& values)
{
  // Leaves the store without an index key when there was nothing to keep.
  if (values.empty())
    return;
  const auto index = store.CreateSubkey(RegistryStore::kRootKey, QString::fromLatin1(kArchiveIndexKey));
  for (const auto& [name, entryValues] : values) {
    const auto key = store.CreateSubkey(index, name);
    for (const RegistryValue& value : entryValues)
      store.SetValue(key, value);
  }
}

} // namespace kestrix
