#pragma once

#include "core/DocumentRecord.h"
#include "core/JpPintInvoice.h"
#include "core/Result.h"

namespace kestrix {

// The history entry a received or sent invoice becomes when it is saved as
// a document: dated by its issue date, the buyer as the customer, the
// seller's name as the subject, one item row per line (a line at the reduced
// rate marked), and its totals in the sum boxes. Refused, with the reason,
// when the page cannot hold it as it is: more lines than item rows, another
// currency than yen, or a tax category other than the standard and the
// reduced rate.
Result<DocumentRecord> JpPintDocumentRecord(const JpPintInvoice& invoice);

} // namespace kestrix
