/*
 * Mouse events go to the owner's handlers first, then change the pressed state, then reach
 * QPushButton, whose clicked signal raises OnClick. Painting turns the hover and pressed state
 * into one face colour and adds the focus dots on top.
 */
#include "controls/BitBtn2.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrix {

TBitBtn2::TBitBtn2(QWidget* parent) : FlatButton<QPushButton>(parent, colors::Gray, clBtnFace)
{
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick)
      OnClick(this);
  });
}

void TBitBtn2::setEnabledAndNotify(bool on)
{
  if (isEnabled() != on)
    setEnabled(on);
  m_enabled = on;
  if (OnUpdateEnable)
    OnUpdateEnable(this, on);
  update();
}

void TBitBtn2::mousePressEvent(QMouseEvent* event)
{
  if (OnMouseDown) {
    const QPoint p = event->position().toPoint();
    OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  if (event->button() == Qt::LeftButton)
    HoverState().SetPressed(true);
  QPushButton::mousePressEvent(event);
}

void TBitBtn2::mouseReleaseEvent(QMouseEvent* event)
{
  if (OnMouseUp) {
    const QPoint p = event->position().toPoint();
    OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  // Cleared before the base call, which emits clicked, so OnClick runs with the pressed state
  // already gone.
  HoverState().SetPressed(false);
  QPushButton::mouseReleaseEvent(event);
}

void TBitBtn2::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  // Pressed counts only together with hover; without hover the face keeps Color().
  const uint32_t face = Hovered() ? (Pressed() ? DownColor() : MouseEnterColor()) : Color();
  PaintFlatFace(painter, face, isEnabled() ? FontColor() : DisableFontColor(), BorderColor());

  if (hasFocus()) {
    // One pixel on, one off, from (2, 2) to (right - 3, bottom - 3).
    const int right = width() - 3;
    const int bottom = height() - 3;
    for (int x = 2; x <= right; ++x) {
      for (int y : {2, bottom}) {
        // An even sum gets a dot: (2, 2) is drawn, (3, 2) is not.
        if ((x + y) % 2 == 0)
          painter.drawPoint(x, y);
      }
    }
    // Starts at 3 and stops before bottom because the loop above covers the corners.
    for (int y = 3; y < bottom; ++y) {
      for (int x : {2, right}) {
        if ((x + y) % 2 == 0)
          painter.drawPoint(x, y);
      }
    }
  }
}

} // namespace kestrix
