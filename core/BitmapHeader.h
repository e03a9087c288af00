#pragma once

#include <QByteArrayView>
#include <QSize>

#include <optional>

namespace kestrix {

// The bytes at the start of a BMP file that hold its picture's size: the
// 14-byte file header and the first 12 bytes of the picture header.
inline constexpr qsizetype kBitmapHeaderBytes = 26;

// The width and height a BMP file claims, read from its first bytes without
// decoding anything, so that a file claiming a huge picture can be refused
// before memory is taken for it. Nothing when the bytes do not start a BMP
// file: no "BM", too few bytes, a picture header of no known size, or a
// width or height of zero or below. A negative height (rows stored top
// down) counts by its magnitude. The claim is not checked against the file:
// only decoding tells whether the picture is really there.
std::optional<QSize> BitmapHeaderSize(QByteArrayView head);

} // namespace kestrix
