#include "app/ReachableWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kestrix {

namespace {

// How much of a frame's top-left corner must lie on the free area for the
// user to take hold of its title bar.
constexpr int kGrip = 100;

// One axis: a corner within reach stays (a window larger than the screen is
// left as the user placed it); otherwise the frame moves in as far as it
// fits, its start before its end.
int PullIn(int start, int size, int freeStart, int freeEnd)
{
  if (start >= freeStart && start <= freeEnd - kGrip)
    return start;
  return std::max(freeStart, std::min(start, freeEnd - size));
}

} // namespace

QPoint ReachablePosition(const QRect& frame, const QRect& available)
{
  return {PullIn(frame.left(), frame.width(), available.left(), available.left() + available.width()),
          PullIn(frame.top(), frame.height(), available.top(), available.top() + available.height())};
}

ReachableWindow::ReachableWindow(QWidget& window)
    : QObject(&window), m_window(window)
{
}

void ReachableWindow::Check()
{
  // Before the window shows, its position is the one asked for.
  m_intended = m_window.pos();
  QWindow* handle = m_window.windowHandle();
  if (!handle)
    return;
  if (handle->isExposed())
    MoveOnScreen();
  else
    handle->installEventFilter(this); // once; a second Check does not add another
}

bool ReachableWindow::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::Expose && m_window.windowHandle()->isExposed()) {
    watched->removeEventFilter(this);
    MoveOnScreen();
  }
  return false;
}

void ReachableWindow::MoveOnScreen()
{
  // Some window managers put the inside of the window where its frame was
  // asked to go, so every start would move it by the frame's width and
  // height; the frame goes where it was asked to, pulled in where needed.
  const QRect frame = m_window.frameGeometry();
  const QRect intended(m_intended, frame.size());
  const QScreen* screen = QGuiApplication::screenAt(intended.center());
  if (!screen)
    screen = QGuiApplication::screenAt(intended.topLeft());
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QPoint reachable = ReachablePosition(intended, screen->availableGeometry());
  if (reachable != frame.topLeft())
    m_window.move(reachable); // a top-level's position is its frame's
}

} // namespace kestrix
