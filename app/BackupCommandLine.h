#pragma once

#include <QStringList>

namespace kestrix {

// "--backup FILE" or "--restore FILE" (arguments without the program name):
// runs the command, prints its message to standard error and returns the exit
// status, 0 only on success. Returns -1 when the arguments ask for neither,
// so that the window opens.
int RunBackupCommandLine(const QStringList& arguments);

} // namespace kestrix
