#include "storage/QXRegIni.h"
#include "storage/StoreTransaction.h"
#include "storage/WriteTarget.h"
#include "tests/storage/StoreTest.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace kestrix {
namespace {

class WriteTargetTest : public StoreTest {};

// Every kind of path a PDF, a backup or an export could be asked to go to,
// with and without the store's log beside it.
TEST_F(WriteTargetTest, OnlyARegularFileOutsideTheStoreIsWritten)
{
  { QXRegIni ini; ini.WriteString("SYSTEM_SETTING", "RECENT_REPORT", "x"); ini.Close(); }
  const QString store = StorePath();
  ASSERT_TRUE(QDir().mkdir(TempPath("folder")));
  ASSERT_EQ(mkfifo(QFile::encodeName(TempPath("pipe")).constData(), 0600), 0);
  QFile regular(TempPath("old.pdf"));
  ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
  regular.close();
  QFile readOnly(TempPath("read-only.pdf"));
  ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
  readOnly.close();
  ASSERT_TRUE(readOnly.setPermissions(QFileDevice::ReadOwner));

  struct Case {
    QString path;
    WriteTargetProblem problem;
  };
  std::vector<Case> cases = {
    {store, WriteTargetProblem::PartOfTheStore},
    {store + "-wal", WriteTargetProblem::PartOfTheStore},
    {store + "-shm", WriteTargetProblem::PartOfTheStore},
    {store + "-journal", WriteTargetProblem::PartOfTheStore},
    {TempPath("data/../data/./store.sqlite3"), WriteTargetProblem::PartOfTheStore},
    {TempPath("pipe"), WriteTargetProblem::NotRegularFile},
    {QStringLiteral("/dev/null"), WriteTargetProblem::NotRegularFile},
    {TempPath("folder"), WriteTargetProblem::NotRegularFile},
    {TempPath("read-only.pdf"), WriteTargetProblem::ReadOnly},
    {TempPath("old.pdf"), WriteTargetProblem::None},
    {TempPath("new.pdf"), WriteTargetProblem::None},
    {TempPath("no such folder/new.pdf"), WriteTargetProblem::None}, // refused by the write itself, with its reason
  };
  // A link is judged by what it points at, whether that exists yet or not.
  const std::vector<Case> targets = cases;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const QString link = TempPath(QStringLiteral("link%1").arg(i));
    ASSERT_TRUE(QFile::link(targets[i].path, link));
    cases.push_back({link, targets[i].problem});
  }
  ASSERT_TRUE(QFile::link(TempPath("link0"), TempPath("link to link")));
  cases.push_back({TempPath("link to link"), WriteTargetProblem::PartOfTheStore});

  const auto checkAll = [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path.toStdString());
      EXPECT_EQ(CheckWriteTarget(c.path), c.problem);
      EXPECT_EQ(RefusedWriteTarget(c.path, "PDFファイル").isEmpty(), c.problem == WriteTargetProblem::None);
    }
  };
  checkAll();
  {
    // While a session holds the store, its log and shared index exist.
    StoreTransaction open;
    open.Reading();
    ASSERT_TRUE(QFileInfo::exists(store + "-wal"));
    ASSERT_TRUE(QFileInfo::exists(store + "-shm"));
    checkAll();
  }
  EXPECT_EQ(RefusedWriteTarget(store, "PDFファイル"),
            QStringLiteral("指定ファイル[%1]は設定ファイルそのものなので、PDFファイルにはできません。").arg(store));
  EXPECT_EQ(RefusedWriteTarget(TempPath("pipe"), "PDFファイル"),
            QStringLiteral("指定ファイル[%1]にはファイル属性などの理由で保存できません。").arg(TempPath("pipe")));
}

} // namespace
} // namespace kestrix
