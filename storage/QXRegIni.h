#pragma once

#include "storage/RegIniFile.h"

#include <utility>
#include <vector>

namespace kestrix {

// The settings store: HKEY_CURRENT_USER\Software\Brenvik\LedgixFree.
class QXRegIni : public RegIniFile {
public:
  QXRegIni();
};

// Keeps a text setting that only records something for later (the program's
// path, the version that last read a page setup) up to date: written in a
// unit of its own, and only when it differs from what is stored, so a start
// like the last one writes nothing. A store that cannot take it now (read
// only, held by another program, damaged) keeps what it had and the next
// start tries again: nothing is raised. Call it with no other unit open.
void RecordSetting(const QString& section, const QString& key, const QString& value);
// The same for several keys of one section, in one unit: a disk that waits
// for each write waits once.
void RecordSettings(const QString& section, const std::vector<std::pair<QString, QString>>& values);

} // namespace kestrix
