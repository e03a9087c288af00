/*
 * Opens the store with its view fixed on the "history" key.
 */
#include "storage/QXHistRegIni.h"

namespace kestrix {

QXHistRegIni::QXHistRegIni()
  : RegIniFile({QStringLiteral("history")})
{
}

} // namespace kestrix
