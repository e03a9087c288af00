#pragma once

#include "storage/RegIniFile.h"

namespace kestrix {

// The settings store: HKEY_CURRENT_USER\Software\Brenvik\LedgixFree.
class QXRegIni : public RegIniFile {
public:
  QXRegIni();
};

} // namespace kestrix
