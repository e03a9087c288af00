/*
 * Compares the archive folder with the index in both directions and words the result for the user.
 * The first pass takes each entry to its file and hashes it; the second lists the folder for names
 * no entry mentioned. Nothing is changed on disk.
 */
#include "storage/ArchiveVerify.h"

#include "storage/ArchiveIssue.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kestrix {

namespace {

// The SHA-256 of a file, read in pieces so a large file needs little memory;
// empty when it cannot be read.
QString FileSha256(const QString& path)
{
  QFile file(path);
  // A folder or an unreadable file gives an empty text, which differs from a recorded 64-digit
  // hash, so VerifyArchive reports it as changed.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file))
    return {};
  return QString::fromLatin1(hash.result().toHex());
}

} // namespace

ArchiveFindings VerifyArchive(const std::vector<ArchiveEntry>& entries, const QString& folder)
{
  ArchiveFindings findings;
  const QDir dir(folder);
  QSet<QString> indexed;
  for (const ArchiveEntry& entry : entries) {
    // Noted before the checks, so a changed file is not reported a second time as unindexed.
    indexed.insert(entry.fileName);
    const QString path = dir.filePath(entry.fileName);
    if (!QFileInfo::exists(path)) {
      findings.missing << entry.fileName;
      continue;
    }
    if (FileSha256(path) != entry.sha256) {
      findings.changed << entry.fileName;
      continue;
    }
    // Counts only entries whose file matched; each entry ends up as missing, changed or counted
    // here.
    ++findings.checked;
  }
  // When the folder is gone, the loop above has already reported the entries as missing.
  // Subfolders and their contents are not listed.
  if (dir.exists()) {
    // Hidden files too: a file put there under any name is reported.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
      if (!indexed.contains(name))
        findings.unindexed << name;
  }
  return findings;
}

QString ArchiveFindingsText(const ArchiveFindings& findings, const QString& folder)
{
  QStringList lines;
  lines << QStringLiteral("保管フォルダー: %1").arg(QDir::toNativeSeparators(folder));
  if (findings.Clean()) {
    lines << QStringLiteral("問題は見つかりませんでした（%1件のファイルを確かめました）。").arg(findings.checked);
    return lines.join(u'\n');
  }
  // One summary line, then one line per file: 1 missing and 2 unindexed files give 5 lines with
  // the folder line.
  lines << QStringLiteral("問題が見つかりました: 欠落 %1件、変更 %2件、索引にないファイル %3件（正常 %4件）")
             .arg(findings.missing.size())
             .arg(findings.changed.size())
             .arg(findings.unindexed.size())
             .arg(findings.checked);
  for (const QString& name : findings.missing)
    lines << QStringLiteral("欠落: %1").arg(name);
  for (const QString& name : findings.changed)
    lines << QStringLiteral("変更: %1").arg(name);
  for (const QString& name : findings.unindexed)
    lines << QStringLiteral("索引にない: %1").arg(name);
  return lines.join(u'\n');
}

} // namespace kestrix
