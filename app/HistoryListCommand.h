#pragma once

#include <QStringList>

namespace kestrix {

// "--list" (arguments without the program name): prints every history entry
// as a CSV line (key, year, month, day, customer, subject) to standard output,
// newest first as the list shows them, and returns 0; a store that cannot be
// read is reported on standard error with status 1. Returns -1 when the
// arguments do not ask for the list, so that the window opens.
int RunListCommandLine(const QStringList& arguments);

} // namespace kestrix
