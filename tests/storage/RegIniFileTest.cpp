/*
 * Exercises the settings store that QXRegIni and QXHistRegIni give access to: how stored types
 * convert on reading, how names match and sort, when writes reach the file, and what a locked,
 * read-only or damaged file does. Both classes work on one store, the history sections being
 * children of a key "history" that QXRegIni sees at its root. Tests that expect a write to last
 * close the object that made it and read back through a fresh one, because an object that goes
 * away unclosed drops its writes. PutRaw goes beneath both classes to plant value types as they
 * stand, while plain sqlite3 connections play another program that reads or holds the same file.
 */
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"
#include "storage/StoreTransaction.h"
#include "tests/storage/StoreTest.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

#include <functional>
#include <type_traits>

namespace kestrix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const QString kSection = QStringLiteral("SYSTEM_SETTING");

// Stores a value of any type directly, as another program or an old backup may have left it.
void PutRaw(const QString& section, const RegistryValue& value)
{
  StoreTransaction transaction;
  RegistryStore& store = transaction.Writing();
  // CreateSubkey also serves for a section that is already there: one test calls this several
  // times on the same section, and the values gather in it.
  store.SetValue(store.CreateSubkey(RegistryStore::kRootKey, section), value);
  transaction.Commit();
}

// Hashes the whole content, so equal digests before and after a step mean that no byte of the file
// changed. Times and permissions do not count.
QByteArray FileDigest(const QString& path)
{
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

using RegIniFileTest = StoreTest;

// Each row stores "V" in its own way, or not at all, and reads the same value back both as an
// integer and as a boolean.
TEST_F(RegIniFileTest, IntegerAndBooleanReadsFollowTheStoredType)
{
  struct Case {
    const char* what;
    std::function<void()> store;
    // Where the stored value should win, the default differs from the expected result, so a read
    // that wrongly falls back to its default shows up.
    int32_t integerDefault;
    int32_t integer;
    bool boolDefault;
    bool boolean;
  };
  // Text counts as an integer when it is a number that fits 32 bits: "12" reads as 12, while
  // "2147483648", one more than an int32_t holds, gives the default 3. A boolean is true for an
  // integer other than 0, so "-7" reads as true. The text "yes" is no boolean: it follows the
  // default, true in one row and false in the next.
  const Case cases[] = {
    {"missing", [] {}, 4, 4, true, true},
    {"number", [] { QXRegIni store; store.WriteInteger(kSection, "V", -5); store.Close(); }, 0, -5, false, true},
    {"number 0", [] { PutRaw(kSection, RegistryValue::FromDword("V", 0)); }, 1, 0, true, false},
    {"text digits", [] { QXRegIni store; store.WriteString(kSection, "V", "12"); store.Close(); }, 0, 12, false, true},
    {"text negative", [] { QXRegIni store; store.WriteString(kSection, "V", "-7"); store.Close(); }, 0, -7, false, true},
    {"text yes", [] { QXRegIni store; store.WriteString(kSection, "V", "yes"); store.Close(); }, 9, 9, true, true},
    {"text yes, default false", [] { QXRegIni store; store.WriteString(kSection, "V", "yes"); store.Close(); }, 9, 9, false, false},
    {"text over 32 bits", [] { QXRegIni store; store.WriteString(kSection, "V", "2147483648"); store.Close(); }, 3, 3, false, false},
    {"empty text", [] { QXRegIni store; store.WriteString(kSection, "V", ""); store.Close(); }, 3, 3, true, true},
    {"bool true", [] { QXRegIni store; store.WriteBool(kSection, "V", true); store.Close(); }, 0, 1, false, true},
    {"bool false", [] { QXRegIni store; store.WriteBool(kSection, "V", false); store.Close(); }, 1, 0, true, false},
  };
  // Every row starts from an erased section. Without that, "V" would keep the type and value of
  // the row before, and "missing" would test nothing once the rows were reordered.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    { QXRegIni store; store.EraseSection(kSection); store.Close(); }
    c.store();
    QXRegIni ini;
    EXPECT_EQ(ini.ReadInteger(kSection, "V", c.integerDefault), c.integer);
    EXPECT_EQ(ini.ReadBool(kSection, "V", c.boolDefault), c.boolean);
  }
}

TEST_F(RegIniFileTest, IntegerWrittenOverTextStaysText)
{
  {
    QXRegIni ini;
    ini.WriteString(kSection, "REPORT_TYPE", "0");
    // The value already there is text, so the 2 is kept as the text "2" and ReadString still finds
    // it. WINDOW_TOP below has no earlier value and becomes a real number.
    ini.WriteInteger(kSection, "REPORT_TYPE", 2);
    ini.WriteInteger(kSection, "WINDOW_TOP", 4);
    ini.Close();
  }
  QXRegIni ini;
  EXPECT_EQ(ini.ReadString(kSection, "REPORT_TYPE", "x"), "2");
  EXPECT_EQ(ini.ReadInteger(kSection, "REPORT_TYPE", 0), 2);
  EXPECT_EQ(ini.ReadString(kSection, "WINDOW_TOP", "x"), "x"); // a number is not text
  EXPECT_EQ(ini.ReadBool(kSection, "WINDOW_TOP", false), true);
  // A missing value gives back the default exactly as passed, so a default unlike any stored text
  // tells "never written" from "written".
  EXPECT_EQ(ini.ReadString(kSection, "IS_FIRST", "@@_QXFREE_SETTING_NONE_@@"), "@@_QXFREE_SETTING_NONE_@@");
  EXPECT_EQ(ini.ReadString("NO_SUCH_SECTION", "X", "d"), "d");
}

TEST_F(RegIniFileTest, AValueOfTheWrongTypeReadsAsItsDefault)
{
  // As an edited backup may leave them: IS_FIRST=hex:01, RECENT_REPORT=dword:1 ...
  PutRaw(kSection, {"IS_FIRST", REG_BINARY, QByteArray("\x01", 1)});
  PutRaw(kSection, RegistryValue::FromDword("RECENT_REPORT", 1));
  // Declared as a number but two bytes long instead of the four a DWORD takes, so every kind of
  // read treats it as unreadable and gives its default.
  PutRaw(kSection, {"SHORT_NUMBER", REG_DWORD, QByteArray("\x01\x02", 2)});
  // Read as a signed 32-bit number: 0xfffffff8 is 4294967288, and less 4294967296 that makes -8.
  PutRaw(kSection, RegistryValue::FromDword("NEGATIVE", 0xfffffff8u));
  // Comes back with %HOME% in place: reading does not expand variables.
  PutRaw(kSection, RegistryValue::FromString("EXPAND", "%HOME%\\x", REG_EXPAND_SZ));
  // An empty text is a value and not a missing one. ReadString and ReadText return "" rather than
  // "d", while the integer and boolean reads find no number in it and fall back.
  PutRaw(kSection, RegistryValue::FromString("TEXT", QString()));
  // The explicit length 3 keeps both terminating nulls; without it the conversion would stop after
  // "a".
  PutRaw(kSection, {"MULTI", REG_MULTI_SZ, Utf16LeBytes(QString::fromUtf8("a\0\0", 3))});

  struct Case {
    const char* key;
    const char* readString;
    // Differs from readString for numbers: ReadText gives a DWORD of 1 as the text "1", where
    // ReadString gives its default.
    const char* readText;
    int32_t readInteger;
    bool readBool;
  };
  const Case cases[] = {
    {"IS_FIRST", "d", "d", 7, true},
    {"RECENT_REPORT", "d", "1", 1, true},
    {"SHORT_NUMBER", "d", "d", 7, true},
    {"NEGATIVE", "d", "-8", -8, true},
    {"EXPAND", "%HOME%\\x", "%HOME%\\x", 7, true},
    {"TEXT", "", "", 7, true},
    {"MULTI", "d", "d", 7, true},
    {"MISSING", "d", "d", 7, true},
  };
  QXRegIni ini;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.ReadString(kSection, c.key, "d"), QString::fromUtf8(c.readString));
    EXPECT_EQ(ini.ReadText(kSection, c.key, "d"), QString::fromUtf8(c.readText));
    EXPECT_EQ(ini.ReadInteger(kSection, c.key, 7), c.readInteger);
    EXPECT_EQ(ini.ReadBool(kSection, c.key, true), c.readBool);
  }
  // The loop reads every boolean with the default true. Asking again with false shows that the
  // result for binary data follows the default and is not a fixed true.
  EXPECT_EQ(ini.ReadBool(kSection, "IS_FIRST", false), false);
}

TEST_F(RegIniFileTest, NamesIgnoreAsciiCaseAndKeepTheirFirstSpelling)
{
  {
    QXRegIni ini;
    ini.WriteString("Bill_Labels", "TitleLabel", "請求書");
    // Lands in the section and value written just before, since the names differ in ASCII case
    // alone. The text is replaced, but both names stay as first spelled.
    ini.WriteString("BILL_LABELS", "TITLELABEL", "御請求書");
    ini.WriteString("ｂｉｌｌ", "v", "full-width letters are not folded");
    ini.Close();
  }
  QXRegIni ini;
  EXPECT_THAT(ini.ReadSections(), ElementsAre("Bill_Labels", "ｂｉｌｌ"));
  EXPECT_EQ(ini.ReadString("bill_labels", "titlelabel", ""), "御請求書");
  // The section was written as "ｂｉｌｌ". Folding stops at ASCII, so its full-width capitals name
  // another section, which does not exist.
  EXPECT_EQ(ini.ReadString("ＢＩＬＬ", "v", "none"), "none");
  ini.Close();

  StoreTransaction transaction;
  const auto key = transaction.Reading().FindSubkey(RegistryStore::kRootKey, "BILL_LABELS");
  ASSERT_TRUE(key);
  // Looks at the store directly, because the reads above match in either case and cannot show
  // which spelling of the value name was kept.
  EXPECT_EQ(transaction.Reading().Values(*key).at(0).name, "TitleLabel");
}

TEST_F(RegIniFileTest, SectionsEnumerateInCaseInsensitiveOrder)
{
  {
    QXHistRegIni hist;
    for (const char* name : {"b", "A", "C", "_x", "9", "10", "20240503,\"あ\",\"件名\""})
      hist.WriteString(QString::fromUtf8(name), "YearEdit", "2024");
    hist.Close();
  }
  QXHistRegIni hist;
  // Names compare as text, so "10" comes before "9". "_" is 0x5F, after the capitals but before
  // the small letters from 0x61 on, so its place ahead of "A" shows that letters are compared in
  // their small form.
  EXPECT_THAT(hist.ReadSections(), ElementsAre("10", "20240503,\"あ\",\"件名\"", "9", "_x", "A", "b", "C"));
  QXRegIni ini;
  // The history sections are one level further down, so the root lists their parent key and none
  // of them.
  EXPECT_THAT(ini.ReadSections(), ElementsAre("history"));
  EXPECT_FALSE(ini.SectionExists("history")); // a key without values of its own
  EXPECT_TRUE(hist.SectionExists("B"));
}

TEST_F(RegIniFileTest, EraseSectionAndTheViewedKeyItself)
{
  {
    QXHistRegIni hist;
    hist.WriteString("doc", "NoEdit", "1");
    hist.WriteString("other", "NoEdit", "2");
    hist.EraseSection("DOC");
    hist.EraseSection("missing");
    // An empty name means the viewed key itself. Erasing it must leave the sections below it
    // alone, which "other" proves.
    hist.EraseSection("");
    hist.Close();
  }
  QXHistRegIni hist;
  EXPECT_THAT(hist.ReadSections(), ElementsAre("other"));
  EXPECT_FALSE(hist.SectionExists("doc"));
  EXPECT_FALSE(hist.SectionExists(""));
  // Reading through the empty name is allowed and finds no value, so the default comes back.
  EXPECT_EQ(hist.ReadString("", "YearEdit", "today"), "today");
}

TEST_F(RegIniFileTest, ReadSectionValuesListsEverySectionInOnePass)
{
  {
    // Keys elsewhere in the store with the same value names, created between
    // the sections, must not leak into the list.
    QXHistRegIni hist;
    // Both objects stay open together so that their writes interleave, and the keys of the two
    // views are created in turn.
    QXRegIni ini;
    ini.WriteString("BEFORE", "NameEdit", "外");
    hist.WriteString("b", "NameEdit", "乙");
    hist.WriteString("b", "YEAREDIT", "2024");
    ini.WriteString("BETWEEN", "NameEdit", "外");
    hist.WriteString("a", "NameEdit", "甲");
    // Stored as a number, not as text, so the list shows "" for it, as for a value that is
    // missing.
    hist.WriteInteger("a", "YearEdit", 5);
    hist.WriteString("c", "Other", "x");
    ini.WriteString("AFTER", "YearEdit", "1999");
    hist.Close();
    ini.Close();
  }
  QXHistRegIni hist;
  // The names asked for set the order of the columns, and the section names set the order of the
  // rows: "b" was written first but comes second. YEAREDIT in "b" answers to "YearEdit", because
  // value names ignore case here too.
  const auto rows = hist.ReadSectionValues({"YearEdit", "NameEdit"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].first, "a");
  EXPECT_THAT(rows[0].second, ElementsAre("", "甲"));
  EXPECT_EQ(rows[1].first, "b");
  EXPECT_THAT(rows[1].second, ElementsAre("2024", "乙"));
  // "c" has neither value and still gets a row, so callers can rely on one row per section.
  EXPECT_EQ(rows[2].first, "c");
  EXPECT_THAT(rows[2].second, ElementsAre("", ""));
}

TEST_F(RegIniFileTest, AnObjectIsOneTransaction)
{
  // The exception leaves the block before either Close, so both objects are destroyed unclosed and
  // both writes must vanish together.
  try {
    QXHistRegIni hist;
    hist.WriteString("doc", "NoEdit", "1");
    QXRegIni ini; // open at the same time: shares the transaction, never locks the other out
    ini.WriteString(kSection, "RECENT_REPORT", "doc");
    throw std::runtime_error("command failed");
  } catch (const std::runtime_error&) {
  }
  {
    QXHistRegIni hist;
    EXPECT_TRUE(hist.ReadSections().isEmpty());
    QXRegIni ini;
    EXPECT_EQ(ini.ReadString(kSection, "RECENT_REPORT", "none"), "none");
  }
  {
    QXHistRegIni hist;
    hist.WriteString("doc", "NoEdit", "1");
    QXRegIni ini;
    ini.WriteString(kSection, "RECENT_REPORT", "doc");
    hist.Close();
    ini.Close();
  }
  QXRegIni ini;
  EXPECT_EQ(ini.ReadString(kSection, "RECENT_REPORT", "none"), "doc");
  EXPECT_TRUE(QXHistRegIni().SectionExists("doc"));
}

// What another program sees in the file right now, outside this process's transactions.
QStringList SectionsSeenFromOutside(const QString& storePath)
{
  sqlite3* db = nullptr;
  QStringList names;
  // Opened read-only, so that looking cannot change the file under test.
  EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(storePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // The join picks the keys whose parent is named "history". The callback cannot capture anything,
  // as sqlite3_exec takes a plain function pointer, so the list reaches it through the void
  // pointer.
  sqlite3_exec(
    db, "SELECT k.name FROM reg_key k JOIN reg_key h ON k.parent = h.id WHERE h.name = 'history' ORDER BY k.name",
    [](void* out, int, char** texts, char**) {
      static_cast<QStringList*>(out)->append(QString::fromUtf8(texts[0]));
      // Zero asks for the next row; any other result would make sqlite3_exec stop.
      return 0;
    },
    &names, nullptr);
  sqlite3_close(db);
  return names;
}

TEST_F(RegIniFileTest, OnlyCloseCommitsAndReadsCreateNothing)
{
  // These objects are also destroyed while an exception is on its way, as in the test above. A
  // destructor that threw then would end the program.
  static_assert(std::is_nothrow_destructible_v<QXRegIni> && std::is_nothrow_destructible_v<QXHistRegIni>);
  {
    QXHistRegIni hist;
    EXPECT_TRUE(hist.ReadSections().isEmpty());
    EXPECT_EQ(hist.ReadString("doc", "NoEdit", "d"), "d");
  }
  EXPECT_TRUE(QXRegIni().ReadSections().isEmpty()); // not even the history key

  {
    QXHistRegIni hist;
    hist.WriteString("doc", "NoEdit", "1");
    // A command that returns without closing leaves the store as it was.
  }
  EXPECT_FALSE(QXHistRegIni().SectionExists("doc"));

  {
    QXRegIni reader; // open around the save, never closed
    EXPECT_EQ(reader.ReadString(kSection, "RECENT_REPORT", "none"), "none");
    // Shares the store with the reader that is still open, whose presence must not put off the
    // commit that Close makes.
    QXHistRegIni hist;
    hist.WriteString("doc", "NoEdit", "1");
    hist.Close();
    // Durable when Close returns, not when the last object goes.
    EXPECT_THAT(SectionsSeenFromOutside(StorePath()), ElementsAre("doc"));
  }
  EXPECT_TRUE(QXHistRegIni().SectionExists("doc"));

  {
    QXRegIni reader;
    QXHistRegIni writer;
    // Closing the reader must not end the work for the writer, whose first write comes only
    // afterwards.
    reader.Close(); // a reader done while another object goes on
    writer.WriteString("later", "NoEdit", "1");
    writer.Close();
  }
  EXPECT_TRUE(QXHistRegIni().SectionExists("later"));
}

TEST_F(RegIniFileTest, KeyNamesTheStoreCannotHoldAreRefused)
{
  // The limit counts characters and not bytes: these 255 take 765 bytes in UTF-8 and are accepted,
  // while 256 of the one-byte "x" are refused below.
  const QString longest(255, u'字');
  for (const QString& bad : {QString(256, u'x'), QStringLiteral("a\\b"), QStringLiteral("a\nb")}) {
    QXHistRegIni hist;
    EXPECT_THROW(hist.WriteString(bad, "NoEdit", "1"), StoreKeyNameError) << bad.toStdString();
    // Reading under a name that cannot exist is no error but a missing value, and the object still
    // works after the refused write.
    EXPECT_EQ(hist.ReadString(bad, "NoEdit", "d"), "d");
  }
  {
    QXHistRegIni hist;
    hist.WriteString(longest, "NoEdit", "1");
    hist.Close();
  }
  EXPECT_THAT(QXHistRegIni().ReadSections(), ElementsAre(longest));
}

TEST_F(RegIniFileTest, ReadsNeverWriteAndAReadOnlyFileRefusesWrites)
{
  {
    QXHistRegIni hist;
    hist.WriteString("doc", "NoEdit", "1");
    hist.Close();
  }
  QFile::setPermissions(StorePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  const QByteArray before = FileDigest(StorePath());
  {
    QXHistRegIni hist;
    EXPECT_EQ(hist.ReadString("doc", "NoEdit", ""), "1");
    EXPECT_EQ(hist.ReadString("missing", "NoEdit", "d"), "d");
    EXPECT_EQ(hist.ReadInteger("missing", "X", 3), 3);
    EXPECT_EQ(hist.ReadSectionValues({"NoEdit"}).size(), 1u);
    EXPECT_FALSE(hist.SectionExists("missing"));
    // There is nothing to erase, so nothing is written and the read-only file gives no reason to
    // raise.
    hist.EraseSection("missing");
  }
  EXPECT_EQ(FileDigest(StorePath()), before);
  try {
    QXHistRegIni hist;
    hist.WriteString("doc", "NoEdit", "2");
    FAIL() << "a write to a read-only store succeeded";
  } catch (const StoreError& error) {
    // The message has to name the file, since that is what tells the user which permissions to
    // look at.
    EXPECT_THAT(error.what(), HasSubstr(("設定ファイル[" + StorePath() + "]に書き込めません。").toStdString()));
  }
  EXPECT_EQ(FileDigest(StorePath()), before);
}

TEST_F(RegIniFileTest, ALockedStoreRaisesInsteadOfWaitingForever)
{
  { QXRegIni store; store.WriteString(kSection, "V", "1"); store.Close(); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(StorePath()).constData(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once and holds it until the ROLLBACK below. The
  // DELETE stays uncommitted, so the old "1" must still be there at the end.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM reg_value;", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    QXRegIni ini;
    ini.WriteString(kSection, "V", "2");
    FAIL() << "a write to a locked store succeeded";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr(("設定ファイル[" + StorePath() + "]").toStdString()));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(QXRegIni().ReadString(kSection, "V", ""), "1");
}

TEST_F(RegIniFileTest, AWriteTheLockedStoreRefusedLeavesTheUnitReading)
{
  { QXRegIni store; store.WriteString(kSection, "V", "1"); store.Close(); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(StorePath()).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  // Opened while the other program holds the write lock, which keeps out writers but not readers.
  QXRegIni reader;
  EXPECT_EQ(reader.ReadString(kSection, "V", ""), "1");
  {
    QXRegIni writer;
    // The writer is open alongside the reader. Its failed write must not spoil what they share:
    // the reader goes on reading and closes without an error.
    EXPECT_THROW(writer.WriteString(kSection, "V", "2"), StoreError);
  }
  EXPECT_EQ(reader.ReadString(kSection, "V", ""), "1");
  EXPECT_NO_THROW(reader.Close());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST_F(RegIniFileTest, RecordSettingKeepsARecordUpToDateAndNeverRaises)
{
  RecordSetting(kSection, "INSTALL_EXE", "/a/kestrix");
  EXPECT_EQ(QXRegIni().ReadString(kSection, "INSTALL_EXE", ""), "/a/kestrix");
  // A record of another type becomes the text.
  PutRaw(kSection, RegistryValue::FromDword("INSTALL_EXE", 7));
  // The value there is the number 7, and a plain WriteInteger or WriteString test would not show
  // this case: the record has to end up as text again, or ReadString would give its default.
  RecordSetting(kSection, "INSTALL_EXE", "/a/kestrix");
  EXPECT_EQ(QXRegIni().ReadString(kSection, "INSTALL_EXE", ""), "/a/kestrix");

  // Held by another program: the record waits for the next start.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(StorePath()).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  // The same lock makes QXRegIni raise StoreError in the tests above. RecordSetting swallows the
  // failure, and the old path stays on record.
  EXPECT_NO_THROW(RecordSetting(kSection, "INSTALL_EXE", "/b/kestrix"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(QXRegIni().ReadString(kSection, "INSTALL_EXE", ""), "/a/kestrix");

  // Read-only, and damaged: left exactly as they are.
  QFile::setPermissions(StorePath(), QFileDevice::ReadOwner);
  const QByteArray readOnly = FileDigest(StorePath());
  EXPECT_NO_THROW(RecordSetting(kSection, "INSTALL_EXE", "/b/kestrix"));
  EXPECT_EQ(FileDigest(StorePath()), readOnly);
  QFile::setPermissions(StorePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile::remove(StorePath());
  {
    QFile damaged(StorePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A SQLite file begins with a fixed header, which 4096 times "x" lacks, so this cannot be
    // opened as a database.
    damaged.write(QByteArray(4096, 'x'));
  }
  const QByteArray before = FileDigest(StorePath());
  EXPECT_NO_THROW(RecordSetting(kSection, "INSTALL_EXE", "/b/kestrix"));
  EXPECT_EQ(FileDigest(StorePath()), before);
  // Merely constructing QXRegIni raises here, so the quiet return of RecordSetting above was not
  // for want of an error.
  EXPECT_THROW(QXRegIni(), StoreDamagedError);
}

TEST_F(RegIniFileTest, RecordSettingsRecordsSeveralKeysTogetherOrNone)
{
  RecordSetting(kSection, "VERSION", "1.0");
  // VERSION already has this value. An unchanged entry must not keep the others in the list from
  // being recorded.
  RecordSettings(kSection, {{"VERSION", "1.0"}, {"CompanyNameLabel", "青葉文具株式会社"}});
  EXPECT_EQ(QXRegIni().ReadString(kSection, "VERSION", ""), "1.0");
  EXPECT_EQ(QXRegIni().ReadString(kSection, "CompanyNameLabel", ""), "青葉文具株式会社");

  // Held by another program: neither is recorded, and nothing is raised.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(StorePath()).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_NO_THROW(RecordSettings(kSection, {{"VERSION", "2.0"}, {"CompanyNameLabel", "見積専用株式会社"}}));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Both values are checked, because a half-recorded pair would show in just one of them.
  EXPECT_EQ(QXRegIni().ReadString(kSection, "VERSION", ""), "1.0");
  EXPECT_EQ(QXRegIni().ReadString(kSection, "CompanyNameLabel", ""), "青葉文具株式会社");
}

} // namespace
} // namespace kestrix
