#include "app/CompanyInfoCommand.h"

#include "app/CaptionLabel.h"
#include "app/CompanyInfoForm.h"
#include "app/DocumentPage.h"
#include "app/Messages.h"
#include "app/PageImages.h"
#include "app/PageSetup.h"
#include "app/ZipTableLocation.h"

namespace kestrix {

CompanyInfoCommand::CompanyInfoCommand(QWidget* window, DocumentPage& page, PageSetup& pageSetup, PageImages& images,
                                       const Messages& messages)
    : m_page(page), m_pageSetup(pageSetup), m_images(images), m_messages(messages),
      m_companyInfoForm(new TCompanyInfoForm(&m_zipTable, window))
{
  m_companyInfoForm->ShowError = [this](const QString& message) { m_messages.ShowError(QStringLiteral("%s"), {message}); };
}

void CompanyInfoCommand::LoadZipTable()
{
  StartLoadingZipTable(m_zipTable);
}

void CompanyInfoCommand::CompanyInfoBtnClick()
{
  m_images.EndImageMove();
  CompanyInfo info;
  for (const CompanyCaption& caption : kCompanyCaptions)
    info.*caption.caption = m_page.Label(QString::fromLatin1(caption.labelName))->text();
  info.ConsumptionTaxRatio = m_pageSetup.ConsumptionTaxRatio().trimmed();
  if (!m_companyInfoForm->Execute(info))
    return;
  for (const CompanyCaption& caption : kCompanyCaptions)
    m_page.Label(QString::fromLatin1(caption.labelName))->setText(info.*caption.caption);
  m_pageSetup.SetConsumptionTaxRatio(info.ConsumptionTaxRatio);
  m_messages.Report(Attempt([this] { m_pageSetup.SavePageSetup(); }));
}

} // namespace kestrix
