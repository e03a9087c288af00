#include "app/PrintCommand.h"

#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "app/FileDialog.h"
#include "app/HistoryCommands.h"
#include "app/Messages.h"
#include "app/PageImage.h"
#include "app/PageImages.h"
#include "app/PageCalculation.h"
#include "app/PageSetup.h"
#include "app/PageShapeWidget.h"
#include "app/QualifiedInvoiceCheck.h"
#include "app/ReportPreview.h"
#include "app/SampleSenderCheck.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "controls/XnsGrid.h"
#include "core/Characters.h"
#include "core/ReportType.h"
#include "core/SettingsKeys.h"
#include "output/PdfWriter.h"
#include "output/SeikyuPrintForm.h"
#include "platform/VersionInfo.h"
#include "storage/QXRegIni.h"
#include "storage/WriteTarget.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimeZone>

#include <cmath>

namespace kestrix {

namespace {

ScreenFont ReadFont(const QFont& font)
{
  ScreenFont screen;
  screen.face = font.family();
  // The page sets its fonts by pixel height; a font given in points is
  // brought to pixels at 96 dots per inch.
  screen.pixelHeight = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
  screen.bold = font.bold();
  screen.italic = font.italic();
  screen.underline = font.underline();
  screen.strikeOut = font.strikeOut();
  return screen;
}

ReportAlignment ToReportAlignment(Qt::Alignment alignment)
{
  if (alignment & Qt::AlignRight)
    return ReportAlignment::Right;
  if (alignment & Qt::AlignHCenter)
    return ReportAlignment::Center;
  return ReportAlignment::Left;
}

ScreenControl Control(ScreenControlKind kind, const QWidget& widget, const QString& text = {})
{
  ScreenControl control;
  control.kind = kind;
  control.name = widget.objectName();
  control.geometry = widget.geometry();
  control.text = text;
  control.font = ReadFont(widget.font());
  return control;
}

ScreenGrid ReadGrid(XnsGrid& grid)
{
  ScreenGrid screen;
  screen.geometry = grid.geometry();
  screen.font = ReadFont(grid.font());
  for (int c = 0; c < grid.ColCount(); ++c)
    screen.columnWidths.push_back(grid.ColWidths(c));
  for (int r = 0; r < grid.RowCount(); ++r) {
    screen.rowHeights.push_back(grid.RowHeights(r));
    QStringList cells;
    for (int c = 0; c < grid.ColCount(); ++c) {
      // The item cells as the grid shows them: the numbers under the
      // rounding rules in force, an item name with its reduced-rate mark.
      cells << (r > 0 ? grid.GetDispCellStr(c, r) : grid.GetCellStr(c, r));
    }
    screen.cells.push_back(cells);
  }
  return screen;
}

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
  return PdfWriter().WritePdf(form.Model, fileName, info);
}

} // namespace

PrintCommand::PrintCommand(QWidget* window, DocumentPage& page, PageSetup& pageSetup,
                           const PageCalculation& calculation, PageImages& images, HistoryCommands& history,
                           const Messages& messages)
    : PDFSaveDialog([window] {
        auto* dialog = new TFileDialog(window, QStringLiteral("PDFSaveDialog"), QFileDialog::AcceptSave,
                                       QStringLiteral("PDFファイル(*.pdf)"), QStringLiteral("pdf"));
        dialog->setWindowTitle(QStringLiteral("PDFで保存"));
        return dialog;
      }),
      m_window(window), m_page(page), m_pageSetup(pageSetup),
      m_calculation(calculation), m_images(images), m_history(history), m_messages(messages)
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
  if (!ConfirmQualifiedInvoice(m_page, m_pageSetup, m_calculation, m_messages) || !ConfirmOwnSender(m_page, m_messages))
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
    outcome = WriteComposedPdf(form, fileName, PdfInfo());
    break;
  }
  }
  m_messages.Report(outcome);
}

ScreenPage PrintCommand::ReadScreenPage() const
{
  QXRegIni ini;
  const QString section =
      PrintCaptionsSection(ini.ReadInteger(QString::fromLatin1(keys::SystemSetting), QString::fromLatin1(keys::ReportType), 0));
  auto storedPicture = [&](const QWidget& image) {
    return ini.ReadString(section, image.objectName(), QString::fromLatin1(keys::NoneSentinel));
  };

  ScreenPage screen;
  screen.pageScale = m_pageSetup.PageScale();
  for (QObject* child : m_page.children()) {
    const auto* widget = qobject_cast<QWidget*>(child);
    // What the page hides (the captions of a qualified invoice not in use)
    // is not on paper either.
    if (!widget || widget->isHidden())
      continue;
    if (const auto* shape = dynamic_cast<const PageShapeWidget*>(widget)) {
      screen.controls.push_back(Control(ScreenControlKind::Shape, *shape));
    } else if (const auto* label = dynamic_cast<const CaptionLabel*>(widget)) {
      ScreenControl control = Control(ScreenControlKind::Label, *label, label->text());
      control.alignment = ToReportAlignment(label->alignment());
      screen.controls.push_back(control);
    } else if (const auto* edit = dynamic_cast<const TBaseEdit*>(widget)) {
      screen.controls.push_back(Control(ScreenControlKind::Edit, *edit, edit->text()));
    } else if (const auto* box = dynamic_cast<const TBorderEdit*>(widget)) {
      ScreenControl control = Control(ScreenControlKind::BoxedEdit, *box, box->Text());
      control.alignment = ReportAlignment(box->Alignment());
      screen.controls.push_back(control);
    } else if (const auto* image = dynamic_cast<const PageImage*>(widget)) {
      ScreenControl control = Control(ScreenControlKind::Image, *image);
      control.picture = storedPicture(*image);
      screen.controls.push_back(control);
    } else if (auto* grid = dynamic_cast<XnsGrid*>(child)) {
      screen.grid = ReadGrid(*grid);
    } else if (const auto* panel = widget->findChild<PageImage*>(QString(), Qt::FindDirectChildrenOnly)) {
      // The logo panel stands for its picture, in the panel's box.
      ScreenControl control = Control(ScreenControlKind::Image, *panel);
      control.geometry = widget->geometry();
      control.picture = storedPicture(*panel);
      screen.controls.push_back(control);
    }
  }
  ini.Close();
  return screen;
}

Result<void> PrintCommand::ComposeReport(TSeikyuPrintForm& form) const
{
  return Attempt([&] { ComposePrintPage(ReadScreenPage(), form); });
}

Result<void> PrintCommand::WritePdfFile(const QString& fileName) const
{
  TSeikyuPrintForm form;
  if (Result<void> composed = ComposeReport(form); !composed)
    return composed;
  return WriteComposedPdf(form, fileName, PdfInfo());
}

PdfDocumentInfo PrintCommand::PdfInfo() const
{
  PdfDocumentInfo info;
  QStringList title{ReportTypeCaption(ShownReportType(m_pageSetup.CurrentKind()))};
  if (const QString customer = m_page.NameEdit->text().simplified(); !customer.isEmpty())
    title << customer;
  const QDate date(m_page.YearEdit->text().trimmed().toInt(), m_page.MonthEdit->text().trimmed().toInt(),
                   m_page.DayEdit->text().trimmed().toInt());
  if (date.isValid())
    title << date.toString(Qt::ISODate);
  info.title = title.join(QLatin1Char(' '));
  if (const CaptionLabel* company = m_page.Label(QStringLiteral("CompanyNameLabel")))
    info.author = company->text().simplified();
  const VersionInfo version = ReadVersionInfo();
  info.creator = QStringLiteral("Kestrix %1 Build(%2)").arg(version.programVersion, version.programBuild);
  info.created = PdfCreationTime();
  return info;
}

QString PrintCommand::SuggestedPdfFileName() const
{
  QStringList parts{ReportTypeCaption(ShownReportType(m_pageSetup.CurrentKind()))};
  if (const QString customer = FileNamePart(m_page.NameEdit->text()); !customer.isEmpty())
    parts << customer;
  bool year = false, month = false, day = false;
  const int y = m_page.YearEdit->text().trimmed().toInt(&year);
  const int m = m_page.MonthEdit->text().trimmed().toInt(&month);
  const int d = m_page.DayEdit->text().trimmed().toInt(&day);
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
    PDFSaveDialog->selectFile(SuggestedPdfFileName());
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
