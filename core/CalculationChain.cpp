#include "core/CalculationChain.h"

#include "core/Document.h"
#include "core/ItemTable.h"
#include "core/NumberText.h"
#include "core/TaxByRate.h"

namespace kestrix {

void RecalcRowAmount(PageTexts& page, int row)
{
  if (row < 1 || row > page.ItemRowCount())
    return;
  // The factors as the user sees them, already rounded by their rules.
  const ExactAmount quantity = ReadExactAmount(page.QuantityText(row));
  const ExactAmount unitPrice = ReadExactAmount(page.UnitPriceText(row));
  page.SetAmountText(row, quantity && unitPrice ? StoredText(*quantity * *unitPrice) : QString());
  RecalcSubtotal(page);
  page.RedrawGrid();
}

void RecalcAllRowAmounts(PageTexts& page)
{
  bool anyAmount = false;
  for (int row = 1; row <= page.ItemRowCount(); ++row) {
    const ExactAmount quantity = ReadExactAmount(page.QuantityText(row));
    const ExactAmount unitPrice = ReadExactAmount(page.UnitPriceText(row));
    // A row without both keeps the amount typed into it.
    if (quantity && unitPrice)
      page.SetAmountText(row, StoredText(*quantity * *unitPrice));
    anyAmount = anyAmount || ReadExactAmount(page.AmountText(row));
  }
  // A page without amounts keeps the sums typed into it.
  if (anyAmount)
    RecalcSubtotal(page);
  page.RedrawGrid();
}

void RecalcSubtotal(PageTexts& page)
{
  Decimal sum;
  bool anyAmount = false;
  for (int row = 1; row <= page.ItemRowCount(); ++row) {
    if (const ExactAmount amount = ReadExactAmount(page.AmountText(row))) {
      sum += *amount;
      anyAmount = true;
    }
  }
  if (!anyAmount) {
    // Nothing to charge: every box goes blank, also a tax the user typed.
    page.SetSubtotalText({});
    page.SetTaxText({});
    page.SetTotalText({});
    page.SetMoneyText({});
    page.SetTaxByRateLines({});
    page.SetWithholdingLine({});
    return;
  }
  page.SetSubtotalText(DisplayText(sum, page.Rules().AmountRule));
  RecalcTax(page);
}

void RecalcTax(PageTexts& page)
{
  // Each rate's tax rounded once; without marked rows that is the tax of the
  // subtotal. With an empty ratio the user keeps the tax box by hand.
  const auto rates = RatesOfTax(page);
  if (rates)
    page.SetTaxText(TaxOfRates(*rates, page.Rules().TaxRule));
  ShowTaxByRate(page, TaxByRateApplies(page) ? rates : std::nullopt);
  RecalcTotal(page);
}

void RecalcTotal(PageTexts& page)
{
  const ExactAmount subtotal = ReadExactAmount(page.SubtotalText());
  const ExactAmount tax = ReadExactAmount(page.TaxText());
  if (!subtotal && !tax) {
    page.SetTotalText({});
    page.SetMoneyText({});
    page.SetWithholdingLine({});
    return;
  }
  const QString total = DisplayText(subtotal.value_or(Decimal()) + tax.value_or(Decimal()), page.Rules().TotalRule);
  page.SetTotalText(total);
  if (!ShowWithholding(page))
    page.SetMoneyText(MoneyBoxText(total));
}

bool ShowWithholding(PageTexts& page)
{
  const WithholdingFigures figures = page.WithholdsIncomeTax()
                                       ? WithholdingFiguresOf(page.SubtotalText(), page.TotalText(), page.Rules())
                                       : WithholdingFigures{};
  page.SetWithholdingLine(WithholdingLine(figures));
  if (figures.net.isEmpty())
    return false;
  page.SetMoneyText(MoneyBoxText(figures.net));
  return true;
}

void MirrorTotal(PageTexts& page)
{
  // Shown as typed, without reading the number; an empty box still shows
  // the yen sign and the dash. Withholding charges what is left after it.
  if (!ShowWithholding(page))
    page.SetMoneyText(u'\\' + page.TotalText() + u'-');
}

} // namespace kestrix
