#pragma once

#include "core/Result.h"

#include <QString>

namespace kestrix {

class PrintPageModel;

// Turns the page model of one report run into a PDF file: one A4 portrait
// page per model page, texts in the embedded TrueType fonts that stand for
// the page's faces (so every viewer shows them as the screen does), thin
// lines and frames, and pictures as JPEG images.
class PdfWriter {
public:
  // Writes every page of the model to the file, replacing an existing one
  // only once the whole document is ready. A failure, when nothing could be
  // written, says why and names the file.
  Result<void> WritePdf(const PrintPageModel& model, const QString& fileName);
};

} // namespace kestrix
