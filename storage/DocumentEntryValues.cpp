#include "storage/DocumentEntryValues.h"

#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"

namespace kestrix {

std::map<QString, QString> ReadDocumentEntryValues(const QString& key, const QStringList& names)
{
  std::map<QString, QString> values;
  for (const QString& name : names)
    values[name];
  // The empty name is the history key itself, and the hand-over entry is
  // another program's: neither is a document of ours.
  if (key.isEmpty() || IsHandOverKey(key))
    return values;
  QXHistRegIni hist;
  if (hist.SectionExists(key))
    for (const QString& name : names)
      values[name] = hist.ReadString(key, name, QString());
  hist.Close();
  return values;
}

bool WriteDocumentEntryValues(const QString& key, const std::map<QString, QString>& values)
{
  if (key.isEmpty() || IsHandOverKey(key))
    return false;
  QXHistRegIni hist;
  if (!hist.SectionExists(key))
    return false;
  for (const auto& [name, value] : values) {
    if (value.isEmpty())
      hist.DeleteKey(key, name);
    else
      hist.WriteString(key, name, value);
  }
  hist.Close();
  return true;
}

} // namespace kestrix
