/*
 * Turns enter, leave and tracked move notifications into single hover changes: Enter and Leave
 * return at once when the state already matches, so repeated moves raise no repeated events.
 */
#include "controls/ButtonHover.h"

#include <QWidget>

namespace kestrix {

ButtonHover::ButtonHover(QWidget* button, const Event& onEnter, const Event& onLeave)
    : m_button(button), m_onEnter(onEnter), m_onLeave(onLeave)
{
}

void ButtonHover::Enter()
{
  if (m_hover)
    return;
  // The handler runs before the flag changes, so Hovered() still reads false inside it.
  if (m_onEnter)
    m_onEnter(m_button);
  m_hover = true;
  m_button->update();
}

void ButtonHover::Leave()
{
  if (!m_hover)
    return;
  if (m_onLeave)
    m_onLeave(m_button);
  m_hover = false;
  m_pressed = false;
  m_button->update();
}

void ButtonHover::Track(const QPoint& position)
{
  if (m_button->rect().contains(position))
    Enter();
  else
    Leave();
}

void ButtonHover::SetPressed(bool pressed)
{
  m_pressed = pressed;
  m_button->update();
}

} // namespace kestrix
