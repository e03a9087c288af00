#pragma once

namespace kestrix {

// "--pdf FILE.pdf [--key KEY]" (the program's own arguments): writes the PDF
// of the page the window would show at start, the most recent document in
// the current kind's page setup, or of the history entry KEY (as "--list"
// prints it), exactly as the window's PDF command writes it.
// "--pdf FOLDER --all" writes every stored document into the folder in one
// run, each under the name the PDF dialog offers for it. No window is
// shown and no display is needed. Returns 0 when the file is written, 1 with
// the reason on standard error otherwise, and -1 when the arguments are not
// one of these two forms. It must run before any application object exists,
// since it chooses the platform.
int RunPdfCommandLine(int& argc, char** argv);

} // namespace kestrix
