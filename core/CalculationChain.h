#pragma once

#include "core/PageTexts.h"

namespace kestrix {

// The calculation chain: row amount → subtotal → tax → total, each step
// reading the page's current texts (so values the user typed into a box take
// part like computed ones) and writing display texts back.

// Amount of item row `row` (1 … page.ItemRowCount()) from its quantity and unit
// price as shown, then RecalcSubtotal and a repaint of the grid. Rows outside
// the item rows are ignored.
void RecalcRowAmount(PageTexts& page, int row);

// After a change of the rounding rules: each row that shows both a quantity
// and a unit price gets its amount from them again, as they show under the
// new rules, then the sums follow (RecalcSubtotal) when any row has an
// amount; the grid is repainted in any case.
void RecalcAllRowAmounts(PageTexts& page);

// Subtotal from all amount cells, then RecalcTax; with no amount at all the
// subtotal, tax, total and money boxes are emptied instead.
void RecalcSubtotal(PageTexts& page);

// Tax from the subtotal box and the tax ratio (the tax box is left alone when
// the ratio is empty), then RecalcTotal. On a qualified invoice (a
// registration number set, or rows marked for the reduced rate) the tax is
// the sum of each rate's tax instead, and the lines by rate are rewritten.
void RecalcTax(PageTexts& page);

// Total and charged amount from the subtotal and tax boxes.
void RecalcTotal(PageTexts& page);

// Copies the total box, as typed, into the charged-amount box.
void MirrorTotal(PageTexts& page);

// While the page withholds income tax: the withholding line from the
// subtotal and total boxes, and the charged amount after it; true when it
// wrote the charged amount. Otherwise hides the line and gives false.
bool ShowWithholding(PageTexts& page);

} // namespace kestrix
