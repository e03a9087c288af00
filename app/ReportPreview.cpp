#include "app/ReportPreview.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace kestrix {

Result<void> PreviewReport(Report& report, QWidget* parent)
{
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.resize(500, 500);
  Result<void> outcome;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* target) { outcome = report.Print(*target); });
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
    view->fitInView();
  dialog.exec();
  return outcome;
}

} // namespace kestrix
