/*
 * Issues a document into the archive in two stages. PlanIssue compares its facts with the latest
 * archived version and settles the version number and the link to the predecessor, writing
 * nothing. CompleteIssue then has the PDF made in a scratch folder, copies its bytes under a free
 * name into the archive folder and adds the index entry last. The plan is not checked against the
 * index again, so it should be completed soon after it is made.
 */
#include "storage/ArchiveIssue.h"

#include "core/FileNameBytes.h"
#include "platform/SavedFile.h"
#include "platform/StoreError.h"
#include "storage/ArchiveIndex.h"
#include "storage/WriteTarget.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kestrix {

namespace {

// The first name from ArchiveFileName with nothing of that name in the folder.
QString FreeFileName(const QDir& folder, const QString& name)
{
  QString candidate = name;
  // A symbolic link whose target is gone does not count as existing, so links are tested
  // separately. Each try starts from the original name with its four-character ".pdf" cut off:
  // "a.pdf" leads to "a_2.pdf", then "a_3.pdf", not "a_2_3.pdf".
  for (int n = 2; QFileInfo::exists(folder.filePath(candidate)) || QFileInfo(folder.filePath(candidate)).isSymLink(); ++n)
    candidate = name.chopped(4) + QStringLiteral("_%1.pdf").arg(n);
  return candidate;
}

QString EntryId(const QDateTime& archivedAt, const QString& sha256)
{
  // The fixed-width UTC time makes text order the order of time: 9:08:07.006 on 1 May 2024 gives
  // "20240501T090807006Z-" and 16 hash digits. The digits tell apart different files archived in
  // the same millisecond.
  return archivedAt.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'")) + u'-' + sha256.left(16);
}

} // namespace

QString Sha256Hex(const QByteArray& bytes)
{
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

IssuePlan PlanIssue(const ArchiveEntry& facts)
{
  IssuePlan plan;
  plan.entry = facts;
  plan.previous = LatestArchiveEntry(facts.documentKey);
  if (plan.previous) {
    // Only the latest version is compared, so going back to the content of an older one counts as
    // a correction. The entry is numbered on even when nothing changed (3 gives 4); CompleteIssue
    // turns such a plan down.
    plan.alreadyArchived = plan.previous->contentDigest == facts.contentDigest;
    plan.entry.version = plan.previous->version + 1;
    plan.entry.corrects = plan.previous->id;
  } else {
    plan.entry.version = 1;
    plan.entry.corrects.clear();
  }
  return plan;
}

Result<ArchiveEntry> CompleteIssue(const IssuePlan& plan, const QString& folder, const QString& reason,
                                   const QString& userName, const PdfFileWriter& writePdf, const QDateTime& now)
{
  const QString failed = QStringLiteral("書類を保管フォルダー[%1]に保存できませんでした。\n").arg(QDir::toNativeSeparators(folder));
  // Comes before mkpath, so a document without changes does not even create the folder.
  if (plan.alreadyArchived && plan.previous)
    return Failure{AlreadyArchivedMessage(*plan.previous, folder)};
  const QDir target(folder);
  if (!QDir().mkpath(folder))
    return Failure{failed + QStringLiteral("フォルダーを作れません。保管フォルダーの場所と書き込みの権限を確かめて下さい。")};

  // The PDF is made aside first, so what goes into the archive is written
  // in one step, all or nothing, and hashed from the very bytes stored.
  QTemporaryDir scratch;
  if (!scratch.isValid())
    return Failure{failed + QStringLiteral("一時フォルダーを作れません。")};
  // The scratch folder and the PDF in it are deleted when this function returns, on each path.
  const QString made = scratch.filePath(QStringLiteral("issued.pdf"));
  if (Result<void> written = writePdf(made); !written)
    return Failure{failed + written.error()};
  QFile madeFile(made);
  if (!madeFile.open(QIODevice::ReadOnly))
    return Failure{failed + QStringLiteral("書き出したPDFファイルを読めません。")};
  const QByteArray bytes = madeFile.readAll();

  ArchiveEntry entry = plan.entry;
  entry.fileName = FreeFileName(target, ArchiveFileName(entry));
  const QString path = target.filePath(entry.fileName);
  if (const QString refused = RefusedWriteTarget(path, QStringLiteral("保管ファイル")); !refused.isEmpty())
    return Failure{failed + refused};
  SavedFile file(FileNameToBytes(path));
  if (!file.Open() || file.Device().write(bytes) != bytes.size() || !file.Commit())
    return Failure{failed + QStringLiteral("保管フォルダーの書き込みの権限と空き容量を確かめて下さい。")};

  // The id is built from the time and the hash, so both must be set before it.
  entry.sha256 = Sha256Hex(bytes);
  entry.archivedAt = now.toUTC();
  entry.id = EntryId(entry.archivedAt, entry.sha256);
  if (plan.IsCorrection()) {
    entry.reason = reason;
    entry.correctedBy = userName;
  }
  // The index comes after the committed file, so a failure while making or writing the PDF leaves
  // no entry pointing at a file that is not there.
  try {
    AddArchiveEntry(entry);
  } catch (const StoreError& error) {
    // Not archived after all: the file we just put there goes again.
    QFile::remove(path);
    return Failure{failed + error.Message()};
  }
  return entry;
}

QString IssuedMessage(const ArchiveEntry& entry, const QString& folder)
{
  QString message = QStringLiteral("送付済みの書類として保管しました。\n%1").arg(QDir::toNativeSeparators(QDir(folder).filePath(entry.fileName)));
  if (entry.version > 1)
    message += QStringLiteral("\n（第%1版：訂正の理由「%2」）").arg(entry.version).arg(entry.reason);
  return message;
}

QString AlreadyArchivedMessage(const ArchiveEntry& entry, const QString& folder)
{
  return QStringLiteral("この書類は変更がないため、すでに保管されています。\n%1")
    .arg(QDir::toNativeSeparators(QDir(folder).filePath(entry.fileName)));
}

} // namespace kestrix
