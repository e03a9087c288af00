/*
 * Shared colour constants with blue in the high byte and red in the low one, the reverse of the
 * usual RRGGBB.
 */
#pragma once

#include <cstdint>

namespace kestrix {

// Colours are $00BBGGRR values, as stored and specified.
namespace colors {
inline constexpr uint32_t White = 0x00FFFFFF;
inline constexpr uint32_t Black = 0x00000000;
inline constexpr uint32_t Gray = 0x00808080;
inline constexpr uint32_t Teal = 0x00808000;
inline constexpr uint32_t Silver = 0x00C0C0C0;
inline constexpr uint32_t ClickableLabel = 0x00F5FFEC;
inline constexpr uint32_t ScrollBox = 0x009AA9AD;
inline constexpr uint32_t EditEnter = 0x0080FFFF;
inline constexpr uint32_t EditExit = 0x00DDDDDD;
inline constexpr uint32_t KindButtonDown = 0x00F7E7C6;
// Pure blue, not red: the bytes read blue FF, green 00, red 00.
inline constexpr uint32_t KindCaptionDown = 0x00FF0000;
} // namespace colors

} // namespace kestrix
