#pragma once

#include "storage/RegIniFile.h"

namespace kestrix {

// The document history: HKEY_CURRENT_USER\Software\Brenvik\LedgixFree\history,
// one section per saved document.
class QXHistRegIni : public RegIniFile {
public:
  QXHistRegIni();
};

} // namespace kestrix
