#include "core/TaxByRate.h"

#include "core/ItemTable.h"
#include "core/NumberText.h"


namespace kestrix {

namespace {

bool AnyReducedRateRow(const PageTexts& page)
{
  for (int row = 1; row <= page.ItemRowCount(); ++row)
    if (page.IsReducedRateRow(row))
      return true;
  return false;
}

// The tax of a rate: base × ratio ÷ 100, exactly.
Decimal TaxOf(const Decimal& base, const Decimal& rate)
{
  return (base * rate).ScaledByPowerOfTen(-2);
}

// Two figures are the same when they read alike at the rule's decimals.
bool SameFigure(const ExactAmount& a, const ExactAmount& b, const RoundingRule& rule)
{
  const RoundingRule compare{rule.NumberOfDecimal, Omit};
  return DisplayText(a, compare) == DisplayText(b, compare);
}

// The line the page shows for a rate: "10%対象 ¥33,000　消費税 ¥3,300".
QString RateTotalLine(const RateTotal& rate, const RoundingRules& rules)
{
  return QStringLiteral("%1%対象 ¥%2　消費税 ¥%3")
    .arg(rate.ratio, DisplayText(rate.base, rules.AmountRule), DisplayText(rate.tax, rules.TaxRule));
}

} // namespace

bool TaxByRateApplies(const PageTexts& page)
{
  return page.HasRegistrationNumber() || AnyReducedRateRow(page);
}

std::optional<std::vector<RateTotal>> RatesOfTax(const PageTexts& page)
{
  const QString standardRatio = page.ConsumptionTaxRatio().trimmed();
  // An empty ratio reads as no value: the tax is then left to the user.
  const ExactAmount standardRate = ReadExactAmount(page.ConsumptionTaxRatio());
  if (!standardRate)
    return std::nullopt;

  std::vector<RateTotal> rates;
  if (!AnyReducedRateRow(page)) {
    // The tax of the subtotal, exactly as without rates.
    if (const ExactAmount subtotal = ReadExactAmount(page.SubtotalText()))
      rates.push_back({standardRatio, false, *subtotal, TaxOf(*subtotal, *standardRate)});
    return rates;
  }

  const QString reducedRatio = page.ReducedTaxRatio().trimmed();
  const ExactAmount reducedRate = ReadExactAmount(page.ReducedTaxRatio());
  if (!reducedRate)
    return std::nullopt;
  Decimal sums[2];
  bool used[2] = {false, false};
  for (int row = 1; row <= page.ItemRowCount(); ++row) {
    if (const ExactAmount amount = ReadExactAmount(page.AmountText(row))) {
      const int group = page.IsReducedRateRow(row) ? 1 : 0;
      sums[group] += *amount;
      used[group] = true;
    }
  }
  for (int group = 0; group < 2; ++group) {
    if (!used[group])
      continue;
    // Taxed as shown, like the subtotal: the total under the amount rule.
    const ExactAmount base = ReadExactAmount(DisplayText(sums[group], page.Rules().AmountRule));
    if (!base)
      continue;  // beyond what can be written
    const Decimal& rate = group == 0 ? *standardRate : *reducedRate;
    rates.push_back({group == 0 ? standardRatio : reducedRatio, group == 1, *base, TaxOf(*base, rate)});
  }
  return rates;
}

std::optional<std::vector<RateTotal>> TotalsByRate(const PageTexts& page)
{
  if (!TaxByRateApplies(page))
    return std::nullopt;
  return RatesOfTax(page);
}

QString TaxOfRates(const std::vector<RateTotal>& rates, const RoundingRule& taxRule)
{
  if (rates.empty())
    return {};
  if (rates.size() == 1)
    return DisplayText(rates.front().tax, taxRule);
  // Each rounded once; their exact sum needs no rounding of its own.
  Decimal sum;
  for (const RateTotal& rate : rates)
    sum += RoundToDecimals(rate.tax, taxRule);
  return DisplayText(sum, taxRule);
}

void ShowTaxByRate(PageTexts& page)
{
  ShowTaxByRate(page, TotalsByRate(page));
}

void ShowTaxByRate(PageTexts& page, const std::optional<std::vector<RateTotal>>& rates)
{
  QStringList lines;
  if (rates)
    for (const RateTotal& rate : *rates)
      lines.append(RateTotalLine(rate, page.Rules()));
  page.SetTaxByRateLines(lines);
}

bool RateTotalsConsistent(const PageTexts& page)
{
  const auto rates = TotalsByRate(page);
  if (!rates || rates->empty())
    return false;
  Decimal bases;
  for (const RateTotal& rate : *rates)
    bases += rate.base;
  const RoundingRules& rules = page.Rules();
  return SameFigure(bases, ReadExactAmount(page.SubtotalText()), rules.AmountRule) &&
         SameFigure(ReadExactAmount(TaxOfRates(*rates, rules.TaxRule)), ReadExactAmount(page.TaxText()),
                    rules.TaxRule);
}

} // namespace kestrix
