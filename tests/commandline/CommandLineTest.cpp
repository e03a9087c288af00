/*
 * Runs the built program as a child process and judges it from outside: by exit status, by its two
 * output streams and by the files it leaves. Each test works in a temporary folder with its own
 * store, named to the program through an environment variable. Stores are filled by restoring
 * small registry-style backup files written by the tests, so most tests depend on --restore
 * working. The statuses expected throughout are 0 for success, 1 for a well-formed command that
 * could not do its work or has findings, and 2 for arguments that are not a command.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// What one run left behind. The status is the exit code after a normal exit and 128 plus the code
// otherwise, so a crash cannot pass for one of the expected 0, 1 or 2.
struct Outcome {
  int status = -1;
  QString out;
  QString err;
};

// The program as a user runs it, without a display.
Outcome RunKestrix(const QStringList& arguments, const QString& store, const QString& folder = QString())
{
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes as well, so a platform chosen for the test run itself, such as offscreen,
  // does not reach the program and hide its need for a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("KESTRIX_STORE"), store);
  process.setProcessEnvironment(environment);
  // Without a folder the child stays in the test's own working directory, so a relative store or
  // file name makes sense only together with a folder.
  if (!folder.isEmpty())
    process.setWorkingDirectory(folder);
  process.start(QStringLiteral(KESTRIX_EXECUTABLE), arguments);
  // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns a
  // value. After 30 seconds the run counts as failed, and the process is killed when the QProcess
  // goes out of scope.
  EXPECT_TRUE(process.waitForFinished(30000));
  Outcome run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

TEST(CommandLineTest, AnythingButTheKnownFormsPrintsTheUsage)
{
  QTemporaryDir dir;
  const QString store = dir.filePath("store.sqlite3");
  // Mostly near misses of real commands: a value joined with "=", a single dash, a capital letter,
  // an argument too few or too many, options in another order or given twice.
  const QStringList refused[] = {
    {"--bogus"},
    {"--restore=F.qxf"},
    {"-restore", "F.qxf"},
    {"--List"},
    {"--list", "extra"},
    {"--backup"},
    {"--backup", "a.qxf", "b.qxf"},
    {"-kvarn_interface", "--list"},
    {"kvarn_interface"},
    {"--zip"},
    {"--pdf"},
    {"--pdf", "a.pdf", "--key"},
    {"--pdf", "a.pdf", "--Key", "k"},
    {"--key", "k", "--pdf", "a.pdf"},
    {"--pdf", "a.pdf", "--force", "--force"},
    {"--pdf", "a.pdf", "--key", "k", "--key", "k"},
    // The toolkit's own options are not ours: none of them opens the window.
    {"-qmljsdebugger=port:1"},
    {"-reverse"},
    {"-platform", "offscreen"},
    {"--list", "-style=fusion"},
    {"-kvarn_interface", "-reverse"},
    {"--pdf", "folder", "--All"},
    {"--pdf", "folder", "--all", "--key", "k"},
    {"--all", "--pdf", "folder"},
    {"--pdf", "folder", "--all", "--all"},
  };
  for (const QStringList& arguments : refused) {
    // All cases share the checks below, so the trace names the arguments of the one that failed.
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Outcome run = RunKestrix(arguments, store);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err.toStdString(), StartsWith("使い方:\n"));
    EXPECT_THAT(run.err.toStdString(), HasSubstr("kestrix --restore ファイル.qxf"));
    // The usage goes to the error stream only, so a script that reads the output of a mistyped
    // command gets nothing it could take for data.
    EXPECT_TRUE(run.out.isEmpty());
  }
  // Checked once after the loop: if even one refused form had opened the store, the file would
  // exist.
  EXPECT_FALSE(QFileInfo::exists(store));
  // Help that was asked for is a success and goes to standard output, unlike the same kind of text
  // after a mistake.
  const Outcome help = RunKestrix({"--help"}, store);
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out.toStdString(), HasSubstr("-kvarn_interface"));
}

TEST(CommandLineTest, ReadingCommandsCreateNothingAndARelativeStoreIsFoundFromTheStartFolder)
{
  QTemporaryDir dir;
  // Even the parent folder does not exist, so a command that created a store on reading would have
  // to leave a folder behind as well.
  const QString missing = dir.filePath("no such folder/store.sqlite3");
  const Outcome list = RunKestrix({"--list"}, missing);
  EXPECT_EQ(list.status, 0); // nothing saved yet
  EXPECT_TRUE(list.out.isEmpty() && list.err.isEmpty());
  const Outcome backup = RunKestrix({"--backup", dir.filePath("b.qxf")}, missing);
  // An empty list is a valid answer, but a backup of nothing is a failure, and it must not leave
  // an empty b.qxf behind.
  EXPECT_EQ(backup.status, 1);
  EXPECT_THAT(backup.err.toStdString(), HasSubstr("ファイルがありません。"));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("no such folder")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("b.qxf")));

  // A restore makes the store; the relative path is taken from the folder
  // the command ran in, and a second restore names its safety backup.
  QFile file(dir.filePath("one.qxf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\history\\20240503,\"A\",\"S\"]\r\n"
             "\"NameEdit\"=\"A\"\r\n");
  file.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
  EXPECT_EQ(RunKestrix({"--restore", "one.qxf"}, "data/store.sqlite3", dir.path()).status, 0);
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("data/store.sqlite3")));
  const Outcome again = RunKestrix({"--restore", "one.qxf"}, "data/store.sqlite3", dir.path());
  EXPECT_EQ(again.status, 0);
  // The store was given as a relative path, yet the message must name the backup by its full path.
  // Only the beginning of the file name is compared.
  EXPECT_THAT(again.err.toStdString(), HasSubstr("取り込み前のデータは[" + dir.filePath("data/before-restore-").toStdString()));
  const Outcome listed = RunKestrix({"--list"}, "data/store.sqlite3", dir.path());
  EXPECT_EQ(listed.status, 0);
  // The entry has no year, month or day fields, and the list prints 2010,1,1 for it; the 20240503
  // in its key is not used to fill them. The quotes inside the key are doubled, as usual in CSV.
  EXPECT_THAT(listed.out.toStdString(), StartsWith("\"20240503,\"\"A\"\",\"\"S\"\"\",2010,1,1,\"A\","));
}

} // namespace

namespace {

// The program started through the shell, so that an argument can hold bytes
// that are not text.
Outcome RunKestrixWithBytes(const QByteArray& script, const QString& store, const QString& folder)
{
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("KESTRIX_STORE"), store);
  // The script reaches the program as "$KESTRIX", so the path needs no quoting of its own inside
  // the script text.
  environment.insert(QStringLiteral("KESTRIX"), QStringLiteral(KESTRIX_EXECUTABLE));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder);
  // The script itself is plain ASCII; the odd bytes arise only when the shell runs printf. The
  // status that comes back is that of the script's last command.
  process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(script)});
  EXPECT_TRUE(process.waitForFinished(30000));
  Outcome run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

} // namespace

// A file name is its bytes; a message shows a byte that is not text as "�"
// and a NUL in a name the message quotes as "␀", never cut short.
TEST(CommandLineTest, FileNamesAreTheirBytesAndMessagesAreWhole)
{
  QTemporaryDir dir;
  const QString store = dir.filePath("store.sqlite3");
  QFile seed(dir.filePath("seed.qxf"));
  ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
  seed.write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\SYSTEM_SETTING]\r\n"
             "\"IS_FIRST\"=\"0\"\r\n");
  seed.close();
  // A backup fails when there is no store, as another test here checks, so one setting is restored
  // first.
  ASSERT_EQ(RunKestrix({"--restore", dir.filePath("seed.qxf")}, store).status, 0);
  // printf turns the octal \376 into the single byte 0xFE, which cannot occur in UTF-8. The file
  // must get exactly that byte in its name, while the message shows U+FFFD in its place.
  const Outcome backup = RunKestrixWithBytes("\"$KESTRIX\" --backup \"$(printf 'out\\376.qxf')\"", store, dir.path());
  EXPECT_EQ(backup.status, 0) << backup.err.toStdString();
  EXPECT_EQ(backup.err, QStringLiteral("バックアップファイルの[out\uFFFD.qxf]の書き出しが完了しました。\n"));
  const QByteArray folder = QFile::encodeName(dir.path());
  struct stat file {};
  // Uses the system call with raw bytes, because a QString made from this name would no longer
  // hold the byte 0xFE.
  EXPECT_EQ(stat((folder + "/out\xfe.qxf").constData(), &file), 0);
  // Gives the backup a second name that is not text, with byte 0xFF, so reading such a name is
  // tested as well as writing it.
  ASSERT_EQ(::rename((folder + "/out\xfe.qxf").constData(), (folder + "/bad\xff.qxf").constData()), 0);
  const Outcome restore = RunKestrixWithBytes("\"$KESTRIX\" --restore \"$(printf 'bad\\377.qxf')\"", store, dir.path());
  EXPECT_EQ(restore.status, 0) << restore.err.toStdString();
  ::unlink((folder + "/bad\xff.qxf").constData());

  QFile nul(dir.filePath("nul.qxf"));
  ASSERT_TRUE(nul.open(QIODevice::WriteOnly));
  const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\a") +
                       QChar(0) + QStringLiteral("b]\r\n");
  // FF FE marks little-endian UTF-16, two bytes for each QChar. utf16() delivers the machine's own
  // byte order, so this fits little-endian machines. Lengths are passed explicitly, so the NUL in
  // the section name does not end the data.
  nul.write(QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
  nul.close();
  const Outcome refused = RunKestrix({"--restore", dir.filePath("nul.qxf")}, store);
  EXPECT_EQ(refused.status, 1);
  // The "b]" after the ␀ is the point: a message cut at the NUL would stop at "a".
  EXPECT_THAT(refused.err.toStdString(), HasSubstr("LedgixFree\\a\u2400b]の名前が正しくありません。"));
}

namespace {

// A store holding one invoice of 16 December 2026, written through a restore;
// itemLine is the first item row.
void SeedInvoice(const QString& store, const QString& folder, const QString& itemLine)
{
  // Every call rewrites invoice.qxf and restores the same key, so a second call replaces the
  // invoice's item row. A failed ASSERT leaves only this helper, and the calling test goes on.
  QFile seed(QDir(folder).filePath("invoice.qxf"));
  ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
  const QString text =
    QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\history\\20261216,\"株式会社青葉書店\",\"12月分\"]\r\n"
                   "\"YearEdit\"=\"2026\"\r\n\"MonthEdit\"=\"12\"\r\n\"DayEdit\"=\"16\"\r\n\"NoEdit\"=\"INV-2026-0042\"\r\n"
                   "\"NameEdit\"=\"株式会社青葉書店\"\r\n\"ItemEdit\"=\"12月分\"\r\n\"MoneyEdit\"=\"136,946,066\"\r\n"
                   "\"D01\"=\"%1\"\r\n")
      .arg(itemLine);
  seed.write(QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
  seed.close();
  ASSERT_EQ(RunKestrix({"--restore", seed.fileName()}, store).status, 0);
}

TEST(CommandLineTest, IssueArchivesOnceAndVerifyFindsWhatChanged)
{
  QTemporaryDir dir;
  const QString store = dir.filePath("store.sqlite3");
  const QString archive = dir.filePath("archive");
  const QString key = QStringLiteral("20261216,\"株式会社青葉書店\",\"12月分\"");
  // Made up of the date, the customer, the amount without its commas and the invoice number. The
  // item row is not part of it, so a corrected quantity alone leads to the same base name.
  const QString fileName = QStringLiteral("20261216_株式会社青葉書店_136946066_INV-2026-0042.pdf");
  SeedInvoice(store, dir.path(), QStringLiteral("りんご,10,1000,10000,"));

  // Nothing archived yet: nothing to find.
  EXPECT_EQ(RunKestrix({"--archive-verify"}, store).status, 0);

  const Outcome issued = RunKestrix({"--issue", "--key", key}, store);
  ASSERT_EQ(issued.status, 0) << issued.err.toStdString();
  EXPECT_THAT(issued.out.toStdString(), HasSubstr(QDir(archive).filePath(fileName).toStdString()));
  QFile pdf(QDir(archive).filePath(fileName));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // Kept to prove later, byte for byte, that issuing a correction leaves this file as it was.
  const QByteArray first = pdf.readAll();
  pdf.close();
  EXPECT_TRUE(first.startsWith("%PDF-"));

  // Unchanged: said so, nothing written.
  const Outcome again = RunKestrix({"--issue", "--key", key}, store);
  EXPECT_EQ(again.status, 0);
  EXPECT_THAT(again.out.toStdString(), HasSubstr("すでに保管されています"));
  EXPECT_EQ(QDir(archive).entryList(QDir::Files).size(), 1);

  // Changed: a correction, which needs its reason.
  SeedInvoice(store, dir.path(), QStringLiteral("りんご,12,1000,12000,"));
  // The quantity went from 10 to 12 and the row's amount from 10000 to 12000, so the invoice no
  // longer matches its archived copy. Without a reason the command fails and its message points to
  // the option.
  const Outcome noReason = RunKestrix({"--issue", "--key", key}, store);
  EXPECT_EQ(noReason.status, 1);
  EXPECT_THAT(noReason.err.toStdString(), HasSubstr("--reason"));
  const Outcome corrected = RunKestrix({"--issue", "--key", key, "--reason", "数量の誤り"}, store);
  ASSERT_EQ(corrected.status, 0) << corrected.err.toStdString();
  EXPECT_THAT(corrected.out.toStdString(), HasSubstr("_v2.pdf"));
  // pdf still names the first version's path, so this reads the original and not the _v2 file.
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdf.readAll(), first); // the first version is never touched
  pdf.close();
  EXPECT_EQ(RunKestrix({"--archive-verify"}, store).status, 0);

  // A changed, a missing and an unindexed file are each a finding.
  ASSERT_TRUE(pdf.open(QIODevice::Append));
  // One extra byte at the end is enough to count as a change, even though the document's own
  // content is still there in full.
  pdf.write("\n");
  pdf.close();
  Outcome verify = RunKestrix({"--archive-verify"}, store);
  EXPECT_EQ(verify.status, 1);
  EXPECT_THAT(verify.err.toStdString(), HasSubstr(("変更: " + fileName).toStdString()));
  ASSERT_TRUE(QFile::remove(QDir(archive).filePath(fileName)));
  QFile stray(QDir(archive).filePath("stray.pdf"));
  ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  stray.close();
  // Two findings at once: both must be reported in the same run, so the check may not stop at the
  // first one.
  verify = RunKestrix({"--archive-verify"}, store);
  EXPECT_EQ(verify.status, 1);
  EXPECT_THAT(verify.err.toStdString(), HasSubstr(("欠落: " + fileName).toStdString()));
  EXPECT_THAT(verify.err.toStdString(), HasSubstr("索引にない: stray.pdf"));

  // A key that is not in the history, and the forms that are not commands.
  EXPECT_EQ(RunKestrix({"--issue", "--key", "nothing"}, store).status, 1);
  // From here on the arguments themselves are wrong, hence 2; the unknown key above was a proper
  // command that found nothing, hence 1.
  EXPECT_EQ(RunKestrix({"--issue"}, store).status, 2);
  EXPECT_EQ(RunKestrix({"--issue", "--reason", "x"}, store).status, 2);
  EXPECT_EQ(RunKestrix({"--archive-verify", "x"}, store).status, 2);
}

} // namespace
// --list prints the per-document values after the columns it always had, so
// scripts that read the first columns read them as before; an entry from an
// older backup has them empty.
TEST(CommandLineTest, ListPrintsThePerDocumentValuesAfterThePresentColumns)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath("two.qxf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const QString content = QStringLiteral(
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\history\\20240503,\"A\",\"S\"]\r\n"
    "\"YearEdit\"=\"2024\"\r\n\"MonthEdit\"=\"5\"\r\n\"DayEdit\"=\"3\"\r\n\"NameEdit\"=\"A\"\r\n\"ItemEdit\"=\"S\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\history\\20240601,\"B\",\"T\"]\r\n"
    "\"YearEdit\"=\"2024\"\r\n\"MonthEdit\"=\"6\"\r\n\"DayEdit\"=\"1\"\r\n\"NameEdit\"=\"B\"\r\n\"ItemEdit\"=\"T\"\r\n"
    "\"NoEdit\"=\"INV-2024-0001\"\r\n\"MoneyEdit\"=\"\\\\89,790-\"\r\n\"ReportType\"=\"0\"\r\n"
    "\"DueDate\"=\"2024-07-31\"\r\n\"Withholding\"=\"1\"\r\n\"Honorific\"=\"御中\"\r\n\"Note\"=\"お振込手数料はご負担下さい\"\r\n");
  // Writes the backup as UTF-16 with the low byte of each unit first, matching the FF FE mark
  // whatever the machine's own byte order is.
  QByteArray utf16("\xff\xfe", 2);
  for (const QChar c : content)
    utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
  file.write(utf16);
  file.close();
  const QString store = dir.filePath("store.sqlite3");
  ASSERT_EQ(RunKestrix({"--restore", dir.filePath("two.qxf")}, store).status, 0);
  const Outcome listed = RunKestrix({"--list"}, store);
  EXPECT_EQ(listed.status, 0);
  // The whole output is compared, so order counts too: the June entry comes first although the
  // file lists May first. The amount has two backslashes in the file, the registry format's escape
  // for one, and is printed with one. A value absent from the file still prints as "", which keeps
  // the later columns in place. The last empty string comes from the newline that ends the output.
  EXPECT_EQ(listed.out.split(u'\n'),
            (QStringList{
              QStringLiteral("\"20240601,\"\"B\"\",\"\"T\"\"\",2024,6,1,\"B\",\"T\",\"0\",\"INV-2024-0001\",\"\\89,790-\","
                             "\"2024-07-31\",\"\",\"1\",\"御中\",\"お振込手数料はご負担下さい\""),
              QStringLiteral("\"20240503,\"\"A\"\",\"\"S\"\"\",2024,5,3,\"A\",\"S\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""),
              QString()}));
}
