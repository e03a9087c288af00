#include "storage/QXRegIni.h"

#include "core/SettingsKeys.h"

namespace kestrix {

QXRegIni::QXRegIni()
  : RegIniFile({})
{
}

void RecordSetting(const QString& section, const QString& key, const QString& value)
{
  RecordSettings(section, {{key, value}});
}

void RecordSettings(const QString& section, const std::vector<std::pair<QString, QString>>& values)
{
  try {
    QXRegIni ini;
    bool changed = false;
    for (const auto& [key, value] : values) {
      // A missing value, or one of another type, reads as the sentinel.
      if (ini.ReadString(section, key, QString::fromLatin1(keys::NoneSentinel)) == value)
        continue;
      ini.WriteString(section, key, value);
      changed = true;
    }
    if (changed)
      ini.Close();
  } catch (const StoreError&) {
    // Recorded at the next start instead; whatever the store refuses is
    // reported by the command that needs it.
  }
}

} // namespace kestrix
