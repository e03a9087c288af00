#pragma once

#include "core/Document.h"
#include "core/PageTexts.h"

namespace kestrix {

// A document's texts as the calculation steps and the checks by rate read
// and write them, so they work on a document without a page: the figures as
// its cells show them, the sums, its marks, rates and registration number.
// Written amounts, sums and lines by rate go into the document.
class DocumentTexts : public PageTexts {
public:
  explicit DocumentTexts(Document& document) : m_document(document) {}

  int ItemRowCount() const override { return m_document.RowCount(); }
  QString QuantityText(int row) const override { return m_document.ShownCell(kQuantityColumn, row); }
  QString UnitPriceText(int row) const override { return m_document.ShownCell(kUnitPriceColumn, row); }
  QString AmountText(int row) const override { return m_document.ShownCell(kAmountColumn, row); }
  void SetAmountText(int row, const QString& storedText) override { m_document.SetCell(kAmountColumn, row, storedText); }
  void RedrawGrid() override {}

  QString SubtotalText() const override { return m_document.subtotal; }
  void SetSubtotalText(const QString& text) override { m_document.subtotal = text; }
  QString TaxText() const override { return m_document.tax; }
  void SetTaxText(const QString& text) override { m_document.tax = text; }
  QString TotalText() const override { return m_document.total; }
  void SetTotalText(const QString& text) override { m_document.total = text; }
  void SetMoneyText(const QString& text) override { m_document.money = text; }

  const RoundingRules& Rules() const override { return m_document.rules; }
  QString ConsumptionTaxRatio() const override { return m_document.taxRatio; }

  bool IsReducedRateRow(int row) const override { return m_document.IsReducedRate(row); }
  QString ReducedTaxRatio() const override { return m_document.reducedTaxRatio; }
  bool HasRegistrationNumber() const override { return !m_document.registrationNumber.isEmpty(); }
  void SetTaxByRateLines(const QStringList& lines) override { m_document.taxByRateLines = lines; }
  // The line itself is made from the document when it is laid out.
  bool WithholdsIncomeTax() const override { return m_document.withholding; }

private:
  Document& m_document;
};

} // namespace kestrix
