#pragma once

#include "app/CommandLine.h"

namespace kestrix {

// "--jp-pint FILE.xml [--key KEY]" (CommandLine::Command::JpPint): writes the
// invoice the window would show at start, or the history entry KEY, as a
// JP PINT electronic invoice, with the period and buyer kept on the entry
// by the window's export and the issuer's address of the company details.
// Nothing is asked: an invoice the checks refuse is not written, the
// findings on standard error. Returns 0 when the file is written, 1
// otherwise. Runs before any application object exists, as "--pdf" does.
int RunJpPintCommandLine(char* program, const CommandLine& line);

// "--jp-pint-read FILE.xml [--save]" (CommandLine::Command::JpPintRead):
// prints the invoice readably on standard output, with what the checks of
// the format find in it; with --save it also becomes a document in the
// history, never over an entry that exists. Returns 0 on success, 1 with
// the reason on standard error. Needs an application object of Qt Core.
int RunJpPintReadCommandLine(const CommandLine& line);

} // namespace kestrix
