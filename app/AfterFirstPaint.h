#pragma once

#include <functional>

class QWidget;

namespace kestrix {

// Runs work once, as soon as window has been painted for the first time
// (after that paint has reached the screen). Start-up work that the user
// needs only after seeing the window (reading the postal-code table, the
// welcome message) waits for it, so it does not compete with building and
// painting the window on a machine with few cores. Nothing runs when the
// window is destroyed first.
void AfterFirstPaint(QWidget* window, std::function<void()> work);

} // namespace kestrix
