#pragma once

#include "print/Report.h"

class QWidget;

namespace kestrix {

// Shows the report in a modal preview window ("印刷プレビュー"), its page
// fitted to the window; the window's own print button prints from there on
// the printer the user picks. Returns what became of the last run, so the
// caller can say why printing from the preview failed.
Result<void> PreviewReport(Report& report, QWidget* parent);

} // namespace kestrix
