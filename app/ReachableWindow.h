#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace kestrix {

// Where a window's frame goes so that the user can reach its title bar: a
// frame whose top-left corner lies on the screen's free area stays where it
// is; one whose corner does not (a title bar above the top, a place
// remembered from a screen that is gone) moves in as far as it fits.
QPoint ReachablePosition(const QRect& frame, const QRect& available);

// Keeps a top-level window's frame where it was placed, or where the user
// can reach its title bar when that place is off the screen. The frame is
// known only once the window system has framed and shown the window, so the
// check runs at the window's next exposure after Check.
class ReachableWindow : public QObject {
  Q_OBJECT
public:
  explicit ReachableWindow(QWidget& window);

  // Takes the window's position as the place of its frame, and moves it
  // there (pulled in where needed) now when it is showing, else when it
  // shows. Called once the window has its native window (from its show on).
  void Check();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void MoveOnScreen();

  QWidget& m_window;
  QPoint m_intended;
};

} // namespace kestrix
