#pragma once

#include "core/Document.h"
#include "output/ComposePrintPage.h"

namespace kestrix {

class DocumentPage;
class PageCalculation;
class PageSetup;

// The one place where the page and the document object meet. When a command
// runs, the page's controls and the kind's page setup are read into a
// Document; when a document is opened, its stored part (fields, item rows,
// reduced-rate marks) is written into the controls. Every command past this
// point works on the Document.
class DocumentBinding {
public:
  DocumentBinding(DocumentPage& page, const PageSetup& pageSetup, const PageCalculation& calculation);

  // The document the page shows now: fields, rows and marks, the kind, its
  // captions and headings, the registration number and lines by rate, the
  // pictures shown and the rounding rules in force.
  Document ShownDocument() const;
  // Writes what the history stores of a document into the page's controls;
  // what it is shown with (kind, captions, pictures, rules) is the page
  // setup's, which the kind's own reading sets.
  void ShowDocument(const Document& document);
  // Writes item rows with their marks into the grid, which takes as many
  // rows as they are (never fewer than kItemRowCount).
  void ShowRows(const std::vector<DocumentRow>& rows);

  // Shows a number the document was given when it was saved.
  void ShowNumber(const QString& number);

  // The shown document with the pictures printing takes: those the captions
  // section of the stored kind holds (PrintCaptionsSection). Raises StoreError.
  Document PrintedDocument() const;
  // Where the page puts the logo and how far the window system scaled it.
  PageGeometry Geometry() const;

  // Moves the keyboard focus to the year field, as a command that finds the
  // date wrong does.
  void FocusDate();
  // Puts the item table's current cell on the first item row, as a new page
  // starts.
  void SelectFirstItemRow();

private:
  DocumentPage& m_page;
  const PageSetup& m_pageSetup;
  const PageCalculation& m_calculation;
  // The opened document's stored values that the page has no control for;
  // given back with the shown document so that saving keeps them.
  std::map<QString, QString, StoredNameLess> m_otherStoredValues;
};

} // namespace kestrix
