#pragma once

#include "print/TrueTypeFont.h"

#include <QString>

namespace kestrix {

// The installed TrueType font that stands for a face, found through the
// system's font configuration: a design face ("ＭＳ Ｐゴシック" ...) maps to
// the IPA font that shows it on screen; any other face to the font the system
// picks for it. Loaded once and kept for the life of the program. Null when
// no TrueType font can be found at all.
const TrueTypeFont* ReportFontFor(const QString& face);

} // namespace kestrix
