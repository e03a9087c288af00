#pragma once

#include "core/Result.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace kestrix {

// The largest picture a path kept in the settings is shown and printed with,
// for a frame of that size where pictures are shown at percentShown % of
// their pixels: one that lies within the frame whole. The screen and paper
// both draw a stored picture by this rule, so paper shows what the screen
// shows, and a picture never takes more memory than its frame needs. (The
// chooser's own limits lie within it.)
QSize LargestStoredBitmap(QSize frame, double percentShown);

// Reads the file at path as a BMP picture of at most limit pixels each way.
// The size is taken from the file's header before anything is decoded, so a
// file claiming a huge picture is refused at once and without the memory
// for it. A file counts as a bitmap only when it decodes as BMP: the name
// and extension play no part. A refusal is NotReadable (missing,
// unreadable, or not a BMP picture whatever its name says) or TooLarge (a
// BMP picture wider or higher than the limit), its message naming the file.
Result<QImage> ReadBitmapFile(const QString& path, QSize limit);

} // namespace kestrix
