/*
 * Checks who may read or write the store, and what is said and kept when it refuses: other
 * connections at work, the StoreAccess setting, missing permissions, a foreign database and a full
 * disk. Documents go in through SaveDocument, whose key LoadDocument takes back, and file digests
 * or the remaining history entries show that a refusal changed nothing. Two tests fork, because a
 * changed user or file size limit would stick to the whole test process; the child reports through
 * its exit code, and in one case a pipe. StoreAccess is shared by the whole process, so the
 * fixture sets it back after each test.
 */
#include "storage/Backup.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"
#include "storage/StoreLocation.h"
#include "storage/StoreTransaction.h"
#include "tests/storage/StoreTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace kestrix {
namespace {

using ::testing::HasSubstr;

QByteArray FileDigest(const QString& path)
{
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Documents differ in the customer alone, which the tests use to tell them apart; the date is the
// same for all.
DocumentRecord Document(const QString& customer)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2024"));
  record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("5"));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("3"));
  record.SetField(QStringLiteral("NameEdit"), customer);
  return record;
}

// Another program's connection to the same file.
class OtherConnection {
public:
  explicit OtherConnection(const QString& path)
  {
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
  }
  ~OtherConnection() { sqlite3_close(m_db); }
  // Runs the statements in turn and stops at the first that fails, so the one result covers the
  // whole string.
  int Run(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
  sqlite3* m_db = nullptr;
};

class StoreAccessTest : public StoreTest {
protected:
  void TearDown() override
  {
    // Runs even when a failed ASSERT left the test early, so a read-only setting does not reach
    // the next test.
    SetStoreAccess(StoreAccess::ReadWrite);
    StoreTest::TearDown();
  }
};

TEST_F(StoreAccessTest, ReadersAndOneWriterWorkSideBySide)
{
  SaveDocument(Document("A"));
  OtherConnection other(StorePath());

  // Another program in the middle of reading does not stop a save.
  ASSERT_EQ(other.Run("BEGIN; SELECT count(*) FROM reg_value;"), SQLITE_OK);
  // A plain BEGIN takes no lock in SQLite. The SELECT after it starts the read, which is still
  // open while this save commits.
  const QString b = SaveDocument(Document("B"));
  ASSERT_EQ(other.Run("COMMIT"), SQLITE_OK);

  // Another program in the middle of writing does not stop the reading
  // commands, which see what was committed.
  ASSERT_EQ(other.Run("BEGIN IMMEDIATE; DELETE FROM reg_value;"), SQLITE_OK);
  SetStoreAccess(StoreAccess::ReadOnly);
  // The other connection has deleted every value but not committed, so both documents must still
  // be listed.
  EXPECT_EQ(ReadHistoryEntries().size(), 2u);
  const BackupOutcome backup = Backup(TempPath("while-writing.qxf"));
  EXPECT_TRUE(backup.ok) << backup.message.toStdString();
  EXPECT_EQ(LoadDocument(b).Customer(), "B");
  ASSERT_EQ(other.Run("ROLLBACK"), SQLITE_OK);
}

TEST_F(StoreAccessTest, ReadingCommandsCreateNothingAndRefuseWrites)
{
  SetStoreAccess(StoreAccess::ReadOnly);
  // The folder is watched as well as the file, as a read that prepared the place for a store would
  // leave it behind.
  const QString folder = QFileInfo(StorePath()).absolutePath();
  try {
    ReadHistoryEntries();
    FAIL() << "a missing store was read";
  } catch (const StoreError& error) {
    EXPECT_EQ(QString::fromUtf8(error.what()),
              QStringLiteral("設定ファイル[%1]を開けません。\nファイルがありません。").arg(StorePath()));
  }
  const BackupOutcome backup = Backup(TempPath("of-nothing.qxf"));
  EXPECT_FALSE(backup.ok);
  EXPECT_THAT(backup.message.toStdString(), HasSubstr("ファイルがありません。"));
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_FALSE(QFileInfo::exists(TempPath("of-nothing.qxf")));

  SetStoreAccess(StoreAccess::ReadWrite);
  const QString key = SaveDocument(Document("A"));
  SetStoreAccess(StoreAccess::ReadOnly);
  const QByteArray before = FileDigest(StorePath());
  EXPECT_EQ(LoadDocument(key).Customer(), "A");
  // The file itself may still be written; the access setting alone turns the write down, with the
  // message for a read-only file.
  try {
    QXRegIni ini;
    ini.WriteString("SYSTEM_SETTING", "RECENT_REPORT", "x");
    FAIL() << "a reading command wrote";
  } catch (const StoreError& error) {
    EXPECT_EQ(QString::fromUtf8(error.what()),
              QStringLiteral("設定ファイル[%1]に書き込めません。\nファイルが読み取り専用です。").arg(StorePath()));
  }
  EXPECT_EQ(FileDigest(StorePath()), before);
}

TEST_F(StoreAccessTest, AStoreInAFolderWithoutWritePermissionIsReadAndRefusesWrites)
{
  const QString key = SaveDocument(Document("A"));
  const QString folder = QFileInfo(StorePath()).absolutePath();
  // Permissions bind root only through another user: the check runs as
  // "nobody" in a child process when the tests run as root.
  QFile::setPermissions(TempPath(""), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
  // SQLite puts its journal beside the database, so a folder without write permission stops a save
  // even for a user who may write the file.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther);
  QFile::setPermissions(StorePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  const QByteArray before = FileDigest(StorePath());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(10);
    // The exit code names the fault: 11 wrong content, 12 a read that raised, 13 a save that went
    // through, 14 another message. A later fault does not overwrite an earlier one.
    int status = 0;
    try {
      if (LoadDocument(key).Customer() != "A" || ReadHistoryEntries().size() != 1)
        status = 11;
    } catch (const StoreError&) {
      status = 12;
    }
    try {
      SaveDocument(Document("B"));
      status = status ? status : 13;
    } catch (const StoreError& error) {
      if (!QString::fromUtf8(error.what()).startsWith(QStringLiteral("設定ファイル[%1]に書き込めません。").arg(StorePath())))
        status = status ? status : 14;
    }
    // Leaves without running exit handlers or destructors, which belong to the parent's test run.
    _exit(status);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Given back before the next checks, so that a failing one does not leave a folder that cannot
  // be cleared away.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileDigest(StorePath()), before);
  EXPECT_EQ(ReadHistoryEntries().size(), 1u);
}

TEST_F(StoreAccessTest, AnotherProgramsDatabaseIsRefusedAndLeftAlone)
{
  // SQLite creates a missing file but not the folder around it.
  QDir().mkpath(QFileInfo(StorePath()).absolutePath());
  {
    OtherConnection other(StorePath());
    ASSERT_EQ(other.Run("CREATE TABLE customers(name TEXT); INSERT INTO customers VALUES('x');"), SQLITE_OK);
  }
  const QByteArray before = FileDigest(StorePath());
  // The refusal may come on opening, writing or closing; what counts is its message and the
  // unchanged file.
  try {
    QXRegIni ini;
    ini.WriteString("SYSTEM_SETTING", "V", "1");
    ini.Close();
    FAIL() << "another program's database became a store";
  } catch (const StoreError& error) {
    EXPECT_EQ(QString::fromUtf8(error.what()),
              QStringLiteral("設定ファイル[%1]を開けません。\nファイルが壊れているか、設定ファイルではありません。").arg(StorePath()));
  }
  EXPECT_EQ(FileDigest(StorePath()), before);
}

TEST_F(StoreAccessTest, ASaveOnAFullDiskRaisesTheStoresMessageAndLosesNothing)
{
  const QString kept = SaveDocument(Document("A"));
  const DocumentRecord before = LoadDocument(kept);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The disk fills up: no file of this process may grow past this size.
    signal(SIGXFSZ, SIG_IGN);
    // Leaves 64 KiB of room above the present size. With the signal ignored, a write beyond that
    // fails with an error instead of ending the process, and so reaches the store.
    const rlim_t size = rlim_t(QFileInfo(StorePath()).size()) + 64 * 1024;
    const rlimit limit{size, size};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
      _exit(10);
    DocumentRecord large = Document("B");
    // About a million characters take at least 2 MiB in UTF-16 and 3 MiB in UTF-8, far more than
    // the 64 KiB left.
    large.SetCell(1, 1, QString(1024 * 1024, u'長'));
    try {
      SaveDocument(large);
      _exit(11);
    } catch (const StoreError& error) {
      const size_t length = std::strlen(error.what());
      if (write(fds[1], error.what(), length) != ssize_t(length))
        _exit(12);
    }
    _exit(0);
  }
  // The parent's own copy of the write end has to go, or the read loop below would never see the
  // end of the data.
  close(fds[1]);
  QByteArray message;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, n);
  close(fds[0]);
  int status = -1;
  // Waits only after the pipe is drained; a child blocked on a full pipe would otherwise never
  // exit.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(message.toStdString(), ::testing::StartsWith(QStringLiteral("設定ファイル[%1]に書き込めません。\n").arg(StorePath()).toStdString()));

  // Nothing already saved is lost, and the refused save left nothing behind.
  EXPECT_EQ(LoadDocument(kept), before);
  const std::vector<HistoryEntry> entries = ReadHistoryEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, kept);
  // The size limit was set in the child alone, so the parent can save again in the same file.
  const QString saved = SaveDocument(Document("C")); // and the store goes on working
  EXPECT_EQ(LoadDocument(saved).Customer(), "C");
}

TEST_F(StoreAccessTest, ARelativeStorePathKeepsTheFolderTheProgramStartedIn)
{
  const QString started = QDir::currentPath();
  RememberStartFolder(); // as main does first
  qputenv("KESTRIX_STORE", "relative/store.sqlite3");
  const QString first = StoreFilePath();
  EXPECT_TRUE(QDir::isAbsolutePath(first)) << first.toStdString();
  // The window changes to the program's folder later.
  ASSERT_TRUE(QDir::setCurrent(TempPath("")));
  const QString later = StoreFilePath();
  // Put back before the check, since the current folder belongs to the whole process and later
  // tests would run in the wrong one.
  ASSERT_TRUE(QDir::setCurrent(started));
  EXPECT_EQ(later, first);
}

} // namespace
} // namespace kestrix
