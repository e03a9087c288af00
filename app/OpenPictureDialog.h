#pragma once

#include "app/FileDialog.h"

#include <optional>

class QLabel;

namespace kestrix {

// The file dialog that chooses a stamp or logo picture: bitmaps only, with
// a preview of the chosen file and its size in pixels beside the list.
class TOpenPictureDialog : public TFileDialog {
  Q_OBJECT
public:
  explicit TOpenPictureDialog(QWidget* parent = nullptr);

  // Opens at the current picture (its folder, the file chosen) and shows the
  // dialog modally. The chosen file, or nothing when the user cancels.
  std::optional<QString> Execute(const QString& currentPath);

  // Shows path in the preview: the picture, shrunk to fit, and its size; a
  // file that does not read as a bitmap shows "(なし)".
  void ShowPreview(const QString& path);

  QLabel* PreviewImage;
  QLabel* PreviewSize;
};

} // namespace kestrix
