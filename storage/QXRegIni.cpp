#include "storage/QXRegIni.h"

#include "core/SettingsKeys.h"

namespace kestrix {

QXRegIni::QXRegIni()
  : RegIniFile({})
{
}

void RecordSetting(const QString& section, const QString& key, const QString& value)
{
  try {
    QXRegIni ini;
    // A missing value, or one of another type, reads as the sentinel.
    if (ini.ReadString(section, key, QString::fromLatin1(keys::NoneSentinel)) == value)
      return;
    ini.WriteString(section, key, value);
    ini.Close();
  } catch (const StoreError&) {
    // Recorded at the next start instead; whatever the store refuses is
    // reported by the command that needs it.
  }
}

} // namespace kestrix
