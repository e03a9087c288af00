#pragma once

#include "core/JpPintInvoice.h"

#include <QString>

namespace kestrix {

// The invoice as a reader sees it on a terminal: the number and dates, both
// parties, each line, the tax by category and rate and the totals, one item
// a line, in Japanese. Fields the invoice does not hold are left out.
QString JpPintReadableText(const JpPintInvoice& invoice);

} // namespace kestrix
