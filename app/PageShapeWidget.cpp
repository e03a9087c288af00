/*
 * Fills its area with grey or strokes only its border, as fixed at construction, and lets mouse
 * events through to the widgets beneath.
 */
#include "app/PageShapeWidget.h"

#include "controls/BgrColor.h"
#include "core/Colors.h"
#include "core/PageLayout.h"

#include <QPainter>

namespace kestrix {

PageShapeWidget::PageShapeWidget(const QString& name, bool outline, QWidget* parent)
    : QWidget(parent), m_outline(outline)
{
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageShapeWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QColor grey = BgrColor(colors::Gray);
  if (m_outline) {
    painter.setPen(QPen(grey, 0));
    // The outline covers one pixel more than the given width and height, so a 100 by 20 widget
    // passes 99 by 19; otherwise its right and bottom edges would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  } else {
    painter.fillRect(rect(), grey);
  }
}

} // namespace kestrix
