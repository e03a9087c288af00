#pragma once

#include <QString>
#include <QStringList>

namespace kestrix {

struct Document;
class Messages;

// Before an invoice that carries a registration number is printed, previewed
// or saved as PDF: what a qualified invoice must show and the document does
// not, by the names the user knows ("客先名" …), in the order of the page.
// With them, what the page shows that its electronic invoice would be
// refused for (JpPintPageProblems). Empty when nothing is missing, and for
// every document that is not such an invoice (another kind, or no
// registration number), which is never checked.
QStringList MissingInvoiceElements(const Document& document);

// The question that names them: go on anyway (はい) or back to the page (いいえ).
QString MissingInvoiceElementsQuestion(const QStringList& missing);

// Checks the document and asks when something is missing. True when the
// command may go on: nothing is missing, or the user chose to go on anyway.
bool ConfirmQualifiedInvoice(const Document& document, const Messages& messages);

} // namespace kestrix
