#pragma once

#include <QColor>

#include <cstdint>

namespace kestrix {

// Colours are kept as $00BBGGRR values everywhere in the program (settings,
// layout tables); this is the one place they turn into Qt colours.
QColor BgrColor(uint32_t bgr);

} // namespace kestrix
