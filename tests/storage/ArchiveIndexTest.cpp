/*
 * Tests the archive of issued invoices: a PDF per version in a folder, and an index entry in the
 * store that records its name, hash and place in a chain of corrections. The fixture plans an
 * issue from a document, then completes it with a callback that writes a small text in place of a
 * PDF, and the tests compare the returned entry with the index and the folder. Deleting documents,
 * restoring backups, verifying files and exporting CSV are then run against that state. The store
 * and the archive folder are looked up afresh on use, so switching the store or the options in
 * mid-test redirects the calls that follow.
 */
#include "core/Document.h"
#include "storage/ArchiveExport.h"
#include "storage/ArchiveIndex.h"
#include "storage/ArchiveIssue.h"
#include "storage/ArchiveOptions.h"
#include "storage/ArchiveVerify.h"
#include "storage/DocumentHistory.h"
#include "core/ShiftJis.h"
#include "core/CsvFields.h"
#include "tests/storage/StoreTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

namespace kestrix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Only the first item varies. It is part of the content but not of the key, so two calls with
// different items give two versions of one invoice, and two calls with the same item give the same
// content.
Document Invoice(const QString& firstItem = QStringLiteral("りんご"))
{
  Document document;
  document.year = QStringLiteral("2026");
  document.month = QStringLiteral("12");
  document.day = QStringLiteral("16");
  document.number = QStringLiteral("INV-2026-0042");
  document.customer = QStringLiteral("株式会社青葉書店");
  document.subject = QStringLiteral("12月分");
  // The file name keeps only the digits of this amount, 136946066.
  document.money = QStringLiteral("\\136,946,066-");
  document.SetCell(0, 1, firstItem);
  return document;
}

// Gives the tests one way to issue a document at a predictable time and to look at what landed in
// the folder. Planning happens anew inside each Issue call, so the outcome depends on what was
// issued before in the same store.
class ArchiveIndexTest : public StoreTest {
protected:
  // Reads the options at each call, so it follows a saved folder or another store at once.
  QString Folder() const { return ArchiveFolderPath(ReadArchiveOptions()); }

  // Issues the document as the window does, the PDF being a text that tells
  // which content it was made from; reason and user go with a correction.
  Result<ArchiveEntry> Issue(const Document& document, const QString& reason = {}, const QString& user = {})
  {
    const IssuePlan plan = PlanIssue(ArchiveEntryOf(document));
    // Moves one second on per call, refused ones included, so later versions have later times: the
    // first issue is at 10:00:01, the next at 10:00:02. Fixed UTC times keep the machine's clock
    // and time zone out of the results.
    ++m_clock;
    return CompleteIssue(plan, Folder(), reason, user, [&](const QString& path) -> Result<void> {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly))
        return Failure{QStringLiteral("cannot write")};
      // The item is written into the file, so different contents also differ in bytes and hash.
      file.write(("%PDF-1.4 " + document.Cell(0, 1)).toUtf8());
      return {};
    }, QDateTime(QDate(2026, 12, 16), QTime(10, 0).addSecs(m_clock), QTimeZone::utc()));
  }

  // Hidden files are listed too, so a leftover under a dotted name would show up in the
  // comparisons.
  QStringList FolderFiles() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  // A file that cannot be opened reads as empty, which fails a comparison with expected content.
  static QByteArray Read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  int m_clock = 0;
};

TEST_F(ArchiveIndexTest, IssuingTwiceArchivesOnceAndOverwritesNothing)
{
  // With no options saved, the archive lies in a folder beside the store file.
  EXPECT_EQ(Folder(), QFileInfo(StorePath()).absoluteDir().filePath(QStringLiteral("archive")));
  const Result<ArchiveEntry> first = Issue(Invoice());
  ASSERT_TRUE(first.ok()) << first.error().toStdString();
  EXPECT_EQ(first->fileName, QStringLiteral("20261216_株式会社青葉書店_136946066_INV-2026-0042.pdf"));
  EXPECT_EQ(first->version, 1);
  EXPECT_EQ(first->sha256, Sha256Hex(Read(QDir(Folder()).filePath(first->fileName))));
  EXPECT_TRUE(IsIssued(Invoice().Key()));
  // Same date but another customer: the key is compared as a whole.
  EXPECT_FALSE(IsIssued(QStringLiteral("20261216,\"other\",\"\"")));

  // The same content again: nothing written, the user told where it is.
  const IssuePlan again = PlanIssue(ArchiveEntryOf(Invoice()));
  EXPECT_TRUE(again.alreadyArchived);
  const Result<ArchiveEntry> second = Issue(Invoice());
  ASSERT_FALSE(second.ok());
  EXPECT_THAT(second.error().toStdString(), HasSubstr("すでに保管されています"));
  // The refused second issue leaves neither a second file nor a second index entry.
  EXPECT_THAT(FolderFiles(), ElementsAre(first->fileName));
  EXPECT_EQ(ReadArchiveEntries().size(), 1u);

  // A file of the coming name that is already there (put there by hand) is
  // never replaced: the new one takes the next free name.
  QFile stray(QDir(Folder()).filePath(QStringLiteral("20261216_株式会社青葉書店_136946066_INV-2026-0042_v2.pdf")));
  ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  stray.write("by hand");
  stray.close();
  const Result<ArchiveEntry> changed = Issue(Invoice(QStringLiteral("みかん")), QStringLiteral("品名の誤り"), QStringLiteral("山田"));
  ASSERT_TRUE(changed.ok()) << changed.error().toStdString();
  // The name clash adds "_2" to the file name only after the version part, which stays v2.
  EXPECT_EQ(changed->fileName, QStringLiteral("20261216_株式会社青葉書店_136946066_INV-2026-0042_v2_2.pdf"));
  EXPECT_EQ(Read(stray.fileName()), QByteArray("by hand"));
  EXPECT_EQ(Read(QDir(Folder()).filePath(first->fileName)), QByteArray("%PDF-1.4 りんご"));
}

TEST_F(ArchiveIndexTest, CorrectionsFormAChain)
{
  const Result<ArchiveEntry> first = Issue(Invoice());
  ASSERT_TRUE(first.ok());
  // Planning alone records nothing; the Issue call below makes its own plan and still becomes
  // version 2.
  const IssuePlan plan = PlanIssue(ArchiveEntryOf(Invoice(QStringLiteral("みかん"))));
  EXPECT_TRUE(plan.IsCorrection());
  const Result<ArchiveEntry> second = Issue(Invoice(QStringLiteral("みかん")), QStringLiteral("品名の誤り"), QStringLiteral("山田"));
  ASSERT_TRUE(second.ok());
  const Result<ArchiveEntry> third = Issue(Invoice(QStringLiteral("ぶどう")), QStringLiteral("再訂正"), QStringLiteral("佐藤"));
  ASSERT_TRUE(third.ok());

  const std::vector<ArchiveEntry> entries = ReadArchiveEntries();
  ASSERT_EQ(entries.size(), 3u);
  // Whole entries are compared, so what CompleteIssue returned must survive the trip through the
  // store in each field that equality covers, and come back in the order of issue.
  EXPECT_EQ(entries[0], *first);
  EXPECT_EQ(entries[1], *second);
  EXPECT_EQ(entries[2], *third);
  EXPECT_EQ(entries[0].version, 1);
  EXPECT_TRUE(entries[0].corrects.isEmpty());
  EXPECT_TRUE(entries[0].reason.isEmpty());
  EXPECT_EQ(entries[1].version, 2);
  EXPECT_EQ(entries[1].corrects, entries[0].id);
  EXPECT_EQ(entries[1].reason, QStringLiteral("品名の誤り"));
  EXPECT_EQ(entries[1].correctedBy, QStringLiteral("山田"));
  EXPECT_EQ(entries[2].version, 3);
  // Each correction points to the version just before it, not to the first one.
  EXPECT_EQ(entries[2].corrects, entries[1].id);
  EXPECT_EQ(entries[2].correctedBy, QStringLiteral("佐藤"));
  EXPECT_LT(entries[1].archivedAt, entries[2].archivedAt);
  // Every version stays, each in a file of its own.
  EXPECT_EQ(FolderFiles().size(), 3u);
  // The key is the same for the three contents, so looking it up with the default item still finds
  // the third version.
  EXPECT_EQ(LatestArchiveEntry(Invoice().Key())->id, entries[2].id);
  // Going back to an earlier content is a correction too, not "already archived".
  EXPECT_FALSE(PlanIssue(ArchiveEntryOf(Invoice())).alreadyArchived);
}

TEST_F(ArchiveIndexTest, DeletingAnIssuedDocumentKeepsItsArchive)
{
  const DocumentRecord record = Invoice().Record();
  SaveDocument(record);
  const Result<ArchiveEntry> issued = Issue(Invoice());
  ASSERT_TRUE(issued.ok());
  // Removes the document from the history only; the index entry, the file and their match are
  // checked after it.
  EraseHistoryEntry(DocumentKey(record));
  EXPECT_FALSE(HistoryEntryExists(DocumentKey(record)));
  ASSERT_EQ(ReadArchiveEntries().size(), 1u);
  EXPECT_TRUE(QFileInfo::exists(QDir(Folder()).filePath(issued->fileName)));
  EXPECT_TRUE(VerifyArchive(ReadArchiveEntries(), Folder()).Clean());
}

TEST_F(ArchiveIndexTest, VerifyFindsChangedMissingAndUnindexedFiles)
{
  ASSERT_TRUE(Issue(Invoice(QStringLiteral("a"))).ok());
  ASSERT_TRUE(Issue(Invoice(QStringLiteral("b")), QStringLiteral("r"), QStringLiteral("u")).ok());
  ASSERT_TRUE(Issue(Invoice(QStringLiteral("c")), QStringLiteral("r"), QStringLiteral("u")).ok());
  // This list is read before the files are tampered with and used for both checks, so only the
  // folder differs between them.
  const std::vector<ArchiveEntry> entries = ReadArchiveEntries();
  ArchiveFindings findings = VerifyArchive(entries, Folder());
  EXPECT_TRUE(findings.Clean());
  EXPECT_EQ(findings.checked, 3);

  const QDir folder(Folder());
  QFile changed(folder.filePath(entries[0].fileName));
  ASSERT_TRUE(changed.open(QIODevice::Append));
  // One added byte is enough to change the file's hash.
  changed.write(" ");
  changed.close();
  ASSERT_TRUE(QFile::remove(folder.filePath(entries[1].fileName)));
  QFile extra(folder.filePath(QStringLiteral("extra.pdf")));
  ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
  extra.close();

  findings = VerifyArchive(entries, Folder());
  EXPECT_FALSE(findings.Clean());
  // Of three entries one is changed and one missing, so only the intact third file is counted
  // here.
  EXPECT_EQ(findings.checked, 1);
  EXPECT_THAT(findings.changed, ElementsAre(entries[0].fileName));
  EXPECT_THAT(findings.missing, ElementsAre(entries[1].fileName));
  EXPECT_THAT(findings.unindexed, ElementsAre(QStringLiteral("extra.pdf")));
  const QString text = ArchiveFindingsText(findings, Folder());
  EXPECT_THAT(text.toStdString(), HasSubstr("欠落 1件、変更 1件、索引にないファイル 1件"));
}

TEST_F(ArchiveIndexTest, ARestoreKeepsTheIndexAndAddsTheBackups)
{
  // A backup with one entry, then more entries issued after it.
  const Result<ArchiveEntry> before = Issue(Invoice(QStringLiteral("a")));
  ASSERT_TRUE(before.ok());
  const QString backup = TempPath(QStringLiteral("before.qxf"));
  ASSERT_TRUE(Backup(backup).ok);
  const Result<ArchiveEntry> after = Issue(Invoice(QStringLiteral("b")), QStringLiteral("r"), QStringLiteral("u"));
  ASSERT_TRUE(after.ok());

  // Restoring the older backup loses nothing archived since.
  ASSERT_TRUE(Restore(backup).ok);
  // The backup knows only the first entry; the second one, issued after it, must still be there
  // and still come second.
  EXPECT_EQ(ReadArchiveEntries(), (std::vector<ArchiveEntry>{*before, *after}));

  // Even a backup that deletes the whole tree leaves the index.
  const QString wipe = TempPath(QStringLiteral("wipe.qxf"));
  QFile file(wipe);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The minus sign after the bracket asks for the key to be deleted. The restore still reports
  // success, but the index entries stay.
  file.write("REGEDIT4\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree\\ArchiveIndex]\r\n");
  file.close();
  const BackupOutcome wiped = Restore(wipe);
  ASSERT_TRUE(wiped.ok) << wiped.message.toStdString();
  EXPECT_EQ(ReadArchiveEntries(), (std::vector<ArchiveEntry>{*before, *after}));

  // A backup from another store brings its entries in beside ours.
  const QString full = TempPath(QStringLiteral("full.qxf"));
  ASSERT_TRUE(Backup(full).ok);
  // From here on the store functions work on a new, empty store, so the next issue starts a first
  // version there although the invoice key is the same as before.
  qputenv("KESTRIX_STORE", QFile::encodeName(TempPath(QStringLiteral("other/store.sqlite3"))));
  const Result<ArchiveEntry> other = Issue(Invoice(QStringLiteral("z")));
  ASSERT_TRUE(other.ok());
  ASSERT_TRUE(Restore(full).ok);
  // One entry issued here plus two from the backup: entries that share an invoice key are kept
  // side by side.
  EXPECT_EQ(ReadArchiveEntries().size(), 3u);
}

TEST_F(ArchiveIndexTest, CsvExportReadsBack)
{
  ASSERT_TRUE(Issue(Invoice()).ok());
  const std::vector<ArchiveEntry> entries = ReadArchiveEntries();
  const QString utf8Path = TempPath(QStringLiteral("found.csv"));
  const Result<QString> utf8 = ExportArchiveCsv(entries, utf8Path, CsvEncoding::Utf8WithBom);
  ASSERT_TRUE(utf8.ok()) << utf8.error().toStdString();
  const QByteArray utf8Bytes = Read(utf8Path);
  ASSERT_TRUE(utf8Bytes.startsWith("\xEF\xBB\xBF"));
  // The byte order mark takes three bytes and is cut off before decoding. The first entry is on
  // the second line, after the heading line.
  const QStringList lines = QString::fromUtf8(utf8Bytes.mid(3)).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 2);
  const QStringList fields = SplitCsvFields(lines[1]);
  EXPECT_EQ(fields[1], QStringLiteral("株式会社青葉書店"));
  // Fields are found by position, so a column added or moved in the export shifts these indexes.
  EXPECT_EQ(fields[2], QStringLiteral("136946066"));
  EXPECT_EQ(fields[6], entries[0].sha256);

  const QString sjisPath = TempPath(QStringLiteral("found-sjis.csv"));
  ASSERT_TRUE(ExportArchiveCsv(entries, sjisPath, CsvEncoding::ShiftJis).ok());
  // Both encodings must carry the same text; only the UTF-8 file has a mark in front, which is
  // left out of the comparison.
  EXPECT_EQ(Cp932Decoder().Decode(Read(sjisPath)), QString::fromUtf8(utf8Bytes.mid(3)));

  // The store is never a CSV file's target.
  EXPECT_FALSE(ExportArchiveCsv(entries, StorePath(), CsvEncoding::Utf8WithBom).ok());
}

TEST_F(ArchiveIndexTest, OptionsNameTheFolderAndTheUser)
{
  SaveArchiveOptions({TempPath(QStringLiteral("kept")), QStringLiteral("山田")});
  // The saved folder replaces the default one beside the store, and the issue below must put its
  // file there.
  EXPECT_EQ(Folder(), TempPath(QStringLiteral("kept")));
  EXPECT_EQ(ArchiveUserName(ReadArchiveOptions()), QStringLiteral("山田"));
  const Result<ArchiveEntry> issued = Issue(Invoice());
  ASSERT_TRUE(issued.ok());
  EXPECT_TRUE(QFileInfo::exists(QDir(TempPath(QStringLiteral("kept"))).filePath(issued->fileName)));
}

} // namespace
} // namespace kestrix
