#include "app/PrintCommand.h"

#include "app/DocumentBinding.h"
#include "app/FileDialog.h"
#include "app/HistoryCommands.h"
#include "app/Messages.h"
#include "app/PageImages.h"
#include "app/QualifiedInvoiceCheck.h"
#include "app/ReportPreview.h"
#include "app/SampleSenderCheck.h"
#include "core/Characters.h"
#include "core/FileNameBytes.h"
#include "core/Document.h"
#include "core/ReportType.h"
#include "output/ComposePrintPage.h"
#include "output/PdfWriter.h"
#include "output/SeikyuPrintForm.h"
#include "platform/SavedFile.h"
#include "platform/VersionInfo.h"
#include "storage/WriteTarget.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimeZone>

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

// Now, or the moment SOURCE_DATE_EPOCH names (seconds since 1970 in UTC),
// the convention of tools that make the same file twice.
QDateTime PdfCreationTime()
{
  bool number = false;
  const qint64 fixed = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&number);
  if (number && fixed >= 0)
    return QDateTime::fromSecsSinceEpoch(fixed, QTimeZone::utc());
  return QDateTime::currentDateTime();
}

// Lays out the composed report and writes it as a PDF file.
Result<void> WriteComposedPdf(TSeikyuPrintForm& form, const QString& fileName, const PdfDocumentInfo& info)
{
  // Never the store, a pipe or a device, whichever way the name came.
  if (const QString refused = RefusedWriteTarget(fileName, QStringLiteral("PDFファイル")); !refused.isEmpty())
    return Failure{refused};
  form.SeikyuRep.Prepare();
  // Under the name's own bytes, whether they are valid text or not, and all
  // or nothing, as every file the program writes.
  return PdfWriter().WritePdf(form.Model, fileName, info, [](const QString& name, const QByteArray& content) {
    SavedFile file(FileNameToBytes(name));
    return file.Open() && file.Device().write(content) == content.size() && file.Commit();
  });
}

} // namespace

PrintCommand::PrintCommand(QWidget* window, DocumentBinding& binding, PageImages& images, HistoryCommands& history,
                           const Messages& messages)
    : PDFSaveDialog([window] {
        auto* dialog = new TFileDialog(window, QStringLiteral("PDFSaveDialog"), QFileDialog::AcceptSave,
                                       QStringLiteral("PDFファイル(*.pdf)"), QStringLiteral("pdf"));
        dialog->setWindowTitle(QStringLiteral("PDFで保存"));
        return dialog;
      }),
      m_window(window), m_binding(binding), m_images(images), m_history(history), m_messages(messages)
{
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
  if (const Document shown = m_binding.ShownDocument();
      !ConfirmQualifiedInvoice(shown, m_messages) || !ConfirmOwnSender(shown, m_messages))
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
    outcome = PreviewReport(form.SeikyuRep, m_window,
                            [this](const QString& message) { m_messages.ShowError(QStringLiteral("%s"), {message}); });
    break;
  case Output::Print:
    outcome = form.SeikyuRep.PrintOnDefaultPrinter();
    break;
  case Output::Pdf: {
    const QString fileName = ChoosePdfFile();
    if (fileName.isEmpty())
      return;
    outcome = WriteComposedPdf(form, fileName, PdfInfo(m_binding.ShownDocument()));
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
  return WriteDocumentPdf(m_binding.PrintedDocument(), m_binding.Geometry(), fileName);
}

Result<void> WriteDocumentPdf(const Document& printed, const PageGeometry& geometry, const QString& fileName)
{
  TSeikyuPrintForm form;
  if (Result<void> composed = Attempt([&] { ComposePrintPage(printed, geometry, form); }); !composed)
    return composed;
  // The information comes from the document's kind, customer, date and
  // company caption, which the printed document shows as the page does.
  return WriteComposedPdf(form, fileName, PdfInfo(printed));
}

PdfDocumentInfo PdfInfo(const Document& document)
{
  PdfDocumentInfo info;
  QStringList title{ReportTypeCaption(ShownReportType(document.kind))};
  if (const QString customer = document.customer.simplified(); !customer.isEmpty())
    title << customer;
  const QDate date(document.year.trimmed().toInt(), document.month.trimmed().toInt(), document.day.trimmed().toInt());
  if (date.isValid())
    title << date.toString(Qt::ISODate);
  info.title = title.join(QLatin1Char(' '));
  info.author = document.Caption(QStringLiteral("CompanyNameLabel")).simplified();
  const VersionInfo version = ReadVersionInfo();
  info.creator = QStringLiteral("Kestrix %1 Build(%2)").arg(version.programVersion, version.programBuild);
  info.created = PdfCreationTime();
  return info;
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
