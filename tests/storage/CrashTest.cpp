/*
 * Forks a child that saves documents in an endless loop, kills it with SIGKILL after a random
 * delay and examines the store it leaves behind. The child sends each generation number through a
 * pipe once its save has returned, so the parent knows which saves must have survived and which
 * single one was still open. After a kill the parent checks the database, then that each document
 * holds one whole generation no older than its last reported one, then the pointer to the recent
 * document. What it finds is the baseline for the next round.
 */
#include "platform/RegistryStore.h"
#include "storage/DocumentHistory.h"
#include "storage/QXRegIni.h"
#include "tests/storage/StoreTest.h"

#include <QElapsedTimer>

#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace kestrix {
namespace {

// Generation g belongs to document g % kDocuments, so the saves rotate: 4 goes to document 0, 7 to
// document 3.
constexpr int kDocuments = 4;

// A document of the size users save: ten fields and fourteen item rows. Its
// key stays the same for every generation; every other value carries the
// generation, so a document made of two saves shows.
DocumentRecord Generation(int document, int generation)
{
  DocumentRecord record;
  const QString g = QString::number(generation);
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2024"));
  record.SetField(QStringLiteral("MonthEdit"), QString::number(document + 1));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("15"));
  record.SetField(QStringLiteral("NameEdit"), QStringLiteral("株式会社サンプル商事 %1").arg(document));
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("店舗改装工事一式"));
  record.SetField(QStringLiteral("NoEdit"), g);
  record.SetField(QStringLiteral("MoneyEdit"), g);
  record.SetField(QStringLiteral("SubtotalEdit"), g);
  record.SetField(QStringLiteral("TaxEdit"), g);
  record.SetField(QStringLiteral("TotalEdit"), g);
  for (int row = 1; row <= kItemRowCount; ++row) {
    record.SetCell(0, row, QString::number(row));
    record.SetCell(1, row, QStringLiteral("ステンレス六角ボルト M6×%1 (第%2版)").arg(row * 5).arg(g));
    record.SetCell(2, row, QStringLiteral("10"));
    record.SetCell(3, row, QStringLiteral("1,250"));
    record.SetCell(4, row, g);
  }
  return record;
}

// The one generation all values of a stored document carry; -1 for a mix.
int GenerationOf(const DocumentRecord& record)
{
  const QString g = record.Field(QStringLiteral("NoEdit"));
  bool whole = !g.isEmpty();
  // NoEdit is the reference for the other values. A document that is missing loads with it empty,
  // so that also gives -1 and counts as mixed.
  for (const char* name : {"MoneyEdit", "SubtotalEdit", "TaxEdit", "TotalEdit"})
    whole = whole && record.Field(QString::fromLatin1(name)) == g;
  for (int row = 1; row <= kItemRowCount; ++row)
    whole = whole && record.Cell(4, row) == g && record.Cell(1, row).contains(QStringLiteral("(第%1版)").arg(g));
  return whole ? g.toInt() : -1;
}

QString IntegrityCheck(const QString& path)
{
  sqlite3* db = nullptr;
  QString result = QStringLiteral("cannot open");
  // Without SQLITE_OPEN_CREATE a missing store fails to open instead of passing as a new, empty
  // database. Write access lets SQLite roll back a journal the killed child left.
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    result = QStringLiteral("no answer");
    sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** texts, char**) {
        *static_cast<QString*>(out) = QString::fromUtf8(texts[0]);
        return 0;
      },
      &result, nullptr);
  }
  // SQLite can hand back a handle even when opening fails, so it is closed on both paths; closing
  // null does nothing.
  sqlite3_close(db);
  return result;
}

// Saves generation after generation until killed, telling the parent each
// generation once its save has returned.
[[noreturn]] void SaveUntilKilled(int first, int reportFd)
{
  for (int g = first;; ++g) {
    try {
      SaveDocument(Generation(g % kDocuments, g));
    } catch (const StoreError&) {
      // _exit skips the exit handlers and buffered output the child inherited from the test
      // process.
      _exit(3);
    }
    // A write this small to a pipe is atomic, so a kill cannot leave part of a number for the
    // parent to read.
    if (write(reportFd, &g, sizeof g) != sizeof g)
      _exit(4);
  }
}

int EnvironmentNumber(const char* name, int def)
{
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : def;
}

using CrashTest = StoreTest;

// scripts/crash-run.sh runs this with KESTRIX_CRASH_KILLS=1000.
TEST_F(CrashTest, ASaveKilledAtAnyMomentLeavesEveryDocumentOldOrNew)
{
  const int kills = EnvironmentNumber("KESTRIX_CRASH_KILLS", 20);
  const unsigned seed = unsigned(EnvironmentNumber("KESTRIX_CRASH_SEED", int(std::random_device{}())));
  std::mt19937 random(seed);
  SCOPED_TRACE(testing::Message() << "seed " << seed);

  // The store exists with every document before the first kill; the time of
  // a save sets the range the kills fall in.
  QElapsedTimer timer;
  timer.start();
  for (int d = 0; d < kDocuments; ++d)
    SaveDocument(Generation(d, d));
  // If the four saves took 8 ms, the average is 2000 µs and the delays run from 0 to 12000 µs,
  // about six saves.
  const qint64 saveMicroseconds = std::max<qint64>(timer.nsecsElapsed() / 1000 / kDocuments, 200);
  std::uniform_int_distribution<qint64> delay(0, saveMicroseconds * 6);

  std::vector<int> committed(kDocuments);
  for (int d = 0; d < kDocuments; ++d)
    committed[size_t(d)] = d;
  int next = kDocuments;
  int damaged = 0, mixed = 0, lost = 0, killedMidSave = 0;
  for (int kill = 0; kill < kills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(next, fds[1]);
    }
    // The parent must drop its own writing end, or the read loop below would wait forever instead
    // of seeing the end of the pipe.
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
    int reported = next - 1;
    for (int g; read(fds[0], &g, sizeof g) == sizeof g;) {
      committed[size_t(g % kDocuments)] = g;
      reported = g;
    }
    close(fds[0]);
    // With next at 4 and reports of 4 and 5, generation 6 is in flight and document 2 may hold
    // either 2 or 6. Without any report it is next itself.
    const int inFlight = reported + 1; // may or may not have reached the disk

    const QString integrity = IntegrityCheck(StorePath());
    if (integrity != QStringLiteral("ok")) {
      ++damaged;
      ADD_FAILURE() << "kill " << kill << ": " << integrity.toStdString();
      break;
    }
    int newest = -1;
    for (int d = 0; d < kDocuments; ++d) {
      const int g = GenerationOf(LoadDocument(DocumentKey(Generation(d, 0))));
      if (g < 0) {
        ++mixed;
        ADD_FAILURE() << "kill " << kill << ": document " << d << " mixes two saves";
      } else if (g < committed[size_t(d)] || (g != committed[size_t(d)] && g != inFlight)) {
        ++lost;
        ADD_FAILURE() << "kill " << kill << ": document " << d << " at " << g << ", saved " << committed[size_t(d)];
      } else {
        // An unreported save found on disk counts as committed from here on, so a later kill must
        // not lose it.
        committed[size_t(d)] = g;
        killedMidSave += g == inFlight;
      }
      newest = std::max(newest, g);
    }
    // The pointer to the most recent document is saved with it.
    QXRegIni ini;
    EXPECT_EQ(ini.ReadString("SYSTEM_SETTING", "RECENT_REPORT", {}), DocumentKey(Generation(newest % kDocuments, 0)));
    // The in-flight number is not used again, so a generation found in the store stands for one
    // save attempt.
    next = inFlight + 1;
  }
  std::printf("kills: %d, damaged stores: %d, mixed documents: %d, lost saves: %d, in-flight saves found done: %d, "
              "saves: %d\n",
              kills, damaged, mixed, lost, killedMidSave, next);
}

} // namespace
} // namespace kestrix
