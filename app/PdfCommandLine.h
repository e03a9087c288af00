#pragma once

#include "app/CommandLine.h"

#include <QString>

namespace kestrix {

// "--pdf FILE.pdf [--key KEY] [--force]" (CommandLine::Command::Pdf): writes the PDF
// of the page the window would show at start, the most recent document in
// the current kind's page setup, or of the history entry KEY (as "--list"
// prints it), exactly as the window's PDF command writes it.
// "--pdf FOLDER --all" writes every stored document into the folder in one
// run, each under the name the PDF dialog offers for it. No window is
// shown and no display is needed. An invoice that lacks what a qualified
// invoice must show is refused, the findings on standard error, unless
// force. Returns 0 when the file is written, 1 with the reason on standard
// error otherwise. It must run before any application object exists, since
// it chooses the platform; program is the program's argv[0].
int RunPdfCommandLine(char* program, const CommandLine& line);

// "--list" prints each key as a CSV field, in quotes when it holds commas or
// quotes (as every key with a customer does); a key copied from it with its
// quotes names the same entry as the bare key. Raises StoreError.
QString ListedKey(const QString& key);

} // namespace kestrix
