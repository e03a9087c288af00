#pragma once

#include "app/OnFirstUse.h"
#include "core/ZipTable.h"

class QWidget;

namespace kestrix {

class DocumentPage;
class Messages;
class PageCalculation;
class PageImages;
class PageSetup;
class TCompanyInfoForm;

// The 自社情報 button: the company block's captions, the kind's tax ratios
// and registration number edited in their dialog, with the postal-code
// table behind its conversion button.
class CompanyInfoCommand {
public:
  CompanyInfoCommand(QWidget* window, DocumentPage& page, PageSetup& pageSetup, PageCalculation& calculation,
                     PageImages& images, const Messages& messages);

  // Finds the postal-code table; StartLoadingZipTable reads it in the
  // background. The conversion button waits for the reading, and reads the
  // table itself when it is pressed before the reading was started.
  void LoadZipTable();
  void StartLoadingZipTable();
  void CompanyInfoBtnClick();

  TCompanyInfoForm* CompanyInfoForm() const { return m_companyInfoForm; }
  ZipTableLoader& ZipTable() { return m_zipTable; }

private:
  DocumentPage& m_page;
  PageSetup& m_pageSetup;
  PageCalculation& m_calculation;
  PageImages& m_images;
  const Messages& m_messages;
  ZipTableLoader m_zipTable;
  OnFirstUse<TCompanyInfoForm> m_companyInfoForm;
};

} // namespace kestrix
