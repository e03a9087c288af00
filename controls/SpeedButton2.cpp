/*
 * Runs a flat button whose latched state is kept apart from Qt's momentary press and is
 * coordinated with the sibling buttons of its group. A click arrives through clicked(): the lambda
 * in the constructor flips the latch with setLatchedDown, which raises the other buttons through
 * ReleaseGroup, and then calls OnClick. The mouse handlers update the press state and forward to
 * the callbacks, and paintEvent picks the colours from latch, hover and press.
 */
#include "controls/SpeedButton2.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrix {

TSpeedButton2::TSpeedButton2(QWidget* parent) : FlatButton<QAbstractButton>(parent, colors::Silver, colors::Gray)
{
  setFocusPolicy(Qt::NoFocus);
  // Connected first, so every other receiver of clicked() sees the new state.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (m_groupIndex != 0)
      setLatchedDown(!m_down);
    if (OnClick)
      OnClick(this);
  });
}

void TSpeedButton2::setLatchedDown(bool down)
{
  // Outside a group nothing can latch, so a request to go down becomes a request to stay up.
  if (m_groupIndex == 0)
    down = false;
  if (down == m_down)
    return;
  // The down button of a group goes up only by another one going down,
  // unless the group allows all buttons up.
  if (m_down && !m_allowAllUp)
    return;
  m_down = down;
  if (down)
    ReleaseGroup();
  update();
}

void TSpeedButton2::ReleaseGroup()
{
  if (!parentWidget())
    return;
  const auto siblings = parentWidget()->findChildren<TSpeedButton2*>(Qt::FindDirectChildrenOnly);
  for (TSpeedButton2* other : siblings) {
    if (other == this || other->m_groupIndex != m_groupIndex)
      continue;
    // The siblings take over the rule of the button going down, so the whole group agrees on it.
    other->m_allowAllUp = m_allowAllUp;
    if (other->m_down) {
      // Written directly, because setLatchedDown refuses to raise a button while m_allowAllUp is
      // false.
      other->m_down = false;
      other->update();
    }
  }
}

void TSpeedButton2::setGroupIndex(int index)
{
  m_groupIndex = index;
  // Leaving the group drops the latch whatever m_allowAllUp says; a button that enters another
  // group while down raises the one that was down there.
  if (index == 0)
    m_down = false;
  else if (m_down)
    ReleaseGroup();
  update();
}

void TSpeedButton2::setAllowAllUp(bool on)
{
  m_allowAllUp = on;
  if (!parentWidget() || m_groupIndex == 0)
    return;
  const auto siblings = parentWidget()->findChildren<TSpeedButton2*>(Qt::FindDirectChildrenOnly);
  for (TSpeedButton2* other : siblings) {
    if (other->m_groupIndex == m_groupIndex)
      other->m_allowAllUp = on;
  }
}

void TSpeedButton2::setMouseDownColor(uint32_t bgr)
{
  m_mouseDownColor = bgr;
  update();
}

void TSpeedButton2::setDownBorderColor(uint32_t bgr)
{
  m_downBorderColor = bgr;
  update();
}

void TSpeedButton2::setDownFontColor(uint32_t bgr)
{
  m_downFontColor = bgr;
  update();
}

void TSpeedButton2::mousePressEvent(QMouseEvent* event)
{
  QAbstractButton::mousePressEvent(event);
  if (OnMouseDown) {
    const QPoint p = event->position().toPoint();
    OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  if (event->button() == Qt::LeftButton)
    HoverState().SetPressed(true);
}

void TSpeedButton2::mouseMoveEvent(QMouseEvent* event)
{
  FlatButton<QAbstractButton>::mouseMoveEvent(event);
  if (OnMouseMove) {
    const QPoint p = event->position().toPoint();
    OnMouseMove(this, event->modifiers(), p.x(), p.y());
  }
}

void TSpeedButton2::mouseReleaseEvent(QMouseEvent* event)
{
  // The base release emits clicked(), so OnMouseUp comes before the latch changes and before
  // OnClick.
  if (OnMouseUp) {
    const QPoint p = event->position().toPoint();
    OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  QAbstractButton::mouseReleaseEvent(event);
  HoverState().SetPressed(false);
}

void TSpeedButton2::mouseDoubleClickEvent(QMouseEvent* event)
{
  // Qt's inherited handler calls mousePressEvent, so the second press raises OnMouseDown before
  // OnDblClick.
  QAbstractButton::mouseDoubleClickEvent(event);
  if (OnDblClick)
    OnDblClick(this);
}

void TSpeedButton2::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const bool enabled = isEnabled();
  uint32_t face = m_down ? DownColor() : Color();
  // A latched button keeps DownColor() under the mouse until it is pressed; a disabled one under
  // the mouse shows Color() even when latched.
  if (Hovered()) {
    if (!enabled)
      face = Color();
    else if (Pressed())
      face = m_mouseDownColor;
    else if (!m_down)
      face = MouseEnterColor();
  }
  const uint32_t captionColor = !enabled ? DisableFontColor() : m_down ? m_downFontColor : FontColor();
  PaintFlatFace(painter, face, captionColor, Hovered() || m_down ? m_downBorderColor : BorderColor());
}

} // namespace kestrix
