/*
 * Checks how a DocumentRecord becomes named values under a history key and is read back: the key
 * made of date, customer and subject, the row lines, the reduced-rate marks and the extra values.
 * Several tests look at a saved document both through LoadDocument and as raw values, so an error
 * made alike in writing and reading still shows. Entries that SaveDocument would not produce are
 * planted directly in the store. The tests count on starting with an empty history and no recent
 * document.
 */
#include "platform/StoreError.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"
#include "storage/StoreTransaction.h"
#include "platform/RegistryStore.h"
#include "platform/RegistryValue.h"
#include "tests/storage/StoreTest.h"

namespace kestrix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fills just the five fields the key is built from, so a test can change other fields and still
// save to the same entry.
DocumentRecord Document(const QString& year, const QString& month, const QString& day, const QString& customer,
                        const QString& subject)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), year);
  record.SetField(QStringLiteral("MonthEdit"), month);
  record.SetField(QStringLiteral("DayEdit"), day);
  record.SetField(QStringLiteral("NameEdit"), customer);
  record.SetField(QStringLiteral("ItemEdit"), subject);
  return record;
}

// Keeps the order of ReadHistoryEntries, so comparing with ElementsAre also checks how the list is
// ordered.
QStringList Keys()
{
  QStringList keys;
  for (const HistoryEntry& entry : ReadHistoryEntries())
    keys.append(entry.key);
  return keys;
}

QString RecentReport()
{
  QXRegIni ini;
  return ini.ReadString(QStringLiteral("SYSTEM_SETTING"), QStringLiteral("RECENT_REPORT"), QStringLiteral("<none>"));
}

// Writes a single value past SaveDocument: no key check runs, the recent document stays as it is
// and the entry may remain incomplete.
void PutHistoryValue(const QString& key, const QString& name, const QString& value)
{
  QXHistRegIni hist;
  hist.WriteString(key, name, value);
  hist.Close();
}

// The names and texts of an entry's values, in the store's order.
QStringList EntryValues(const QString& key)
{
  // The lookup only reads and creates nothing on its way, so a missing history or entry gives an
  // empty list. Each value becomes one text such as "ReducedRateRows=60".
  StoreTransaction transaction;
  const RegistryStore& store = transaction.Reading();
  const auto history = store.FindSubkey(RegistryStore::kRootKey, QStringLiteral("history"));
  const auto entry = history ? store.FindSubkey(*history, key) : std::nullopt;
  QStringList values;
  if (entry)
    for (const RegistryValue& value : store.Values(*entry))
      values.append(value.name + u'=' + value.Text());
  return values;
}

class DocumentHistoryTest : public StoreTest {};

TEST_F(DocumentHistoryTest, SavedDocumentLoadsBackUnchanged)
{
  // The characters 𠮷, 😀 and 𩸽 take two UTF-16 units each, so text cut or converted unit by unit
  // would not compare equal.
  DocumentRecord record = Document("2024", "05", "3", QStringLiteral("𠮷野商店 \"本店\""), QStringLiteral("工事一式 😀"));
  record.SetField(QStringLiteral("NoEdit"), QStringLiteral("No.12"));
  record.SetField(QStringLiteral("MoneyEdit"), QStringLiteral("1,100"));
  record.SetField(QStringLiteral("SubtotalEdit"), QStringLiteral("1,000"));
  record.SetField(QStringLiteral("TaxEdit"), QStringLiteral("100"));
  record.SetField(QStringLiteral("TotalEdit"), QStringLiteral("1,100"));
  record.SetCell(1, 1, QStringLiteral("ボルト \"M6\", 10本"));
  record.SetCell(1, 2, QStringLiteral("髙橋様 𩸽"));
  // Column 4 of row 14 is the last cell of a standard document; columns count from 0 and rows from
  // 1.
  record.SetCell(4, 14, QStringLiteral("1000"));

  const QString key = SaveDocument(record);
  // The key pads the day "3" to "03" while the field keeps it as typed. Quotes inside the customer
  // are not doubled here, unlike in the row lines below.
  EXPECT_EQ(key, QStringLiteral("20240503,\"𠮷野商店 \"本店\"\",\"工事一式 😀\""));
  EXPECT_EQ(RecentReport(), key);
  EXPECT_EQ(LoadDocument(key), record); // the month keeps the zero it was typed with

  QXHistRegIni hist;
  // Every cell is quoted and inner quotes are doubled, so the comma in the text does not split the
  // cell.
  EXPECT_EQ(hist.ReadString(key, QStringLiteral("D01"), {}),
            QStringLiteral("\"\",\"ボルト \"\"M6\"\", 10本\",\"\",\"\",\"\""));
  // A row without text is still stored, as five empty quoted cells.
  EXPECT_EQ(hist.ReadString(key, QStringLiteral("D05"), {}), QStringLiteral("\"\",\"\",\"\",\"\",\"\""));
}

TEST_F(DocumentHistoryTest, SameDateCustomerAndSubjectReplaceTheEntry)
{
  DocumentRecord record = Document("2024", "5", "3", "A", "S");
  record.SetField(QStringLiteral("NoEdit"), QStringLiteral("1"));
  SaveDocument(record);
  record.SetField(QStringLiteral("NoEdit"), QStringLiteral("2"));
  const QString first = SaveDocument(record);
  EXPECT_THAT(Keys(), ElementsAre(first));
  EXPECT_EQ(LoadDocument(first).Field(QStringLiteral("NoEdit")), QStringLiteral("2"));

  // The subject is part of the key, so changing it creates a second entry and leaves the first in
  // place.
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("T"));
  const QString second = SaveDocument(record);
  EXPECT_THAT(Keys(), ElementsAre(first, second));
  EXPECT_EQ(RecentReport(), second);
}

TEST_F(DocumentHistoryTest, UnstorableKeysAreRefusedBeforeAnythingIsWritten)
{
  const QString tooLong(242, u'長'); // with the date, quotes and commas: 256 characters
  struct Case {
    QString customer;
    QString subject;
    const char* names;
  };
  // The last case splits 242 characters into 200 and 42: each text would fit alone, and it is
  // their sum that is refused.
  const Case cases[] = {
      {QStringLiteral("A\\B"), QStringLiteral("S"), "客先名に「\\」が含まれているため保存できません。"},
      {QStringLiteral("A"), QStringLiteral("C:\\見積"), "件名に「\\」が含まれているため保存できません。"},
      {QStringLiteral("A"), QStringLiteral("一行目\n二行目"), "件名に改行が含まれているため保存できません。"},
      {tooLong.left(200), tooLong.left(42), "客先名と件名は合わせて241文字以内にして下さい。"},
  };
  for (const Case& c : cases) {
    const DocumentRecord record = Document("2024", "5", "3", c.customer, c.subject);
    // The refusal can be asked for without saving, and SaveDocument must raise an error containing
    // the same message.
    EXPECT_THAT(DocumentKeyRefusal(record).toStdString(), HasSubstr(c.names));
    try {
      SaveDocument(record);
      ADD_FAILURE() << c.names;
    } catch (const StoreKeyNameError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.names));
    }
    // Neither an entry nor the recent pointer may remain, so the key has to be checked before the
    // first write.
    EXPECT_TRUE(Keys().isEmpty());
    EXPECT_EQ(RecentReport(), QStringLiteral("<none>"));
  }
  // One character less fits exactly.
  const DocumentRecord longest = Document("2024", "5", "3", tooLong.left(200), tooLong.left(41));
  // 200 and 41 characters plus eight date digits, four quotes and two commas make 255, the longest
  // key accepted.
  EXPECT_TRUE(DocumentKeyRefusal(longest).isEmpty());
  EXPECT_EQ(SaveDocument(longest).size(), 255);
}

TEST_F(DocumentHistoryTest, MissingDocumentsLoadBlankAndDatedToday)
{
  // A fixed date is passed in so that the result does not depend on the day the test runs. The
  // defaults carry no leading zeros: "1" and "9".
  const QDate today(2024, 1, 9);
  DocumentRecord blank;
  blank.SetField(QStringLiteral("YearEdit"), QStringLiteral("2024"));
  blank.SetField(QStringLiteral("MonthEdit"), QStringLiteral("1"));
  blank.SetField(QStringLiteral("DayEdit"), QStringLiteral("9"));
  // The history key's own values are never a document.
  PutHistoryValue(QString(), QStringLiteral("NameEdit"), QStringLiteral("not a document"));
  // An empty key would name the history key itself, where a NameEdit was just planted; it must
  // load as blank all the same.
  EXPECT_EQ(LoadDocument(QString(), today), blank);
  EXPECT_EQ(LoadDocument(QStringLiteral("20240503,\"A\",\"S\""), today), blank);

  // A stored entry missing some values: only those fall back.
  PutHistoryValue(QStringLiteral("partial"), QStringLiteral("MonthEdit"), QStringLiteral("07"));
  PutHistoryValue(QStringLiteral("partial"), QStringLiteral("D02"), QStringLiteral("\"a\",\"b\""));
  const DocumentRecord partial = LoadDocument(QStringLiteral("partial"), today);
  // The stored month "07" stays as written, while the missing year and day come from the date
  // passed in.
  EXPECT_EQ(partial.Year(), QStringLiteral("2024"));
  EXPECT_EQ(partial.Month(), QStringLiteral("07"));
  EXPECT_EQ(partial.Day(), QStringLiteral("9"));
  // D02 is cells[1], because the array counts from 0. Its line has only two cells, and the other
  // three are filled with empty texts.
  EXPECT_EQ(partial.cells[1], (ItemRowCells{"a", "b", "", "", ""}));
  EXPECT_EQ(partial.cells[0], ItemRowCells{});
}

TEST_F(DocumentHistoryTest, ListedEntriesLeaveOutTheHandOverAndDefaultTheirDates)
{
  SaveDocument(Document("2024", "10", "1", "客先", "件名"));
  // None of these three date parts is a number, yet the document can be saved.
  SaveDocument(Document("", "x", "", "B", "S"));
  PutHistoryValue(QStringLiteral("kvarn_interface"), QStringLiteral("NameEdit"), QStringLiteral("渡された"));
  PutHistoryValue(QStringLiteral("other"), QStringLiteral("NoEdit"), QStringLiteral("1"));

  const std::vector<HistoryEntry> entries = ReadHistoryEntries();
  ASSERT_EQ(entries.size(), 3u);
  // Each unreadable part enters the key as -1, padded to four, two and two places: "-001", "-1",
  // "-1". The list shows 1 January 2010 instead.
  EXPECT_EQ(entries[0].key, QStringLiteral("-001-1-1,\"B\",\"S\""));
  EXPECT_EQ(std::tie(entries[0].year, entries[0].month, entries[0].day), std::make_tuple(2010, 1, 1));
  EXPECT_EQ(entries[1].key, QStringLiteral("20241001,\"客先\",\"件名\""));
  EXPECT_EQ(std::tie(entries[1].year, entries[1].month, entries[1].day), std::make_tuple(2024, 10, 1));
  EXPECT_EQ(entries[1].customer, QStringLiteral("客先"));
  EXPECT_EQ(entries[1].subject, QStringLiteral("件名"));
  // An entry without any date or customer is still listed. Four entries exist, and only the
  // hand-over one is left out.
  EXPECT_EQ(entries[2].key, QStringLiteral("other"));
  EXPECT_TRUE(entries[2].customer.isEmpty());
  // The hand-over key is recognised in any letter case.
  EXPECT_TRUE(IsHandOverKey(QStringLiteral("KVARN_Interface")));
}

TEST_F(DocumentHistoryTest, ValuesThatAreNotTextReadAsMissingEverywhere)
{
  // As an edited backup may leave an entry: numbers and bytes where texts
  // belong. The list, the listed entry and the loaded document agree, and none raises.
  const QString key = QStringLiteral("20240503,\"A\",\"S\"");
  {
    // The block ends the writing transaction before the reads below open the store again.
    StoreTransaction transaction;
    RegistryStore& store = transaction.Writing();
    const auto entry = store.CreateSubkey(store.CreateSubkey(RegistryStore::kRootKey, "history"), key);
    store.SetValue(entry, RegistryValue::FromDword("YearEdit", 2024));
    store.SetValue(entry, RegistryValue::FromDword("MonthEdit", 5));
    store.SetValue(entry, {"DayEdit", REG_BINARY, QByteArray("\x03", 1)});
    store.SetValue(entry, RegistryValue::FromDword("NameEdit", 7));
    store.SetValue(entry, RegistryValue::FromString("ItemEdit", "S"));
    store.SetValue(entry, RegistryValue::FromDword("NoEdit", 12));
    transaction.Commit();
  }
  const std::vector<HistoryEntry> listed = ReadHistoryEntries();
  const std::optional<HistoryEntry> single = ReadHistoryEntry(key);
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(single);
  for (const HistoryEntry& entry : {listed[0], *single}) {
    EXPECT_EQ(entry.key, key);
    // The year is stored as the number 2024, but a value of the wrong type counts as missing and
    // is not converted, so the list's default date appears.
    EXPECT_EQ(std::tie(entry.year, entry.month, entry.day), std::make_tuple(2010, 1, 1));
    EXPECT_EQ(entry.customer, "");
    EXPECT_EQ(entry.subject, "S");
  }
  const DocumentRecord loaded = LoadDocument(key, QDate(2030, 1, 9));
  // Loading falls back to the date passed in, not to the 2010 used by the list.
  EXPECT_EQ(loaded.Year(), "2030");
  EXPECT_EQ(loaded.Day(), "9");
  EXPECT_EQ(loaded.Field("NoEdit"), "");
  EXPECT_EQ(loaded.Customer(), "");
}

TEST_F(DocumentHistoryTest, EraseRemovesOnlyThatEntry)
{
  const QString a = SaveDocument(Document("2024", "5", "3", "A", "S"));
  const QString b = SaveDocument(Document("2024", "5", "3", "A", "T"));
  EXPECT_TRUE(HistoryEntryExists(a));
  EraseHistoryEntry(a);
  EXPECT_FALSE(HistoryEntryExists(a));
  EXPECT_THAT(Keys(), ElementsAre(b));
  EXPECT_EQ(RecentReport(), b); // erasing never touches the most recent document
  // An empty key is no entry, even while the history holds others.
  EXPECT_FALSE(HistoryEntryExists(QString()));
}

// An entry written before documents had reduced-rate marks opens as it
// always did, with no row marked, and saving it back writes the very same
// values: nothing is added to a document that uses no marks.
TEST_F(DocumentHistoryTest, AnOlderEntryOpensAndSavesUnchanged)
{
  const QString key = QStringLiteral("20230401,\"古い客先\",\"以前の件名\"");
  const QStringList names = DocumentFieldNames();
  // The texts are matched to DocumentFieldNames by position, so they must stay in that order and
  // number kDocumentFieldCount.
  const QStringList texts{"2023", "4", "1", "No.7", "古い客先", "以前の件名", "\\1,100-", "1,000", "100", "1,100"};
  for (int i = 0; i < kDocumentFieldCount; ++i)
    PutHistoryValue(key, names[i], texts[i]);
  for (int row = 1; row <= kItemRowCount; ++row)
    PutHistoryValue(key, DocumentRowKey(row), row == 1 ? QStringLiteral("\"1\",\"りんご\",\"10\",\"100\",\"1000\"")
                                                        : QStringLiteral("\"\",\"\",\"\",\"\",\"\""));
  const QStringList stored = EntryValues(key);
  // Ten fields and fourteen rows make 24 values. This also keeps the last comparison from passing
  // on two empty lists.
  ASSERT_EQ(stored.size(), kDocumentFieldCount + kItemRowCount);

  const DocumentRecord record = LoadDocument(key);
  for (int i = 0; i < kDocumentFieldCount; ++i)
    EXPECT_EQ(record.fields[size_t(i)], texts[i]);
  EXPECT_EQ(record.cells[0], (ItemRowCells{"1", "りんご", "10", "100", "1000"}));
  EXPECT_FALSE(record.AnyReducedRate());

  // The fields 2023, 4 and 1 give 20230401 again, so the save lands on the planted entry and not
  // on a new one beside it.
  EXPECT_EQ(SaveDocument(record), key);
  EXPECT_EQ(EntryValues(key), stored);
}

// The marks are stored beside the row lines, which keep their format, and
// go again when the last mark is taken off.
TEST_F(DocumentHistoryTest, ReducedRateMarksRoundTrip)
{
  DocumentRecord record = Document("2024", "5", "3", "A", "S");
  record.SetCell(1, 2, QStringLiteral("牛乳"));
  record.SetCell(4, 2, QStringLiteral("200"));
  record.SetReducedRate(2, true);
  // Row 5 has no text at all; its mark must be kept nevertheless.
  record.SetReducedRate(5, true);
  const QString key = SaveDocument(record);
  EXPECT_EQ(LoadDocument(key), record);
  {
    QXHistRegIni hist;
    EXPECT_EQ(hist.ReadString(key, QStringLiteral("ReducedRateRows"), {}), QStringLiteral("2,5"));
    EXPECT_EQ(hist.ReadString(key, QStringLiteral("D02"), {}), QStringLiteral("\"\",\"牛乳\",\"\",\"\",\"200\""));
  }

  record.SetReducedRate(2, false);
  record.SetReducedRate(5, false);
  SaveDocument(record);
  EXPECT_EQ(LoadDocument(key), record);
  // Clearing both marks must remove ReducedRateRows altogether; an empty value left behind would
  // make the count one too high.
  EXPECT_EQ(EntryValues(key).size(), kDocumentFieldCount + kItemRowCount);
}

// Rows after the fourteenth are stored as D15, D16 … in the row lines' own
// form; a document saved shorter under the same key leaves none of them.
TEST_F(DocumentHistoryTest, ALongDocumentStoresItsRowsAfterTheFourteenth)
{
  DocumentRecord record = Document("2026", "12", "16", "長い客先", "六十行");
  record.SetRowCount(60);
  for (int row = 1; row <= 60; ++row) {
    record.SetCell(1, row, QStringLiteral("品目%1").arg(row));
    record.SetCell(4, row, QString::number(row * 10));
  }
  record.SetReducedRate(60, true);
  const QString key = SaveDocument(record);
  EXPECT_EQ(LoadDocument(key), record);
  QStringList values = EntryValues(key);
  // Ten fields, sixty rows and the one value for the marks: 71.
  EXPECT_EQ(values.size(), kDocumentFieldCount + 60 + 1);
  EXPECT_TRUE(values.contains(QStringLiteral("D14=\"\",\"品目14\",\"\",\"\",\"140\"")));
  EXPECT_TRUE(values.contains(QStringLiteral("D15=\"\",\"品目15\",\"\",\"\",\"150\"")));
  EXPECT_TRUE(values.contains(QStringLiteral("D60=\"\",\"品目60\",\"\",\"\",\"600\"")));
  EXPECT_TRUE(values.contains(QStringLiteral("ReducedRateRows=60")));

  record.SetReducedRate(60, false);
  record.SetRowCount(20);
  SaveDocument(record);
  EXPECT_EQ(LoadDocument(key), record);
  // Thirty values remain, so D21 to D60 were deleted along with the marks. Left in place, they
  // would follow D20 without a gap and load as rows again.
  EXPECT_EQ(EntryValues(key).size(), kDocumentFieldCount + 20);

  record.SetRowCount(kItemRowCount);
  SaveDocument(record);
  EXPECT_EQ(LoadDocument(key).RowCount(), kItemRowCount);
  EXPECT_EQ(EntryValues(key).size(), kDocumentFieldCount + kItemRowCount);

  // A row line after a gap is not part of the document.
  PutHistoryValue(key, DocumentRowKey(16), QStringLiteral("\"\",\"迷子\",\"\",\"\",\"\""));
  // D15 is missing, so reading stops after D14 and never reaches the planted D16.
  EXPECT_EQ(LoadDocument(key).RowCount(), kItemRowCount);
}

// Values beside the fields and rows are written only when the document has
// them, read back whatever their names, and removed when a saved document no
// longer has them; values that are not text stay as they were.
TEST_F(DocumentHistoryTest, ExtraValuesRoundTripAndGoWhenUnset)
{
  DocumentRecord record = Document("2024", "5", "3", "A", "S");
  record.SetExtra(QStringLiteral("ReportType"), QStringLiteral("2"));
  record.SetExtra(QStringLiteral("Note"), QStringLiteral("振込手数料はご負担下さい"));
  record.SetExtra(QStringLiteral("FromANewerVersion"), QStringLiteral("値"));
  record.SetExtra(QStringLiteral("Empty"), QString());
  // Setting an extra to an empty text stores nothing, so three of the four remain.
  EXPECT_EQ(record.extras.size(), 3u);
  const QString key = SaveDocument(record);
  EXPECT_EQ(LoadDocument(key), record);
  EXPECT_EQ(EntryValues(key).size(), kDocumentFieldCount + kItemRowCount + 3);
  {
    QXHistRegIni hist;
    EXPECT_EQ(hist.ReadString(key, QStringLiteral("Note"), {}), QStringLiteral("振込手数料はご負担下さい"));
    // This number is planted beside the texts to show that the next save, which removes extras,
    // leaves it alone.
    hist.WriteInteger(key, QStringLiteral("NotText"), 5);
    hist.Close();
  }

  record.SetExtra(QStringLiteral("Note"), QString());
  record.SetExtra(QStringLiteral("FromANewerVersion"), QString());
  SaveDocument(record);
  // The loaded record equals the saved one although NotText is still in the store, so values that
  // are not text do not appear among the extras.
  EXPECT_EQ(LoadDocument(key), record);
  QXHistRegIni hist;
  EXPECT_FALSE(hist.ValueExists(key, QStringLiteral("Note")));
  EXPECT_FALSE(hist.ValueExists(key, QStringLiteral("FromANewerVersion")));
  EXPECT_EQ(hist.ReadString(key, QStringLiteral("ReportType"), {}), QStringLiteral("2"));
  EXPECT_EQ(hist.ReadInteger(key, QStringLiteral("NotText"), 0), 5);
}

// The names of the fields, rows and marks are the record's own members; an
// extra value by one of those names (in any letter case) is never written
// over them.
TEST_F(DocumentHistoryTest, ExtraValuesNeverStandForFieldsOrRows)
{
  DocumentRecord record = Document("2024", "5", "3", "A", "S");
  record.SetCell(1, 1, QStringLiteral("りんご"));
  // Both names clash with the record's own values: "nameedit" differs from NameEdit only in case,
  // and "D01" is the line of the first row.
  record.SetExtra(QStringLiteral("nameedit"), QStringLiteral("別の客先"));
  record.SetExtra(QStringLiteral("D01"), QStringLiteral("\"x\""));
  const QString key = SaveDocument(record);
  const DocumentRecord loaded = LoadDocument(key);
  EXPECT_EQ(loaded.Customer(), QStringLiteral("A"));
  EXPECT_EQ(loaded.Cell(1, 1), QStringLiteral("りんご"));
  // The clashing extras are dropped by the save, not kept under some other name.
  EXPECT_TRUE(loaded.extras.empty());
}

} // namespace
} // namespace kestrix
