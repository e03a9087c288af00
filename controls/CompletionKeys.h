#pragma once

#include <Qt>

namespace kestrix {

// The keys an open completion popup takes for itself: taking an entry or
// closing the popup. An editor showing the popup leaves them to it, so the
// editor keeps the focus and the next Enter moves on as before.
inline bool IsCompletionPopupKey(int key)
{
  switch (key) {
  case Qt::Key_Enter:
  case Qt::Key_Return:
  case Qt::Key_Escape:
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return true;
  default:
    return false;
  }
}

} // namespace kestrix
