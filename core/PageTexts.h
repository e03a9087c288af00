#pragma once

#include "core/Amount.h"

#include <QString>
#include <QStringList>

namespace kestrix {

// The page texts the calculation steps read and write, and the settings they
// use. The main window implements it over its controls; the steps never see
// a widget. Item rows are numbered 1 to ItemRowCount(), as the grid rows below
// the heading row. Setters must not start a calculation step themselves.
class PageTexts
{
public:
  virtual ~PageTexts() = default;

  // How many item rows there are (at least kItemRowCount).
  virtual int ItemRowCount() const = 0;
  // Display texts of the numeric cells of an item row (GetDispCellStr).
  virtual QString QuantityText(int row) const = 0;
  virtual QString UnitPriceText(int row) const = 0;
  virtual QString AmountText(int row) const = 0;
  // Writes the stored text of the amount cell (SetCellStr).
  virtual void SetAmountText(int row, const QString& storedText) = 0;
  // Repaints the item grid after its amounts changed.
  virtual void RedrawGrid() = 0;

  virtual QString SubtotalText() const = 0;
  virtual void SetSubtotalText(const QString& text) = 0;
  virtual QString TaxText() const = 0;
  virtual void SetTaxText(const QString& text) = 0;
  virtual QString TotalText() const = 0;
  virtual void SetTotalText(const QString& text) = 0;
  // The charged-amount box is written, never read.
  virtual void SetMoneyText(const QString& text) = 0;

  // The five process-wide rules and the current kind's tax ratio (a whole
  // percentage as text; empty for no tax).
  virtual const RoundingRules& Rules() const = 0;
  virtual QString ConsumptionTaxRatio() const = 0;

  // Qualified invoices. Rows marked as taxed at the reduced rate, the kind's
  // reduced rate (a whole percentage as text, like the tax ratio), and
  // whether the issuer's registration number is set: with it, or with any
  // marked row, the tax is computed rate by rate.
  virtual bool IsReducedRateRow(int row) const = 0;
  virtual QString ReducedTaxRatio() const = 0;
  virtual bool HasRegistrationNumber() const = 0;
  // The lines that show the totals and taxes by rate, one per rate used;
  // none hides them.
  virtual void SetTaxByRateLines(const QStringList& lines) = 0;

  // Income tax withheld from the charged amount (源泉徴収): while the
  // document withholds it, the charged amount is what is left after it, and
  // the page shows the line with the tax and that amount; an empty line
  // hides it. A page that never withholds needs neither.
  virtual bool WithholdsIncomeTax() const { return false; }
  virtual void SetWithholdingLine(const QString& line) { (void)line; }
};

} // namespace kestrix
