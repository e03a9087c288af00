#pragma once

#include "app/OnFirstUse.h"
#include "app/Result.h"
#include "output/PdfWriter.h"

#include <QString>

class QObject;
class QWidget;

namespace kestrix {

class TFileDialog;

struct Document;
struct PageGeometry;
class DocumentBinding;
class HistoryCommands;
class Messages;
class PageImages;
class TSeikyuPrintForm;

// Printing, the print preview and the PDF file: the page is stored first,
// then the document it shows is composed onto a fresh print form, which is
// previewed, printed on the default printer or written as a PDF file.
class PrintCommand {
public:
  PrintCommand(QWidget* window, DocumentBinding& binding, PageImages& images, HistoryCommands& history,
               const Messages& messages);

  // The control that was used decides what happens: MakePDFBtn and PDFSave
  // write a PDF file, PrintBtn and PrintPreviewMenu show the preview, any
  // other (PrintMenu, the window for F4) prints at once. An invoice with a
  // registration number is checked first; when it lacks something the
  // user may go back to the page, and nothing is stored or printed.
  void PrintBtnClick(QObject* Sender);

  // The shown document composed onto the form, ready to preview, print or prepare.
  Result<void> ComposeReport(TSeikyuPrintForm& form) const;
  // The PDF command once a file name is known: compose, lay out, write.
  Result<void> WritePdfFile(const QString& fileName) const;

  OnFirstUse<TFileDialog> PDFSaveDialog;

private:
  enum class Output { Preview, Print, Pdf };
  static Output OutputFor(const QObject* sender);
  // Shows the PDF dialog; the chosen file, or an empty name when cancelled.
  QString ChoosePdfFile();

  QWidget* m_window;
  DocumentBinding& m_binding;
  PageImages& m_images;
  HistoryCommands& m_history;
  const Messages& m_messages;
  QString m_pdfFileName;  // the last one chosen, offered again
};

// The name the PDF dialog offers when it has none remembered: the kind, the
// customer and the date (請求書_株式会社青葉書店_20261216.pdf), with
// characters a file name cannot hold replaced.
QString SuggestedPdfFileName(const Document& document);

// What the PDF file of a document says about itself: the title of kind,
// customer and date (請求書 株式会社青葉書店 2026-12-16), the company the
// document shows as author, the program and its version, and the time it
// is made.
PdfDocumentInfo PdfInfo(const Document& document);

// The PDF file of a document as printing composes it (ComposePrintPage with
// the page's geometry), with the document's information: what the PDF
// command writes for the shown page, and "--pdf" for a stored document.
Result<void> WriteDocumentPdf(const Document& printed, const PageGeometry& geometry, const QString& fileName);

} // namespace kestrix
