#pragma once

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

  // Starts reading the postal-code table in the background; the conversion
  // button waits for it.
  void LoadZipTable();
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
  TCompanyInfoForm* m_companyInfoForm;
};

} // namespace kestrix
