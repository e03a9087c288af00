#pragma once

#include <QPoint>

#include <functional>

class QObject;
class QWidget;

namespace kestrix {

// The mouse-over and pressed state of a flat button, and the enter and leave
// events it raises. While a button holds the mouse the window system reports
// no leaving, so moves are tracked too: moving off the button must still take
// back its hover and pressed look.
class ButtonHover {
public:
  using Event = std::function<void(QObject* Sender)>;

  // The events are the button's own members, so they are looked up when raised.
  ButtonHover(QWidget* button, const Event& onEnter, const Event& onLeave);

  bool Hovered() const { return m_hover; }
  bool Pressed() const { return m_pressed; }

  void Enter();
  void Leave();
  void Track(const QPoint& position);
  void SetPressed(bool pressed);

private:
  QWidget* m_button;
  const Event& m_onEnter;
  const Event& m_onLeave;
  bool m_hover = false;
  bool m_pressed = false;
};

} // namespace kestrix
