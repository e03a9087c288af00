// The command-line form of backup and restore: its exit statuses and the
// messages it prints, the same as the window's.

#include "app/BackupCommandLine.h"
#include "storage/Backup.h"
#include "tests/storage/StoreTest.h"

#include <QFileInfo>

namespace kestrix {
namespace {

class BackupCommandLineTest : public StoreTest {};

TEST_F(BackupCommandLineTest, RefusalsAndTheirMessages)
{
  // Created first and locked second, because opening for writing is what makes the file; the
  // backup row below then meets a file that exists but can't be written.
  const QString readOnly = TempPath("read-only.qxf");
  QFile(readOnly).open(QIODevice::WriteOnly);
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
  const QString missing = TempPath("missing.qxf");
  const QString extension = QStringLiteral("バックアップファイルの拡張子は[.qxf]である必要があります");

  struct Case {
    QStringList arguments;
    int status;
    QString message; // empty: not checked
  };
  // The statuses expected are -1 for arguments that ask for neither backup nor restore, 2 for a
  // wrong number of paths, 1 for a refusal or failure and 0 for success. A file named just "qxf"
  // has no extension and is refused, while "ok.Qxf" passes, so case doesn't matter.
  const Case cases[] = {
    {{}, -1, {}},
    {{"-kvarn_interface"}, -1, {}},
    {{"--backup"}, 2, {}},
    {{"--backup", "a.qxf", "b.qxf"}, 2, {}},
    {{"--backup", TempPath("x.reg")}, 1, extension},
    {{"--backup", TempPath("noextension")}, 1, extension},
    {{"--backup", TempPath("qxf")}, 1, extension},
    {{"--restore", TempPath("x.qxf.reg")}, 1, extension},
    {{"--backup", readOnly}, 1, QStringLiteral("指定ファイル[%1]にはファイル属性などの理由で保存できません。").arg(readOnly)},
    {{"--restore", missing}, 1, QStringLiteral("指定されたバックアップファイル[%1]は読み込めません").arg(missing)},
    {{"--restore", TempPath("")}, 1, extension},
    {{"--backup", TempPath("no such folder/x.qxf")}, 1, QStringLiteral("バックアップファイルの[%1]の書き出しに失敗しました。").arg(TempPath("no such folder/x.qxf"))},
    {{"--backup", TempPath("ok.Qxf")}, 0, QStringLiteral("バックアップファイルの[%1]の書き出しが完了しました。").arg(TempPath("ok.Qxf"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    EXPECT_EQ(RunBackupCommandLine(c.arguments), c.status);
    // The rows without a message are also those without exactly one path, so leaving here keeps
    // arguments[0] and arguments[1] below in range.
    if (c.message.isEmpty())
      continue;
    // The command line returns only a status, so the message comes from a second, direct run on
    // the same path; for ok.Qxf that run finds the file of the first.
    const BackupOutcome result = c.arguments[0] == "--backup" ? Backup(c.arguments[1]) : Restore(c.arguments[1]);
    EXPECT_EQ(result.ok, c.status == 0);
    // Only the text up to the first line break is compared.
    EXPECT_EQ(result.message.section(u'\n', 0, 0), c.message);
  }
  // A refused extension must not leave a file behind.
  EXPECT_FALSE(QFileInfo::exists(TempPath("x.reg")));
}

TEST_F(BackupCommandLineTest, RestoreTellsARunningWindowToRestart)
{
  const QString file = TempPath("a.qxf");
  ASSERT_EQ(RunBackupCommandLine({"--backup", file}), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunBackupCommandLine({"--restore", file}), 0);
  const QStringList lines = QString::fromStdString(::testing::internal::GetCapturedStderr()).split(u'\n');
  // Stops here if there are too few lines, since lines[0] to lines[2] are read next.
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("バックアップファイルの[%1]の読み込みが完了しました。").arg(file));
  EXPECT_EQ(lines[1], QStringLiteral("Kestrixフリー版を再起動して下さい。"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("取り込み前のデータは[")));
}

} // namespace
} // namespace kestrix
