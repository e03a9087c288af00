/*
 * Turns a picked file into the text kept in the settings; a failed read passes on the reader's
 * error and kind unchanged.
 */
#include "app/PageImageFile.h"

#include "print/PictureFile.h"

namespace kestrix {

QSize PageImageLimit(PageImageKind kind)
{
  return kind == PageImageKind::Stamp ? kStampPictureLimit : kLogoPictureLimit;
}

Result<QString> ChosenPictureValue(const QString& path, PageImageKind kind)
{
  Result<QImage> read = ReadPictureFile(path);
  if (!read)
    return Failure{read.error(), read.kind()};
  return StoredPictureValue(*read, PageImageLimit(kind));
}

} // namespace kestrix
