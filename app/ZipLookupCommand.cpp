/*
 * Runs the lookup as a chain of checks, each ending with its own status: -1 when no lookup is
 * asked for, 2 for a wrong argument list, 1 for a failed lookup or output, 0 once the address is
 * flushed.
 */
#include "app/ZipLookupCommand.h"

#include "app/ConsoleMessage.h"
#include "app/ZipTableLocation.h"
#include "core/ZipTable.h"

#include <QDir>

#include <cstdio>

namespace kestrix {

namespace {

int Fail(const QString& message)
{
  WriteMessageLine(stderr, message);
  return 1;
}

} // namespace

int RunZipCommandLine(const QStringList& arguments)
{
  const QString zip = QStringLiteral("--zip");
  if (!arguments.contains(zip))
    return -1;
  // The test above finds --zip at any position, so "123 --zip" arrives here and gets the usage
  // line instead of a window.
  if (arguments.size() != 2 || arguments[0] != zip) {
    std::fputs("使い方: kestrix --zip 郵便番号\n", stderr);
    return 2;
  }
  const QString digits = ZipCodeDigits(arguments[1]);
  if (digits.size() != 7)
    return Fail(QStringLiteral("郵便番号の桁数が７桁ではありません。"));

  const QString path = FindZipTable(ZipTableFolders());
  if (path.isEmpty())
    return Fail(QStringLiteral("郵便番号ファイル[%1]が見つかりません。").arg(QString::fromLatin1(kZipTableFileName)));
  ZipTable table;
  if (const Result<void> loaded = table.LoadZipTable(path); !loaded)
    return Fail(loaded.error());
  const std::optional<ZipRecord> found = table.LookupZip(digits);
  if (!found)
    return Fail(QStringLiteral("郵便番号[%1]は郵便番号ファイルにありません。").arg(digits));

  const QByteArray address = (found->Prefecture + found->City + found->Town).toUtf8() + '\n';
  std::fwrite(address.constData(), 1, size_t(address.size()), stdout);
  // Output may still be buffered, so a failed write can first show at the flush.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace kestrix
