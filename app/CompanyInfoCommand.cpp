/*
 * Runs the company form over one CompanyInfo. It is filled from the page and the page setup,
 * edited by the form and, once accepted, written back to the same places and saved, after which
 * the tax lines are refreshed. The zip table handed to the form belongs to this object;
 * LoadZipTable has to come before StartLoadingZipTable, which starts the deferred load.
 */
#include "app/CompanyInfoCommand.h"

#include "app/CaptionLabel.h"
#include "app/CompanyInfoForm.h"
#include "app/DocumentPage.h"
#include "app/Messages.h"
#include "app/PageImages.h"
#include "app/PageCalculation.h"
#include "app/PageSetup.h"
#include "app/ZipTableLocation.h"
#include "core/TaxByRate.h"

namespace kestrix {

CompanyInfoCommand::CompanyInfoCommand(QWidget* window, DocumentPage& page, PageSetup& pageSetup,
                                       PageCalculation& calculation, PageImages& images, const Messages& messages)
    : m_page(page), m_pageSetup(pageSetup), m_calculation(calculation), m_images(images), m_messages(messages),
      m_companyInfoForm([this, window] {
        // The form gets a pointer to this object's zip table and a callback that holds this, so
        // this object must stay in place as long as the form can be used.
        auto* form = new TCompanyInfoForm(&m_zipTable, window);
        form->ShowError = [this](const QString& message) { m_messages.ShowError(QStringLiteral("%s"), {message}); };
        return form;
      })
{
}

void CompanyInfoCommand::LoadZipTable()
{
  DeferLoadingZipTable(m_zipTable);
}

void CompanyInfoCommand::StartLoadingZipTable()
{
  m_zipTable.StartDeferred();
}

void CompanyInfoCommand::CompanyInfoBtnClick()
{
  m_images.EndImageMove();
  CompanyInfo info;
  for (const CompanyCaption& caption : kCompanyCaptions)
    info.*caption.caption = m_page.Label(QString::fromLatin1(caption.labelName))->text();
  info.ConsumptionTaxRatio = m_pageSetup.ConsumptionTaxRatio().trimmed();
  info.ReducedTaxRatio = m_pageSetup.ReducedTaxRatio().trimmed();
  info.RegistrationNumber = m_page.RegistrationNumber();
  info.ElectronicAddress = m_pageSetup.ElectronicAddress();
  info.ElectronicAddressScheme = m_pageSetup.ElectronicAddressScheme();
  // So far only the local info has been filled, so a cancel leaves no caption or rate to undo.
  if (!m_companyInfoForm->Execute(info))
    return;
  for (const CompanyCaption& caption : kCompanyCaptions)
    m_page.Label(QString::fromLatin1(caption.labelName))->SetCaption(info.*caption.caption);
  m_pageSetup.SetConsumptionTaxRatio(info.ConsumptionTaxRatio);
  m_pageSetup.SetReducedTaxRatio(info.ReducedTaxRatio);
  m_page.SetRegistrationNumber(info.RegistrationNumber);
  m_pageSetup.SetElectronicAddress(info.ElectronicAddress, info.ElectronicAddressScheme);
  // The result of Report is not used: after a failed save the new values stay on the page and the
  // tax lines are still refreshed.
  m_messages.Report(Attempt([this] { m_pageSetup.SavePageSetup(); }));
  // The figures stay as they are until the next calculation; only the lines
  // by rate follow the registration number and the rates at once.
  ShowTaxByRate(m_calculation);
}

} // namespace kestrix
