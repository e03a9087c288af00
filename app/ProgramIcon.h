#pragma once

#include <QIcon>

namespace kestrix {

// The program's icon at every size it is rendered in, from the pictures built
// into the program, so that a window shows it wherever the program runs from:
// the same pictures the desktop's menu shows for an installed program.
QIcon ProgramIcon();

// The program's icon at the sizes a window's frame, the task bar and the
// window switcher show (up to 64 pixels), which every window carries to the
// window system. The larger pictures are for the desktop's menus, which read
// the installed files (the windows name them through the desktop file);
// decoding them at every start would only delay the window. The pictures
// are decoded on a thread of their own from the moment the icon is made; the
// first question asked of the icon (on the main thread) waits for them.
QIcon WindowIcon();

} // namespace kestrix
