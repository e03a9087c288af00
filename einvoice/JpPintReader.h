#pragma once

#include "core/JpPintInvoice.h"
#include "core/Result.h"

#include <QByteArray>

namespace kestrix {

// Reads a UBL 2.1 Invoice in the Japanese Peppol form into the fields the
// program uses (parties, dates, lines, tax by category and rate, totals);
// everything else in the file is passed over. A file that is not XML, or
// not an Invoice, is refused with a message naming what is wrong.
Result<JpPintInvoice> ReadJpPintXml(const QByteArray& xml);

} // namespace kestrix
