#pragma once

#include <QIcon>

namespace kestrix {

// The program's icon at every size it is rendered in, from the pictures built
// into the program, so that a window shows it wherever the program runs from:
// the same pictures the desktop's menu shows for an installed program.
QIcon ProgramIcon();

} // namespace kestrix
