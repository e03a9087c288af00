#include "app/PrintCommand.h"

#include "app/DocumentBinding.h"
#include "app/FileDialog.h"
#include "app/HistoryCommands.h"
#include "app/Messages.h"
#include "app/PageImages.h"
#include "app/QualifiedInvoiceCheck.h"
#include "app/ReportPreview.h"
#include "core/Characters.h"
#include "core/Document.h"
#include "core/ReportType.h"
#include "output/ComposePrintPage.h"
#include "output/PdfWriter.h"
#include "output/SeikyuPrintForm.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace kestrix {

namespace {

// A file name cannot hold a slash, and a PDF is often copied to systems
// that refuse more: those characters and control characters become "_".
QString FileNamePart(const QString& text)
{
  static const QString refused = QStringLiteral("/\\:*?\"<>|");
  QString part = text.trimmed();
  for (QChar& c : part)
    if (IsControlChar(c) || refused.contains(c))
      c = QLatin1Char('_');
  return part;
}

// Lays out the composed report and writes it as a PDF file.
Result<void> WriteComposedPdf(TSeikyuPrintForm& form, const QString& fileName)
{
  form.SeikyuRep.Prepare();
  return PdfWriter().WritePdf(form.Model, fileName);
}

} // namespace

PrintCommand::PrintCommand(QWidget* window, DocumentBinding& binding, PageImages& images, HistoryCommands& history,
                           const Messages& messages)
    : PDFSaveDialog(new TFileDialog(window, QStringLiteral("PDFSaveDialog"), QFileDialog::AcceptSave,
                                    QStringLiteral("PDFファイル(*.pdf)"), QStringLiteral("pdf"))),
      m_window(window), m_binding(binding), m_images(images), m_history(history), m_messages(messages)
{
  PDFSaveDialog->setWindowTitle(QStringLiteral("PDFで保存"));
}

PrintCommand::Output PrintCommand::OutputFor(const QObject* sender)
{
  const QString name = sender ? sender->objectName() : QString();
  if (name == QLatin1String("MakePDFBtn") || name == QLatin1String("PDFSave"))
    return Output::Pdf;
  if (name == QLatin1String("PrintBtn") || name == QLatin1String("PrintPreviewMenu"))
    return Output::Preview;
  return Output::Print;
}

void PrintCommand::PrintBtnClick(QObject* Sender)
{
  m_images.EndImageMove();
  if (!ConfirmQualifiedInvoice(m_binding.ShownDocument(), m_messages))
    return;
  // What is printed is what is stored: the save without its date check.
  if (!m_history.StorePage())
    return;
  TSeikyuPrintForm form;
  if (!m_messages.Report(ComposeReport(form)))
    return;
  Result<void> outcome;
  switch (OutputFor(Sender)) {
  case Output::Preview:
    outcome = PreviewReport(form.SeikyuRep, m_window);
    break;
  case Output::Print:
    outcome = form.SeikyuRep.PrintOnDefaultPrinter();
    break;
  case Output::Pdf: {
    const QString fileName = ChoosePdfFile();
    if (fileName.isEmpty())
      return;
    outcome = WriteComposedPdf(form, fileName);
    break;
  }
  }
  m_messages.Report(outcome);
}

Result<void> PrintCommand::ComposeReport(TSeikyuPrintForm& form) const
{
  return Attempt([&] { ComposePrintPage(m_binding.PrintedDocument(), m_binding.Geometry(), form); });
}

Result<void> PrintCommand::WritePdfFile(const QString& fileName) const
{
  TSeikyuPrintForm form;
  if (Result<void> composed = ComposeReport(form); !composed)
    return composed;
  return WriteComposedPdf(form, fileName);
}

QString SuggestedPdfFileName(const Document& document)
{
  QStringList parts{ReportTypeCaption(ShownReportType(document.kind))};
  if (const QString customer = FileNamePart(document.customer); !customer.isEmpty())
    parts << customer;
  bool year = false, month = false, day = false;
  const int y = document.year.trimmed().toInt(&year);
  const int m = document.month.trimmed().toInt(&month);
  const int d = document.day.trimmed().toInt(&day);
  if (year && month && day && y > 0 && m > 0 && d > 0)
    parts << QStringLiteral("%1%2%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
  return parts.join(QLatin1Char('_')) + QStringLiteral(".pdf");
}

QString PrintCommand::ChoosePdfFile()
{
  if (m_pdfFileName.isEmpty()) {
    // The first time, the user's documents rather than the program's folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
      folder = QDir::homePath();
    PDFSaveDialog->setDirectory(folder);
    PDFSaveDialog->selectFile(SuggestedPdfFileName(m_binding.ShownDocument()));
  } else {
    PDFSaveDialog->selectFile(m_pdfFileName);
  }
  const QString chosen = PDFSaveDialog->Execute();
  if (chosen.isEmpty())
    return {};
  m_pdfFileName = chosen;
  return m_pdfFileName;
}

} // namespace kestrix
