#pragma once

#include <QString>

#include <cstdio>

namespace kestrix {

// Writes a message of a command without a window, and a line end, to out
// (standard error or output) whole: a NUL in a name the message quotes shows
// as "␀" instead of ending the message there, and a file name's byte that is
// not text (FileNameFromBytes) as "�".
void WriteMessageLine(std::FILE* out, const QString& message);

} // namespace kestrix
