#include "app/HistoryListCommand.h"

#include "app/HistListView.h"
#include "app/Result.h"
#include "core/CsvFields.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"

#include <QHash>

#include <cstdio>

namespace kestrix {

int RunListCommandLine(const QStringList& arguments)
{
  const QString list = QStringLiteral("--list");
  if (!arguments.contains(list))
    return -1;
  if (arguments.size() != 1) {
    std::fputs("使い方: kestrix --list\n", stderr);
    return 2;
  }
  const Result<QByteArray> listed = Attempt([] {
    HistListModel entries;
    entries.SetEntries(ReadHistoryEntries(), QDate::currentDate());
    entries.Sort(0, -1);
    // The per-document values follow the columns scripts already read, in
    // one more pass over the entries: the kind as stored (empty for an entry
    // saved before documents kept it), the number, the charged amount as
    // shown, and the due date, validity, withholding, honorific and note.
    const QStringList moreNames{QString::fromLatin1(kReportTypeName), QStringLiteral("NoEdit"),
                                QStringLiteral("MoneyEdit"),          QString::fromLatin1(kDueDateName),
                                QString::fromLatin1(kValidUntilName), QString::fromLatin1(kWithholdingName),
                                QString::fromLatin1(kHonorificName),  QString::fromLatin1(kNoteName)};
    QHash<QString, QStringList> more;
    {
      QXHistRegIni hist;
      for (auto& [key, values] : hist.ReadSectionValues(moreNames))
        more.insert(key, std::move(values));
      hist.Close();
    }
    QByteArray out;
    for (int row = 0; row < entries.EntryCount(); ++row) {
      const HistListEntry& entry = entries.Entry(row);
      out += QuotedCsvField(entry.key).toUtf8();
      out += QStringLiteral(",%1,%2,%3,").arg(entry.year).arg(entry.month).arg(entry.day).toUtf8();
      out += QuotedCsvField(entry.customer).toUtf8() + ',' + QuotedCsvField(entry.subject).toUtf8();
      const QStringList values = more.value(entry.key, QStringList(moreNames.size(), QString()));
      for (const QString& value : values)
        out += ',' + QuotedCsvField(value).toUtf8();
      out += '\n';
    }
    return out;
  });
  if (!listed) {
    std::fprintf(stderr, "%s\n", listed.error().toUtf8().constData());
    return 1;
  }
  std::fwrite(listed->constData(), 1, size_t(listed->size()), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace kestrix
