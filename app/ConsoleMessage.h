#pragma once

#include <QString>

#include <cstdio>

namespace kestrix {

// Writes a message of a command without a window, and a line end, to out
// (standard error or output) whole: a NUL in a name the message quotes shows
// as "␀" instead of ending the message there, and a file name's byte that is
// not text (FileNameFromBytes) as "�".
void WriteMessageLine(std::FILE* out, const QString& message);

// For a command without a window that still needs the GUI toolkit (pictures,
// a page composed as the window composes it): the toolkit runs on the
// offscreen platform, which needs no display and shows nothing, and only its
// critical messages reach standard error; its notes about the missing
// desktop (no runtime folder, no window manager) are not for the script that
// runs us. Call before the application object is made.
void UseOffscreenToolkit();

} // namespace kestrix
