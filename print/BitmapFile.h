#pragma once

#include "core/Result.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace kestrix {

// The largest picture a path kept in the settings is shown and printed with:
// far above the stamp and logo limits, which only apply when the user chooses
// a file, so a stored picture shows as long as it is sane.
inline constexpr QSize kLargestStoredBitmap(4096, 4096);

// Reads the file at path as a BMP picture of at most limit pixels each way.
// The size is taken from the file's header before anything is decoded, so a
// file claiming a huge picture is refused at once and without the memory
// for it. A file counts as a bitmap only when it decodes as BMP: the name
// and extension play no part. A refusal is NotReadable (missing,
// unreadable, or not a BMP picture whatever its name says) or TooLarge (a
// BMP picture wider or higher than the limit), its message naming the file.
Result<QImage> ReadBitmapFile(const QString& path, QSize limit);

} // namespace kestrix
