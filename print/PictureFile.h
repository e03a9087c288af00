#pragma once

#include "core/Result.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace kestrix {

// Stamp and logo pictures from any PNG, JPEG or BMP file, kept in the
// settings themselves so a page does not depend on the file staying where it
// was. The stored value of such a picture is a data address
// ("data:image/png;base64,…"); any other value is the path of a BMP file,
// as older settings keep it, read as before (ReadBitmapFile).

// The largest picture of each kind as the page counts it: the page shows a
// picture at 80 % of these, so one of this size just fits its frame.
inline constexpr QSize kStampPictureLimit{65, 75};
inline constexpr QSize kLogoPictureLimit{115, 55};
// The limit of the picture shown by the control of that name (StampImage1,
// StampImage2, LogoImage).
QSize PictureLimitOf(const QString& controlName);

// The largest picture a file may claim, each way; a claim beyond it is
// refused from the file's header, before anything is decoded.
inline constexpr int kLargestPictureSide = 20000;

// Reads the file at path as a PNG, JPEG or BMP picture, whatever its name
// says. Only a regular file is opened, without waiting. A refusal is
// NotReadable (missing, unreadable, or not a picture of those formats) or
// TooLarge (over kLargestPictureSide), its message naming the file.
Result<QImage> ReadPictureFile(const QString& path);

// The value that keeps picture in the settings for a frame whose largest
// picture is limit (in pixels as the page counts them): a PNG of the picture,
// shrunk, keeping its proportions, to at most kStoredPictureDetail times the
// limit each way, so it stays sharp on paper without growing the settings.
QString StoredPictureValue(const QImage& picture, QSize limit);
inline constexpr int kStoredPictureDetail = 4;

// True for a value that holds its picture (StoredPictureValue).
bool IsKeptPicture(const QString& value);

// The picture of a kept value: none when it does not decode.
QImage KeptPicture(const QString& value);

// The size a picture counts as on the page: its pixels, or, when it is larger
// than limit either way, shrunk to lie within limit keeping its proportions
// (never below one pixel). A scan of 600 × 600 counts as 65 × 65 in a
// stamp's limit of 65 × 75.
QSize FittedPictureSize(QSize pixels, QSize limit);

} // namespace kestrix
