#pragma once

#include <QString>
#include <QStringList>

namespace kestrix {

struct Document;
class Messages;

// Before a document is printed, previewed or saved as PDF: the captions of
// its company block and transfer lines that still show the made-up sender
// the page is designed with (株式会社みなと商会 …), in the page's order.
// Empty when the sender is the user's own.
QStringList SampleSenderLinesOf(const Document& document);

// The question that names them: go on anyway (はい) or back to the page (いいえ).
QString SampleSenderQuestion(const QStringList& lines);

// The same, said to a command line that writes the PDF anyway.
QString SampleSenderNote(const QStringList& lines);

// Checks the document and asks when its sender is still made up. True when
// the command may go on.
bool ConfirmOwnSender(const Document& document, const Messages& messages);

} // namespace kestrix
