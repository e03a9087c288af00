#pragma once

#include <QStringList>

namespace kestrix {

// "--zip CODE" (arguments without the program name): looks CODE up in the
// postal-code table the program would use (ZipTableFolders) and prints the
// address the company details would receive, with status 0. A code without
// seven digits, a missing or unreadable table and an unknown code are
// reported on standard error with status 1. Returns -1 when the arguments do
// not ask for a lookup, so that the window opens.
int RunZipCommandLine(const QStringList& arguments);

} // namespace kestrix
