#pragma once

#include "core/Result.h"

#include <QSize>
#include <QString>


namespace kestrix {

// The pictures the user can put on the page.
enum class PageImageKind { Stamp, Logo };

// The largest picture of each kind as the page counts it: the page shows
// pictures at 80 %, so a picture of this size just fits its box; a larger one
// counts as its size shrunk to lie within it, keeping its proportions.
QSize PageImageLimit(PageImageKind kind);

// The value that keeps the picture in the file at path in the page setup,
// for a picture of that kind: a PNG, JPEG or BMP file, whatever its name
// says, of any size up to kLargestPictureSide each way (a larger claim is
// refused from the header, before it is decoded). The picture is kept in the
// settings themselves (StoredPictureValue), so the page no longer needs the
// file. A refusal names the file.
Result<QString> ChosenPictureValue(const QString& path, PageImageKind kind);

} // namespace kestrix
