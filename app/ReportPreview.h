#pragma once

#include "print/Report.h"

#include <QString>

#include <functional>

class QWidget;

namespace kestrix {

// Shows the report in a modal preview window ("印刷プレビュー") over the
// parent's window and as large as it, its page fitted to the window; the
// window's own print button prints from there on the printer the user
// picks. Without a printer that button does what F4 does: showError says
// that no printer is set up, and the preview stays. Returns what became of
// the last run, so the caller can say why printing from the preview failed.
Result<void> PreviewReport(Report& report, QWidget* parent,
                           const std::function<void(const QString& message)>& showError = {});

} // namespace kestrix
