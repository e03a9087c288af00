#pragma once

#include "core/JpPintInvoice.h"

#include <QByteArray>

namespace kestrix {

// The XML namespace of a UBL 2.1 document or component set ("Invoice-2",
// "CommonBasicComponents-2" …).
QString UblNamespace(const char* schema);

// The invoice as a UBL 2.1 Invoice document in UTF-8, element for element
// in the order the schema gives them. Writes what the invoice holds,
// checked or not: the checks are JpPintInvoiceProblems' before export.
QByteArray WriteJpPintXml(const JpPintInvoice& invoice);

} // namespace kestrix
