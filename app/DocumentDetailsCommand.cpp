/*
 * Edits one document's own values in a dialog and puts the result back on the page. The present
 * dates, withholding, honorific and note are gathered into a Details, the form works on that copy,
 * and a confirmed change is then written to the captions and the page. The charged amount is
 * refreshed last, once the page holds the new withholding.
 */
#include "app/DocumentDetailsCommand.h"

#include "app/CaptionLabel.h"
#include "app/DocumentDetailsForm.h"
#include "app/DocumentPage.h"
#include "app/PageCalculation.h"
#include "app/PageImages.h"
#include "app/PageSetup.h"
#include "core/CalculationChain.h"
#include "core/NumberText.h"
#include "core/DocumentRecord.h"

namespace kestrix {

DocumentDetailsCommand::DocumentDetailsCommand(QWidget* window, DocumentPage& page, const PageSetup& pageSetup,
                                               PageCalculation& calculation, PageImages& images)
    : m_page(page), m_pageSetup(pageSetup), m_calculation(calculation), m_images(images),
      m_detailsForm([window] { return new TDocumentDetailsForm(window); })
{
}

void DocumentDetailsCommand::DocumentDetailsMenuClick()
{
  m_images.EndImageMove();
  CaptionLabel* honorific = m_page.Label(QStringLiteral("HonorificTitleLabel"));
  CaptionLabel* note = m_page.Label(QStringLiteral("NoteLabel"));
  // Filled by position, so this order must match the members of Details; two swapped strings would
  // still compile.
  TDocumentDetailsForm::Details details{m_page.DueDate(), m_page.ValidUntil(), m_page.Withholding(),
                                        honorific->OwnText(), note->OwnText()};
  // If the parts make no real date, such as month 13, the QDate is invalid and the form starts its
  // calendar at today.
  const QDate date(DatePartNumber(m_page.FieldText(QStringLiteral("YearEdit")), 0),
                   DatePartNumber(m_page.FieldText(QStringLiteral("MonthEdit")), 0),
                   DatePartNumber(m_page.FieldText(QStringLiteral("DayEdit")), 0));
  // Execute changes details in place, so this copy is what reveals an OK with nothing altered,
  // which leaves the page untouched.
  const TDocumentDetailsForm::Details before = details;
  if (!m_detailsForm->Execute(m_pageSetup.CurrentKind(), date, honorific->Caption(), note->Caption(), details) ||
      details == before)
    return;
  honorific->SetOwnText(details.honorific);
  note->SetOwnText(details.note);
  m_page.SetDocumentDates(details.dueDate, details.validUntil);
  m_page.SetWithholding(details.withholding);
  // The charged amount follows: after the withholding, or the total again.
  if (!ShowWithholding(m_calculation))
    m_calculation.SetMoneyText(MoneyBoxText(m_calculation.TotalText()));
}

} // namespace kestrix
