/*
 * Holds the fuzz targets, which share one signature so that the build can pick one by name. Each
 * feeds raw bytes to a parser and checks properties that must hold for any input: results within
 * range, or a value that survives being written and read again. Refusing an input is a normal
 * outcome; a broken property ends the process through Require. The import target alone keeps state
 * between inputs, in two stores that it must roll back before it returns.
 */
#include "fuzz/FuzzTargets.h"

#include "core/Amount.h"
#include "core/BitmapHeader.h"
#include "core/CsvFields.h"
#include "core/ItemRowLine.h"
#include "core/ZipTable.h"
#include "platform/RegFileCodec.h"
#include "platform/RegistryStore.h"
#include "platform/StoreError.h"
#include "storage/Backup.h"

#include <QBuffer>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kestrix {

namespace {

// A broken property: stop where the fuzzer and the replay both see it, and
// say which one it was.
void Require(bool holds, const char* property)
{
  if (holds)
    return;
  std::fprintf(stderr, "broken property: %s\n", property);
  std::abort();
}

// Turns the condition itself into the message, so a failure prints the expression that did not
// hold.
#define KESTRIX_REQUIRE(property) Require((property), #property)

// Takes two bytes per character in the machine's byte order and drops an odd last byte: 5 bytes
// give 2 characters. Unpaired surrogates can occur and are wanted as input.
QString Utf16Text(const uint8_t* data, size_t size)
{
  return QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
}

// Everything the reader hands on comes from a line after the header.
class CheckingVisitor : public RegFileVisitor {
public:
  void Key(const QString& keyPath, bool, int line) override { KESTRIX_REQUIRE(!keyPath.isEmpty() && line > 1); }
  void Value(const RegistryValue&, int line) override { KESTRIX_REQUIRE(line > 1); }
  void DeleteValue(const QString&, int line) override { KESTRIX_REQUIRE(line > 1); }
};

// The whole tree as comparable lines, walked without recursion.
QStringList Dump(const RegistryStore& store)
{
  QStringList lines;
  std::vector<std::pair<RegistryStore::KeyId, QString>> pending{{RegistryStore::kRootKey, QString()}};
  while (!pending.empty()) {
    // Copies the entry on purpose: a reference into the vector would dangle after pop_back.
    auto [key, path] = pending.back();
    pending.pop_back();
    lines.append(path);
    // Data is compared as hex, so bytes that are no text, zero bytes included, still count in the
    // comparison.
    for (const RegistryValue& value : store.Values(key))
      lines.append(QStringLiteral("  %1 %2 %3").arg(value.name).arg(value.type).arg(QString::fromLatin1(value.data.toHex())));
    for (const auto& [subkey, name] : store.Subkeys(key))
      pending.emplace_back(subkey, path + u'\\' + name);
  }
  return lines;
}

// Two stores in memory, each emptied after every input by rolling back.
RegistryStore& FirstStore()
{
  static RegistryStore store(QStringLiteral(":memory:"));
  return store;
}

RegistryStore& SecondStore()
{
  static RegistryStore store(QStringLiteral(":memory:"));
  return store;
}

} // namespace

int FuzzRegFileReader(const uint8_t* data, size_t size)
{
  CheckingVisitor visitor;
  try {
    ReadRegFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), visitor);
  } catch (const RegFileFormatError& error) {
    KESTRIX_REQUIRE(error.Line() >= 1 && !error.Reason().isEmpty());
  }
  return 0;
}

// Checks that whatever the import accepts can be exported and restored to the same tree. Each path
// that returns rolls back first, so no input sees keys left by the one before; the failing paths
// abort and need no cleanup.
int FuzzImport(const uint8_t* data, size_t size)
{
  RegistryStore& first = FirstStore();
  first.Begin();
  first.BeginWrite();
  try {
    // These two exception types are the allowed ways to refuse an input. Any other type escapes to
    // the fuzzer as a crash.
    ImportRegFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), first);
  } catch (const RegFileFormatError&) {
    first.Rollback();
    return 0;
  } catch (const StoreError&) {
    first.Rollback();
    return 0;
  }
  // Accepted: a backup of the result must be written and read back whole.
  QBuffer backup;
  backup.open(QIODevice::WriteOnly);
  try {
    KESTRIX_REQUIRE(ExportRegFile(first, backup));
  } catch (const RegFileFormatError&) {
    Require(false, "an accepted store holds no name a backup cannot carry");
  }
  RegistryStore& second = SecondStore();
  second.Begin();
  second.BeginWrite();
  try {
    // Here any exception is a failure, since the input is our own export and no longer arbitrary
    // bytes.
    ImportRegFile(backup.data(), second);
  } catch (...) {
    Require(false, "the backup of an accepted store restores");
  }
  // Compares line by line, so it also relies on both stores listing equal content in the same
  // order.
  KESTRIX_REQUIRE(Dump(first) == Dump(second));
  second.Rollback();
  first.Rollback();
  return 0;
}

int FuzzItemRowLine(const uint8_t* data, size_t size)
{
  const ItemRowCells cells = ItemRowCellsOfLine(Utf16Text(data, size));
  // Starts from the parsed cells, not from the line, because different lines may parse to the same
  // cells and the text itself need not come back.
  KESTRIX_REQUIRE(ItemRowCellsOfLine(ItemRowLine(cells)) == cells);
  return 0;
}

int FuzzCsvFields(const uint8_t* data, size_t size)
{
  const QString line = Utf16Text(data, size);
  const QStringList fields = SplitCsvFields(line);
  KESTRIX_REQUIRE(line.isEmpty() == fields.isEmpty());
  QStringList quoted;
  for (const QString& field : fields)
    quoted.append(QuotedCsvField(field));
  // An empty line passes too: it has no fields, joins to an empty text and splits into no fields
  // again.
  KESTRIX_REQUIRE(SplitCsvFields(quoted.join(u',')) == fields);
  return 0;
}

int FuzzReadAmount(const uint8_t* data, size_t size)
{
  const QString text = Utf16Text(data, size);
  const Amount amount = ReadAmount(text);
  // Any text from 1 to kMaxAmountTextLength characters must give an amount, even one without
  // digits; only empty or longer text gives none.
  KESTRIX_REQUIRE(amount.has_value() == (!text.isEmpty() && text.size() <= kMaxAmountTextLength));
  KESTRIX_REQUIRE(!amount || !std::isnan(*amount));
  // The exact reading reads the same texts, and the double is its nearest.
  const ExactAmount exact = ReadExactAmount(text);
  KESTRIX_REQUIRE(exact.has_value() == amount.has_value());
  KESTRIX_REQUIRE(!exact || exact->ToDouble() == *amount);
  return 0;
}

int FuzzZipTable(const uint8_t* data, size_t size)
{
  ZipTable table;
  table.AppendZipLines(QByteArrayView(data, qsizetype(size)));
  for (const ZipRecord& record : table.Records()) {
    const auto found = table.LookupZip(record.Code);
    // Compares the code alone, since with several records for one code the lookup may return
    // another of them.
    KESTRIX_REQUIRE(found && found->Code == record.Code);
  }
  return 0;
}

int FuzzBitmapHeader(const uint8_t* data, size_t size)
{
  const auto claimed = BitmapHeaderSize(QByteArrayView(data, qsizetype(size)));
  // No size means the header was refused; a claimed size of 0 by 5 would break the property.
  KESTRIX_REQUIRE(!claimed || (claimed->width() > 0 && claimed->height() > 0));
  return 0;
}

} // namespace kestrix
