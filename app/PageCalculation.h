#pragma once

#include "core/Amount.h"
#include "core/PageTexts.h"

namespace kestrix {

class DocumentPage;
class PageSetup;

// The page's texts as the calculation chain reads and writes them: the
// display texts of the item grid's numbers, the three amount boxes and the
// charged-amount field, with the five rounding rules and the current kind's
// tax ratio; for a qualified invoice the rows' reduced-rate marks, the
// kind's reduced rate and registration number, and the lines by rate.
class PageCalculation : public PageTexts {
public:
  PageCalculation(DocumentPage& page, const PageSetup& pageSetup);

  const RoundingRules& Rules() const override { return m_rules; }
  RoundingRules& Rules() { return m_rules; }
  QString ConsumptionTaxRatio() const override;

  // True while the chain writes one of the amount boxes: the box's change
  // handler must not start the chain again from inside it.
  bool WritingAmounts() const { return m_writingAmounts; }

  int ItemRowCount() const override;
  QString QuantityText(int row) const override;
  QString UnitPriceText(int row) const override;
  QString AmountText(int row) const override;
  void SetAmountText(int row, const QString& storedText) override;
  void RedrawGrid() override;
  QString SubtotalText() const override;
  void SetSubtotalText(const QString& text) override;
  QString TaxText() const override;
  void SetTaxText(const QString& text) override;
  QString TotalText() const override;
  void SetTotalText(const QString& text) override;
  void SetMoneyText(const QString& text) override;
  bool IsReducedRateRow(int row) const override;
  QString ReducedTaxRatio() const override;
  bool HasRegistrationNumber() const override;
  void SetTaxByRateLines(const QStringList& lines) override;
  bool WithholdsIncomeTax() const override;
  void SetWithholdingLine(const QString& line) override;

private:
  DocumentPage& m_page;
  const PageSetup& m_pageSetup;
  RoundingRules m_rules;
  bool m_writingAmounts = false;
};

} // namespace kestrix
