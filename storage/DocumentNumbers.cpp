/*
 * Hands out document numbers built from a pattern per kind, and finds the stored documents that
 * already carry a given number. Pattern and counter live in the settings, while the numbers in use
 * are collected from the history on each call. TakeDocumentNumber has both stores open at once, so
 * they share one transaction and the history is read under the lock that guards the counter.
 */
#include "storage/DocumentNumbers.h"

#include "core/DocumentNumberPattern.h"
#include "core/DocumentRecord.h"
#include "core/ReportType.h"
#include "core/SettingsKeys.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"

#include <QSet>

namespace kestrix {

namespace {

// Kinds that ShownReportType maps to the same value share one pattern.
QString PatternKey(int32_t kind)
{
  return QString::fromLatin1(keys::NumberPatternPrefix) + QString::number(ShownReportType(kind));
}

// A stored kind that is not a number counts as no kind.
bool SameKind(const QString& stored, int32_t kind)
{
  bool ok = false;
  const int32_t number = stored.trimmed().toInt(&ok, 10);
  return !ok || ShownReportType(number) == ShownReportType(kind);
}

// Every stored number of the kind, in one pass over the history.
QSet<QString> NumbersOfKind(const QXHistRegIni& hist, int32_t kind, const QString& exceptKey,
                            QStringList* keys = nullptr, const QString& wanted = {})
{
  QSet<QString> numbers;
  const QStringList names{QStringLiteral("NoEdit"), QString::fromLatin1(kReportTypeName)};
  for (const auto& [key, values] : hist.ReadSectionValues(names)) {
    // The values come in the order of names: [0] is the number, [1] the kind.
    if (IsHandOverKey(key) || values[0].isEmpty() || !SameKind(values[1], kind) || SameHistoryKey(key, exceptKey))
      continue;
    numbers.insert(values[0]);
    if (keys && values[0] == wanted)
      keys->append(key);
  }
  return numbers;
}

} // namespace

QString ReadNumberPattern(const RegIniFile& ini, int32_t kind)
{
  return ini.ReadString(QString::fromLatin1(keys::SystemSetting), PatternKey(kind), QString());
}

void WriteNumberPattern(RegIniFile& ini, int32_t kind, const QString& pattern)
{
  if (pattern.isEmpty())
    ini.DeleteKey(QString::fromLatin1(keys::SystemSetting), PatternKey(kind));
  else
    ini.WriteString(QString::fromLatin1(keys::SystemSetting), PatternKey(kind), pattern);
}

QString TakeDocumentNumber(int32_t kind, const QDate& date)
{
  QXRegIni ini;
  const QString pattern = ReadNumberPattern(ini, kind);
  // Without a counter the loop below would format the same text each round and never get past a
  // used number.
  if (!HasNumberCounter(pattern))
    return {};
  // The write lock before the counter is read: it cannot change before the
  // counter written after it commits.
  ini.BeginWrite();
  const QString section = QString::fromLatin1(keys::NumberCounters);
  const QString counterName = QString::number(ShownReportType(kind)) + u':' + NumberCounterName(pattern, date);
  bool ok = false;
  // A missing, unreadable or negative counter restarts at 0, so the first number tried is 1.
  int64_t counter = ini.ReadString(section, counterName, QString()).toLongLong(&ok, 10);
  if (!ok || counter < 0)
    counter = 0;
  QXHistRegIni hist;
  const QSet<QString> used = NumbersOfKind(hist, kind, QString());
  QString number;
  // With 4 stored and 5 already in use, this tries 5, then 6, and 6 is what gets stored.
  do
    number = FormatDocumentNumber(pattern, date, ++counter);
  while (used.contains(number));
  ini.WriteString(section, counterName, QString::number(counter));
  // hist wrote nothing and ini is still open, so this close commits nothing and leaves that to
  // ini.
  hist.Close();
  ini.Close();
  return number;
}

QStringList DocumentsWithNumber(int32_t kind, const QString& number, const QString& exceptKey)
{
  QStringList keys;
  if (number.isEmpty())
    return keys;
  QXHistRegIni hist;
  NumbersOfKind(hist, kind, exceptKey, &keys, number);
  hist.Close();
  return keys;
}

} // namespace kestrix
