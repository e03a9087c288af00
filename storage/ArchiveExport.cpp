/*
 * Turns archive entries into encoded CSV bytes and hands them to a general file writer, which
 * checks the target, writes, commits and reports failure as text ready for the user.
 */
#include "storage/ArchiveExport.h"

#include "core/FileNameBytes.h"
#include "platform/SavedFile.h"
#include "storage/WriteTarget.h"

#include <QDir>

namespace kestrix {

Result<void> WriteWholeFile(const QString& path, const QByteArray& bytes, const QString& fileKind)
{
  if (const QString refused = RefusedWriteTarget(path, fileKind); !refused.isEmpty())
    return Failure{refused};
  SavedFile file(FileNameToBytes(path));
  // The chain stops at the first failure, so a short write, as on a full disk, never reaches
  // Commit.
  if (!file.Open() || file.Device().write(bytes) != bytes.size() || !file.Commit())
    return Failure{QStringLiteral("%1[%2]を書き出せませんでした。\n保存先のフォルダーと書き込みの権限、空き容量を確かめて下さい。")
                     .arg(fileKind, QDir::toNativeSeparators(path))};
  return {};
}

Result<QString> ExportArchiveCsv(const std::vector<ArchiveEntry>& entries, const QString& path, CsvEncoding encoding)
{
  // EncodeCsv counts the replaced characters here; a count above zero only lengthens the message,
  // and the export still succeeds.
  int unrepresentable = 0;
  const QByteArray bytes = EncodeCsv(ArchiveCsvText(entries), encoding, &unrepresentable);
  if (Result<void> written = WriteWholeFile(path, bytes, QStringLiteral("CSVファイル")); !written)
    return Failure{written.error()};
  QString message = QStringLiteral("%1件をCSVファイル[%2]に書き出しました。").arg(entries.size()).arg(QDir::toNativeSeparators(path));
  if (unrepresentable > 0)
    message += QStringLiteral("\nShift_JISで表せない%1文字は「?」で書き出しました。すべての文字を残すにはUTF-8で書き出して下さい。").arg(unrepresentable);
  return message;
}

} // namespace kestrix
