#include "core/FileNameBytes.h"
#include "platform/RegFileCodec.h"
#include "storage/Backup.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"
#include "storage/StoreTransaction.h"
#include "tests/storage/StoreTest.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QThread>

#include <memory>

#include <sqlite3.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace kestrix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The whole tree as comparable lines: key path, then each value with its type and bytes.
void Dump(const RegistryStore& store, RegistryStore::KeyId key, const QString& path, QStringList& lines)
{
  lines.append(path);
  for (const RegistryValue& value : store.Values(key))
    lines.append(QStringLiteral("  %1 %2 %3").arg(value.name).arg(value.type).arg(QString::fromLatin1(value.data.toHex())));
  for (const auto& [subkey, name] : store.Subkeys(key))
    Dump(store, subkey, path + u'\\' + name, lines);
}

QStringList DumpStore()
{
  StoreTransaction transaction;
  QStringList lines;
  Dump(transaction.Reading(), RegistryStore::kRootKey, QString(), lines);
  return lines;
}

void FillStore()
{
  QXRegIni ini;
  ini.WriteString("SYSTEM_SETTING", "RECENT_REPORT", "20240503,\"株式会社 \\甲\",\"件名\"");
  ini.WriteInteger("SYSTEM_SETTING", "WINDOW_TOP", 4);
  ini.WriteBool("SYSTEM_SETTING", "IS_FIRST", false);
  ini.WriteString("BILL_LABELS", "NoteLabel", "備考\r\n二行目");
  ini.WriteString("BILL_LABELS", "CONSUMPTION_TAX_RATIO", "");
  QXHistRegIni hist;
  hist.WriteString("20240503,\"株式会社 \"甲\"\",\"件名\"", "NameEdit", "株式会社 \\甲");
  hist.WriteString("20240503,\"株式会社 \"甲\"\",\"件名\"", "D01", "\"ねじ\"\"M3\"\"\",\"100\",\"\",\"\",\"\"");
  hist.WriteString("kvarn_interface", "ItemEdit", "受け渡し");
  StoreTransaction transaction;
  RegistryStore& store = transaction.Writing();
  const auto key = store.CreateSubkey(RegistryStore::kRootKey, "Other Types");
  store.SetValue(key, RegistryValue::FromString("Expand", "%HOME%", REG_EXPAND_SZ));
  store.SetValue(key, {"Multi", REG_MULTI_SZ, Utf16LeBytes(QString::fromUtf8("a\0b\0\0", 5))});
  store.SetValue(key, {"Binary", REG_BINARY, QByteArray(200, '\x5a')});
  store.SetValue(key, {"", REG_QWORD, QByteArray(8, '\x01')});
  transaction.Commit();
  hist.Close();
  ini.Close();
}

class BackupTest : public StoreTest {
protected:
  // Another, still empty store file.
  void UseStore(const QString& name) { qputenv("KESTRIX_STORE", QFile::encodeName(TempPath(name))); }
};

TEST_F(BackupTest, ABackupRestoresIntoAnEmptyStoreUnchanged)
{
  FillStore();
  const QStringList original = DumpStore();
  const QString file = TempPath("all data.QXF");
  EXPECT_TRUE(Backup(file).ok);

  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString text = QStringDecoder(QStringConverter::Utf16LE)(written.readAll().mid(2));
  EXPECT_THAT(text.toStdString(), StartsWith("Windows Registry Editor Version 5.00\r\n\r\n"
                                             "[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree]\r\n\r\n"
                                             "[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\BILL_LABELS]\r\n"));

  UseStore("restored.sqlite3");
  EXPECT_TRUE(Restore(file).ok);
  EXPECT_EQ(DumpStore(), original);
}

// A document's reduced-rate marks and a kind's qualified-invoice settings
// are plain values of the store: a backup carries them like everything else.
TEST_F(BackupTest, QualifiedInvoiceValuesSurviveBackupAndRestore)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2024"));
  record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("6"));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("1"));
  record.SetField(QStringLiteral("NameEdit"), QStringLiteral("得意先"));
  record.SetCell(1, 3, QStringLiteral("弁当"));
  record.SetReducedRate(3, true);
  record.SetExtra(QStringLiteral("ReportType"), QStringLiteral("1"));
  record.SetExtra(QStringLiteral("DueDate"), QStringLiteral("2024-07-31"));
  const QString key = SaveDocument(record);
  {
    QXRegIni ini;
    ini.WriteString("BILL_LABELS", "REGISTRATION_NUMBER", "T1234567890123");
    ini.WriteString("BILL_LABELS", "REDUCED_TAX_RATIO", "8");
    ini.Close();
  }
  const QString file = TempPath("invoice.qxf");
  ASSERT_TRUE(Backup(file).ok);

  UseStore("restored.sqlite3");
  ASSERT_TRUE(Restore(file).ok);
  EXPECT_EQ(LoadDocument(key), record);
  QXRegIni ini;
  EXPECT_EQ(ini.ReadString("BILL_LABELS", "REGISTRATION_NUMBER", {}), QStringLiteral("T1234567890123"));
}

TEST_F(BackupTest, RestoreMergesIntoTheStore)
{
  { QXHistRegIni store; store.WriteString("old", "NoEdit", "1"); store.Close(); }
  const QString file = TempPath("b.qxf");
  ASSERT_TRUE(Backup(file).ok);
  {
    QXHistRegIni hist;
    hist.EraseSection("old");
    hist.WriteString("later", "NoEdit", "2");
    hist.Close();
  }
  const BackupOutcome result = Restore(file);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.message.section(u'\n', 0, 0), QStringLiteral("バックアップファイルの[%1]の読み込みが完了しました。").arg(file));
  EXPECT_THAT(QXHistRegIni().ReadSections(), ElementsAre("later", "old"));
}

TEST_F(BackupTest, EveryRestoreCanBeUndoneFromItsSafetyBackup)
{
  FillStore();
  const QStringList original = DumpStore();
  const QString wipe = TempPath("wipe.qxf");
  QFile file(wipe);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("\xFF\xFE", 2) + Utf16LeBytes("Windows Registry Editor Version 5.00\r\n\r\n"
                                                     "[-HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree]\r\n"));
  file.close();

  const BackupOutcome wiped = Restore(wipe);
  ASSERT_TRUE(wiped.ok);
  const QStringList lines = wiped.message.split(u'\n');
  ASSERT_EQ(lines.size(), 2);
  const QString prefix = QStringLiteral("取り込み前のデータは[");
  ASSERT_TRUE(lines[1].startsWith(prefix) && lines[1].endsWith(QStringLiteral("]に保存しました。")));
  const QString safety = lines[1].mid(prefix.size()).section(u']', 0, 0);
  EXPECT_EQ(QFileInfo(safety).absolutePath(), QFileInfo(StorePath()).absolutePath());
  EXPECT_THAT(QFileInfo(safety).fileName().toStdString(), StartsWith("before-restore-"));
  EXPECT_EQ(DumpStore(), QStringList{QString()}); // the root, emptied

  ASSERT_TRUE(Restore(safety).ok);
  EXPECT_EQ(DumpStore(), original);

  // A refused restore changes nothing and so leaves no safety backup; only
  // the newest few are kept.
  const QDir folder = QFileInfo(StorePath()).absoluteDir();
  const auto safetyFiles = [&] { return folder.entryList({"before-restore-*.qxf"}, QDir::Files, QDir::Name); };
  ASSERT_EQ(safetyFiles().size(), 2);
  file.open(QIODevice::Append);
  file.write(Utf16LeBytes("not a line\r\n"));
  file.close();
  EXPECT_FALSE(Restore(wipe).ok);
  EXPECT_EQ(safetyFiles().size(), 2);
  ASSERT_TRUE(QFile::copy(safety, TempPath("copy.qxf")));
  for (int i = 0; i < kSafetyBackupsKept + 2; ++i)
    ASSERT_TRUE(Restore(TempPath("copy.qxf")).ok);
  const QStringList kept = safetyFiles();
  EXPECT_EQ(kept.size(), kSafetyBackupsKept);
  EXPECT_FALSE(kept.contains(QFileInfo(safety).fileName())); // the oldest went first
}

// Safety backups are kept by the moment they were written, whatever the
// clock's time zone said then: files an earlier run named in a local time
// that sorts after today's UTC never push out the one just written. Files of
// the user's that merely start alike are neither counted nor removed.
TEST_F(BackupTest, TheSafetyBackupJustWrittenIsKeptAndOnlyTheProgramsOwnArePruned)
{
  FillStore();
  const QString file = TempPath("all.qxf");
  ASSERT_TRUE(Backup(file).ok);
  const QDir folder = QFileInfo(StorePath()).absoluteDir();
  const auto plant = [&](const QString& name) {
    QFile planted(folder.filePath(name));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("kept by the user");
  };
  // Five restores a far-east time zone named ahead of the clock now.
  for (int i = 0; i < kSafetyBackupsKept; ++i)
    plant(QStringLiteral("before-restore-29991231-23595%1-000.qxf").arg(i));
  const QStringList users = {"before-restore-notes.qxf", "before-restore-20240101-000000-000 copy.qxf",
                             "before-restore-20240101-000000-000.qxf.txt", "Before-Restore-20240101-000000-000.QXF"};
  for (const QString& name : users)
    plant(name);

  QStringList written;
  for (int i = 0; i < kSafetyBackupsKept + 1; ++i) {
    const BackupOutcome result = Restore(file);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QString safety = result.message.section(u'[', 2).section(u']', 0, 0);
    SCOPED_TRACE(safety.toStdString());
    EXPECT_TRUE(QFileInfo(safety).isFile());
    EXPECT_EQ(NewestSafetyBackup(), safety);
    written << QFileInfo(safety).fileName();
  }
  for (const QString& name : users)
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
  QStringList ours = folder.entryList({"before-restore-*"}, QDir::Files, QDir::Name);
  for (const QString& name : users)
    ours.removeAll(name);
  EXPECT_EQ(ours, written.mid(1)); // the newest five, every older one gone
}

// A safety backup that cannot be written stops the restore before it changes
// anything, and the message says what failed: not the store.
TEST_F(BackupTest, ARestoreWhoseSafetyBackupFailsChangesNothingAndSaysWhy)
{
  FillStore();
  const QString file = TempPath("wipe.qxf");
  QFile wipe(file);
  ASSERT_TRUE(wipe.open(QIODevice::WriteOnly));
  wipe.write(QByteArray("\xFF\xFE", 2) + Utf16LeBytes("Windows Registry Editor Version 5.00\r\n\r\n"
                                                     "[-HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree]\r\n"));
  wipe.close();
  const QStringList before = DumpStore();
  BackupOutcome result;
  {
    // The store is open and locked for writing already, so only the safety
    // backup needs a file larger than the limit set here.
    StoreTransaction open;
    open.Writing();
    struct rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = previous;
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    result = Restore(file);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
  }
  EXPECT_FALSE(result.ok);
  const QStringList lines = result.message.split(u'\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("バックアップファイルの[%1]の読み込みに失敗しました。").arg(file));
  EXPECT_THAT(lines[1].toStdString(), StartsWith("取り込み前のデータを["));
  EXPECT_THAT(lines[1].toStdString(), HasSubstr("バックアップできなかったため、何も取り込んでいません。"));
  EXPECT_THAT(result.message.toStdString(), ::testing::Not(HasSubstr("読み込めません")));
  EXPECT_EQ(DumpStore(), before);
}

// Names another SQLite program stored with bytes that are not UTF-8 read as
// one text; backed up, the two would merge on the restore. The backup is
// refused instead, naming the key, and an old backup file stays.
TEST_F(BackupTest, NamesThatDifferOnlyInBytesThatAreNoTextAreNotBackedUp)
{
  FillStore();
  const QString file = TempPath("names.qxf");
  ASSERT_TRUE(Backup(file).ok);
  const auto edit = [&](const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(StorePath()).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
  edit("INSERT INTO reg_key(parent, name) VALUES(1, CAST(x'41ff' AS TEXT)), (1, CAST(x'41fe' AS TEXT))");
  const BackupOutcome keys = Backup(file);
  EXPECT_FALSE(keys.ok);
  EXPECT_THAT(keys.message.toStdString(), HasSubstr("キー[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree]に、"
                                                    "文字として読めないバイトのほかは同じ名前のキー[A"));
  edit("DELETE FROM reg_key WHERE parent = 1 AND hex(name) IN ('41FF', '41FE')");
  edit("INSERT INTO reg_value(key_id, name, seq, type, data) VALUES"
       "(1, CAST(x'62ff' AS TEXT), 100, 1, x'00'), (1, CAST(x'42fe' AS TEXT), 101, 1, x'00')");
  const BackupOutcome values = Backup(file);
  EXPECT_FALSE(values.ok);
  EXPECT_THAT(values.message.toStdString(), HasSubstr("同じ名前の値["));
  // The old backup is still whole, and restores: the safety backup before
  // it keeps what it can rather than stop every restore.
  EXPECT_TRUE(Restore(file).ok);
}

// A file name is bytes: one that is not valid UTF-8 is written and read
// under exactly those bytes, never under a name with "�" in it.
TEST_F(BackupTest, ANameThatIsNotValidTextIsUsedAsItsBytes)
{
  FillStore();
  const QStringList before = DumpStore();
  const QByteArray folder = QFile::encodeName(TempPath(QString()));
  const QString name = FileNameFromBytes(folder + "/out\xfe.qxf");
  const BackupOutcome written = Backup(name);
  ASSERT_TRUE(written.ok) << written.message.toStdString();
  struct stat file {};
  EXPECT_EQ(stat((folder + "/out\xfe.qxf").constData(), &file), 0);
  EXPECT_NE(stat((folder + "/out\xEF\xBF\xBD.qxf").constData(), &file), 0); // no "out�.qxf"
  EXPECT_TRUE(ShownFileName(written.message).contains(QStringLiteral("out\uFFFD.qxf")));

  ASSERT_EQ(::rename((folder + "/out\xfe.qxf").constData(), (folder + "/bad\xff.qxf").constData()), 0);
  { QXHistRegIni hist; hist.EraseSection("kvarn_interface"); hist.Close(); }
  const BackupOutcome restored = Restore(FileNameFromBytes(folder + "/bad\xff.qxf"));
  EXPECT_TRUE(restored.ok) << restored.message.toStdString();
  EXPECT_EQ(DumpStore(), before);
  // The toolkit cannot name such a file to remove it with the folder.
  ::unlink((folder + "/bad\xff.qxf").constData());
}

TEST_F(BackupTest, ARefusedFileChangesNothing)
{
  FillStore();
  const QString file = TempPath("edited.qxf");
  ASSERT_TRUE(Backup(file).ok);
  QFile backup(file);
  ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
  const QString text = QStringDecoder(QStringConverter::Utf16LE)(backup.readAll().mid(2));
  backup.close();
  const int lineCount = int(text.count(QStringLiteral("\r\n")));
  { QXHistRegIni store; store.WriteString("kept", "NoEdit", "3"); store.Close(); }
  const QStringList before = DumpStore();

  struct Case {
    QString appended;
    QString reason;
    int line = 0; // the refused line, counted from the first appended one
  };
  const QString history = QStringLiteral("[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\history");
  QString deepest = history + "]";
  for (int depth = 2; depth <= 33; ++depth)
    deepest.insert(deepest.size() - 1, "\\k");
  const Case cases[] = {
    {deepest + "\r\n", "階層が深すぎます。キーは32階層まで"},
    {"[HKEY_CURRENT_USER\\Software\\Brenvik]\r\n\"x\"=\"y\"\r\n", "外にあります"},
    {"[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFreeX]\r\n", "外にあります"},
    {"[-HKEY_LOCAL_MACHINE\\Software]\r\n", "外にあります"},
    {history + "\\]\r\n", "名前が正しくありません"},
    {history + "]\r\n\"broken\"=\"no end\r\n", "引用符", 1},
    // Names that a later backup could not write back, or that the store
    // would fold into another name.
    {history + "]\r\n\"a\rb\"=\"1\"\r\n", "値の名前[a\rb]に改行", 1},
    {history + "]\r\n\"a\rb\"=-\r\n", "値の名前", 1},
    {history + "]\r\n\"a" + QChar(0) + "b\"=\"1\"\r\n", "値の名前", 1},
    {history + "\\a" + QChar(0) + "b]\r\n", "名前が正しくありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appended.toStdString());
    // The edit first deletes everything, so a partial import would show.
    QFile edited(file);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write(QByteArray("\xFF\xFE", 2) +
                 Utf16LeBytes(text + "[-HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree]\r\n" + c.appended));
    edited.close();
    const BackupOutcome result = Restore(file);
    EXPECT_FALSE(result.ok);
    const QStringList lines = result.message.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("バックアップファイルの[%1]の読み込みに失敗しました。").arg(file));
    EXPECT_THAT(lines[1].toStdString(), StartsWith(QStringLiteral("%1行目: ").arg(lineCount + 2 + c.line).toStdString()));
    EXPECT_THAT(lines[1].toStdString(), HasSubstr(c.reason.toStdString()));
    EXPECT_EQ(DumpStore(), before);
  }
}

TEST_F(BackupTest, KeysUpToTheDepthLimitRestoreAndAnyDepthBacksUpWithoutRecursion)
{
  QString path = QString::fromLatin1(kRegistryRootPath);
  for (int depth = 1; depth <= 32; ++depth)
    path += QStringLiteral("\\k");
  const QString file = TempPath("deep.qxf");
  QFile deep(file);
  ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
  deep.write(QByteArray("\xFF\xFE", 2) + Utf16LeBytes("Windows Registry Editor Version 5.00\r\n\r\n[" + path + "]\r\n\"v\"=\"1\"\r\n"));
  deep.close();
  EXPECT_TRUE(Restore(file).ok);

  // A store that already holds a deeper tree (an import before the limit)
  // still backs up, on a thread with a small stack.
  {
    StoreTransaction transaction;
    RegistryStore& store = transaction.Writing();
    RegistryStore::KeyId key = RegistryStore::kRootKey;
    for (int depth = 1; depth <= 2000; ++depth)
      key = store.CreateSubkey(key, "k");
    store.SetValue(key, RegistryValue::FromString("v", "bottom"));
    transaction.Commit();
  }
  BackupOutcome result;
  const QByteArray storeName = qgetenv("KESTRIX_STORE");
  std::unique_ptr<QThread> thread(QThread::create([&] {
    qputenv("KESTRIX_STORE", storeName);
    result = Backup(TempPath("deeper.qxf"));
  }));
  thread->setStackSize(256 * 1024);
  thread->start();
  thread->wait();
  EXPECT_TRUE(result.ok) << result.message.toStdString();
  QFile written(TempPath("deeper.qxf"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString text = QStringDecoder(QStringConverter::Utf16LE)(written.readAll().mid(2));
  EXPECT_EQ(text.count(QStringLiteral("\r\n[")), 2001);
  EXPECT_TRUE(text.contains(QStringLiteral("\\k]\r\n\"v\"=\"bottom\"\r\n")));
}

TEST_F(BackupTest, ABackupNeverReplacesTheStoreOrASpecialFile)
{
  UseStore("store.qxf"); // a store whose own name passes the extension rule
  FillStore();
  const QStringList before = DumpStore();
  const QString store = TempPath("store.qxf");
  ASSERT_TRUE(QFile::link(store, TempPath("link.qxf")));
  ASSERT_TRUE(QDir().mkdir(TempPath("folder.qxf")));
  ASSERT_EQ(mkfifo(QFile::encodeName(TempPath("pipe.qxf")).constData(), 0600), 0);

  const QString storeMessage = QStringLiteral("は設定ファイルそのものなので、バックアップファイルにはできません。");
  const QString attributes = QStringLiteral("にはファイル属性などの理由で保存できません。");
  const std::pair<QString, QString> cases[] = {
    {store, storeMessage},
    {TempPath("link.qxf"), storeMessage},
    {TempPath("./sub/../store.qxf"), storeMessage},
    {TempPath("folder.qxf"), attributes},
    {TempPath("pipe.qxf"), attributes},
  };
  for (const auto& [target, message] : cases) {
    SCOPED_TRACE(target.toStdString());
    const BackupOutcome result = Backup(target);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("指定ファイル[%1]").arg(target) + message);
  }
  EXPECT_EQ(DumpStore(), before);
  EXPECT_TRUE(QFileInfo(TempPath("folder.qxf")).isDir());
  struct stat pipe {};
  ASSERT_EQ(stat(QFile::encodeName(TempPath("pipe.qxf")).constData(), &pipe), 0);
  EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
}

TEST_F(BackupTest, AFailedBackupLeavesTheOldFileInPlace)
{
  const QString file = TempPath("keep.qxf");
  ASSERT_TRUE(Backup(file).ok);
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray before = old.readAll();
  old.close();

  UseStore("not-a-database.sqlite3");
  QFile garbage(TempPath("not-a-database.sqlite3"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray(4096, 'x'));
  garbage.close();
  const BackupOutcome result = Backup(file);
  EXPECT_FALSE(result.ok);
  EXPECT_THAT(result.message.toStdString(), HasSubstr(TempPath("not-a-database.sqlite3").toStdString()));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), before);
}

} // namespace
} // namespace kestrix
