#pragma once

#include "app/OnFirstUse.h"

class QWidget;

namespace kestrix {

class DocumentPage;
class PageCalculation;
class PageImages;
class PageSetup;
class TDocumentDetailsForm;

// 書類 → この書類の設定 (also a click on the due date on the
// page, or on its own 備考 or honorific): the shown document's own due date,
// validity, withholding, honorific and note through TDocumentDetailsForm. They show on the page at once, the charged
// amount following the withholding; they are the document's, saved with it.
class DocumentDetailsCommand {
public:
  DocumentDetailsCommand(QWidget* window, DocumentPage& page, const PageSetup& pageSetup, PageCalculation& calculation,
                         PageImages& images);

  void DocumentDetailsMenuClick();

  TDocumentDetailsForm* DetailsForm() const { return m_detailsForm; }

private:
  DocumentPage& m_page;
  const PageSetup& m_pageSetup;
  PageCalculation& m_calculation;
  PageImages& m_images;
  OnFirstUse<TDocumentDetailsForm> m_detailsForm;
};

} // namespace kestrix
