/*
 * Draws a grip and hands each press, move and release to the matching callback, with the grip as
 * Sender and the position in the grip's own coordinates. Without a callback the event still counts
 * as accepted and does not go on to the parent.
 */
#include "controls/ResizeGrip.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrix {

TResizeGrip::TResizeGrip(QWidget* parent) : QWidget(parent)
{
  // paintEvent fills the whole rectangle, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TResizeGrip::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.setPen(Qt::white);
  // A one-pixel pen draws one pixel beyond the given size, so a 7 by 7 grip passes 6 by 6 to keep
  // the border inside.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TResizeGrip::mousePressEvent(QMouseEvent* event)
{
  if (OnMouseDown) {
    const QPoint p = event->position().toPoint();
    OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
  }
}

void TResizeGrip::mouseMoveEvent(QMouseEvent* event)
{
  if (OnMouseMove) {
    const QPoint p = event->position().toPoint();
    OnMouseMove(this, event->modifiers(), p.x(), p.y());
  }
}

void TResizeGrip::mouseReleaseEvent(QMouseEvent* event)
{
  if (OnMouseUp) {
    const QPoint p = event->position().toPoint();
    OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
  }
}

} // namespace kestrix
