/*
 * Red sits in the lowest byte: 0x0000FF gives pure red.
 */
#include "controls/BgrColor.h"

namespace kestrix {

QColor BgrColor(uint32_t bgr)
{
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace kestrix
