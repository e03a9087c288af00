#pragma once

#include "core/Amount.h"
#include "core/PageTexts.h"

#include <QString>

#include <optional>
#include <vector>

namespace kestrix {

// The tax of a qualified invoice, computed rate by rate: the amounts at each
// rate are totalled, and each rate's tax is rounded once under the tax rule
// (never row by row). It applies when the issuer's registration number is
// set or any row is marked as taxed at the reduced rate; otherwise the tax is
// the subtotal's, exactly as it always was.

// One rate the items use.
struct RateTotal {
  QString ratio;         // whole percent, as the kind's setting holds it
  bool reduced = false;  // the reduced rate, for the marked rows
  Decimal base;          // the amounts at this rate, as the page shows them
  Decimal tax;           // base × ratio ÷ 100, exactly, not yet rounded
};

// Whether the page computes its tax rate by rate.
bool TaxByRateApplies(const PageTexts& page);

// The rates the tax box is computed from, the standard rate first, whether
// or not the page shows them. Without marked rows the whole subtotal is at
// the standard rate (a subtotal typed by the user counts, as it always did),
// so their tax is the subtotal's; with marks each rate totals its own rows.
// Empty when there is no amount, which empties the tax box. None when a
// ratio it needs is empty: the tax box is then the user's.
std::optional<std::vector<RateTotal>> RatesOfTax(const PageTexts& page);

// The rates the page shows: those of RatesOfTax, none when the tax is not
// computed by rate.
std::optional<std::vector<RateTotal>> TotalsByRate(const PageTexts& page);

// The tax box's text for these rates: the sum of their taxes, each rounded
// once under the tax rule. For a single rate that is the tax of its total,
// just as without rates. Empty for no rate.
QString TaxOfRates(const std::vector<RateTotal>& rates, const RoundingRule& taxRule);

// Writes the lines of the rates in use; none when the tax is not computed by
// rate. Touches no box.
void ShowTaxByRate(PageTexts& page);
// Writes the lines of these rates, as TotalsByRate gives them; none for none.
void ShowTaxByRate(PageTexts& page, const std::optional<std::vector<RateTotal>>& rates);

// True when the page shows its totals by rate and they agree with its
// boxes: the rates' totals add up to the subtotal and their taxes to the tax
// (a tax typed over the computed one, or a subtotal that is not the items'
// sum, does not).
bool RateTotalsConsistent(const PageTexts& page);

} // namespace kestrix
