#pragma once

#include "core/Result.h"

#include <QByteArray>

#include <functional>

#include <QDateTime>
#include <QString>

namespace kestrix {

class PrintPageModel;

// What a PDF file says about itself (its document information).
struct PdfDocumentInfo {
  QString title;    // 請求書 株式会社青葉書店 2026-12-16
  QString author;   // the company on the page
  QString creator;  // the program and its version
  // When the file was made; none when invalid.
  QDateTime created;
};

// Turns the page model of one report run into a PDF file: one A4 portrait
// page per model page, texts in the embedded TrueType fonts that stand for
// the page's faces (so every viewer shows them as the screen does), thin
// lines and frames, and pictures as JPEG images. The same model and
// information give the same bytes.
class PdfWriter {
public:
  // Writes every page of the model to the file, replacing an existing one
  // only once the whole document is ready. A failure, when nothing could be
  // written, says why and names the file.
  //
  // The file is put in place by save when one is given (the program's own
  // writer, which names the file by its bytes), else by Qt's QSaveFile;
  // save returns false when the file could not be written.
  using FileSaver = std::function<bool(const QString& fileName, const QByteArray& content)>;
  Result<void> WritePdf(const PrintPageModel& model, const QString& fileName, const PdfDocumentInfo& info = {},
                        const FileSaver& save = {});
};

} // namespace kestrix
