/*
 * Connects the calculation chain to the page by forwarding each PageTexts call to the page's
 * controls or to the page setup. It keeps no copies of the texts or ratios, so each read gives the
 * current state. Its own state is the rounding rules and a flag, raised while an amount box is
 * written, that PageEditing's change handlers check before starting a recalculation.
 */
#include "app/PageCalculation.h"

#include "app/DocumentPage.h"
#include "core/ItemTable.h"
#include "app/PageSetup.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "controls/XnsGrid.h"

#include <QScopedValueRollback>

namespace kestrix {

// Both are held by reference and must outlive this object.
PageCalculation::PageCalculation(DocumentPage& page, const PageSetup& pageSetup) : m_page(page), m_pageSetup(pageSetup)
{
}

QString PageCalculation::ConsumptionTaxRatio() const
{
  return m_pageSetup.ConsumptionTaxRatio();
}

int PageCalculation::ItemRowCount() const
{
  return m_page.ItemRowCount();
}

// Reads the display text, which the grid's OnDispCellStr handler forms under the current rounding
// rules; results therefore follow the figures as shown, not as stored.
QString PageCalculation::QuantityText(int row) const
{
  return m_page.Grid->GetDispCellStr(kQuantityColumn, row);
}

QString PageCalculation::UnitPriceText(int row) const
{
  return m_page.Grid->GetDispCellStr(kUnitPriceColumn, row);
}

QString PageCalculation::AmountText(int row) const
{
  return m_page.Grid->GetDispCellStr(kAmountColumn, row);
}

// Unlike AmountText, this takes the stored form; rounding for display happens when the cell is
// read back or drawn.
void PageCalculation::SetAmountText(int row, const QString& storedText)
{
  m_page.Grid->SetCellStr(kAmountColumn, row, storedText);
}

void PageCalculation::RedrawGrid()
{
  m_page.RepaintGrid();
}

QString PageCalculation::SubtotalText() const
{
  return m_page.SubtotalEdit->Text();
}

void PageCalculation::SetSubtotalText(const QString& text)
{
  // Without the flag, the box's change handler would call RecalcTax from inside the chain. The
  // rollback restores the previous value on every way out, exceptions included.
  const QScopedValueRollback<bool> writing(m_writingAmounts, true);
  m_page.SubtotalEdit->setText(text);
}

QString PageCalculation::TaxText() const
{
  return m_page.TaxEdit->Text();
}

void PageCalculation::SetTaxText(const QString& text)
{
  // Here the flag holds back RecalcTotal, which a tax typed by the user does start.
  const QScopedValueRollback<bool> writing(m_writingAmounts, true);
  m_page.TaxEdit->setText(text);
}

QString PageCalculation::TotalText() const
{
  return m_page.TotalEdit->Text();
}

void PageCalculation::SetTotalText(const QString& text)
{
  // Here it holds back MirrorTotal.
  const QScopedValueRollback<bool> writing(m_writingAmounts, true);
  m_page.TotalEdit->setText(text);
}

void PageCalculation::SetMoneyText(const QString& text)
{
  // Needs no flag, as PageEditing binds no change handler to this field.
  m_page.MoneyEdit->setText(text);
}

bool PageCalculation::IsReducedRateRow(int row) const
{
  return m_page.IsReducedRateRow(row);
}

QString PageCalculation::ReducedTaxRatio() const
{
  return m_pageSetup.ReducedTaxRatio();
}

bool PageCalculation::WithholdsIncomeTax() const
{
  return m_page.Withholding();
}

void PageCalculation::SetWithholdingLine(const QString& line)
{
  m_page.SetWithholdingLine(line);
}

bool PageCalculation::HasRegistrationNumber() const
{
  return !m_page.RegistrationNumber().isEmpty();
}

void PageCalculation::SetTaxByRateLines(const QStringList& lines)
{
  m_page.SetTaxByRateLines(lines);
}

} // namespace kestrix
