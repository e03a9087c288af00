#pragma once

#include "core/JpPintInvoice.h"

#include <QByteArray>

namespace kestrix {

// The invoice as a UBL 2.1 Invoice document in UTF-8, element for element
// in the order the schema gives them. Writes what the invoice holds,
// checked or not: the checks are JpPintInvoiceProblems' before export.
QByteArray WriteJpPintXml(const JpPintInvoice& invoice);

} // namespace kestrix
