#pragma once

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
  // only once the whole document is ready. False when nothing could be
  // written; ErrorMessage then says why, naming the file.
  bool WritePdf(const PrintPageModel& model, const QString& fileName);

  const QString& ErrorMessage() const { return m_errorMessage; }

private:
  QString m_errorMessage;
};

} // namespace kestrix
