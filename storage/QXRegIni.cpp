#include "storage/QXRegIni.h"

namespace kestrix {

QXRegIni::QXRegIni()
  : RegIniFile({})
{
}

} // namespace kestrix
