/*
 * Stands in for the page in calculations that work through PageTexts, holding everything as public
 * members that a test fills in beforehand and inspects afterwards. Quantity, price and amount pass
 * through Shown on the way out, while amounts are written back as raw stored text. The sums and
 * the tax settings are handed over unchanged.
 */
#pragma once

#include "core/Amount.h"
#include "core/ItemTable.h"
#include "core/NumberText.h"
#include "core/PageTexts.h"

#include <QString>

#include <array>

namespace kestrix::testing {

// A page without widgets: plain texts for the cells and boxes. The numeric
// cells keep their stored text and show it as the grid does, under the
// column's rule.
class FakePage : public PageTexts
{
public:
  struct Row {
    QString quantity;
    QString unitPrice;
    QString amount;
    friend bool operator==(const Row&, const Row&) = default;
  };

  // Sized one more than the row count so that row numbers from 1 index it directly; at() throws
  // for a row past the end.
  std::array<Row, kItemRowCount + 1> rows;  // rows[0] is the heading row, unused
  QString subtotal;
  QString tax;
  QString total;
  QString money;
  RoundingRules rules;
  QString ratio = QStringLiteral("10");
  int redraws = 0;
  std::array<bool, kItemRowCount + 1> reduced{};  // reduced[row]; [0] unused
  QString reducedRatio = QStringLiteral("8");
  bool registrationNumber = false;
  QStringList taxByRateLines;

  int ItemRowCount() const override { return kItemRowCount; }
  QString QuantityText(int row) const override { return Shown(rows.at(row).quantity, rules.QuantityRule); }
  QString UnitPriceText(int row) const override { return Shown(rows.at(row).unitPrice, rules.UnitPriceRule); }
  QString AmountText(int row) const override { return Shown(rows.at(row).amount, rules.AmountRule); }
  // Keeps the text as given; AmountText formats it afresh on each read, so compare
  // rows[row].amount to check what was stored.
  void SetAmountText(int row, const QString& storedText) override { rows.at(row).amount = storedText; }
  // Only counts the calls, so a test can tell whether a redraw was asked for.
  void RedrawGrid() override { ++redraws; }

  QString SubtotalText() const override { return subtotal; }
  void SetSubtotalText(const QString& text) override { subtotal = text; }
  QString TaxText() const override { return tax; }
  void SetTaxText(const QString& text) override { tax = text; }
  QString TotalText() const override { return total; }
  void SetTotalText(const QString& text) override { total = text; }
  void SetMoneyText(const QString& text) override { money = text; }

  const RoundingRules& Rules() const override { return rules; }
  QString ConsumptionTaxRatio() const override { return ratio; }
  bool IsReducedRateRow(int row) const override { return reduced.at(row); }
  QString ReducedTaxRatio() const override { return reducedRatio; }
  bool HasRegistrationNumber() const override { return registrationNumber; }
  void SetTaxByRateLines(const QStringList& lines) override { taxByRateLines = lines; }

  static QString Shown(const QString& storedText, const RoundingRule& rule)
  {
    // Stored "1234567.891" under one decimal and Round comes out as "1,234,567.9".
    return DisplayText(ReadExactAmount(storedText.trimmed()), rule);
  }
};

} // namespace kestrix::testing
