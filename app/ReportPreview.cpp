#include "app/ReportPreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>

namespace kestrix {

namespace {

// The preview window's own print button, found by the caption Qt gives it.
QAction* PrintAction(QPrintPreviewDialog& dialog)
{
  const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (QAction* action : dialog.findChildren<QAction*>())
    if (action->text() == caption)
      return action;
  return nullptr;
}

// Over the main window and as large as it: the page is large enough to
// read and the whole tool bar, its print button included, has room.
void PlaceOver(QPrintPreviewDialog& dialog, const QWidget* parent)
{
  if (parent && parent->window()->isVisible()) {
    const QWidget* window = parent->window();
    dialog.resize(window->size());
    dialog.move(window->pos());
    return;
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog.resize(area.size() * 4 / 5);
    dialog.move(area.center() - dialog.rect().center());
  }
}

} // namespace

Result<void> PreviewReport(Report& report, QWidget* parent,
                           const std::function<void(const QString& message)>& showError)
{
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
  dialog.setWindowModality(Qt::ApplicationModal);
  PlaceOver(dialog, parent);
  Result<void> outcome;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* target) { outcome = report.Print(*target); });
  // With no printer Qt's print button would offer to write a PDF file into
  // the home folder instead; it says what F4 says.
  QAction* print = PrintAction(dialog);
  if (print && QPrinterInfo::defaultPrinter().isNull()) {
    QObject::disconnect(print, &QAction::triggered, &dialog, nullptr);
    QObject::connect(print, &QAction::triggered, &dialog, [&] {
      const Result<void> tried = report.PrintOnDefaultPrinter();
      if (!tried && showError)
        showError(tried.error());
    });
  }
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
    view->fitInView();
  dialog.exec();
  return outcome;
}

} // namespace kestrix
