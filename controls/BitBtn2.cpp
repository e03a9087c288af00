#include "controls/BitBtn2.h"

#include "controls/BgrColor.h"
#include "controls/ButtonFace.h"
#include "controls/TransparentImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrix {

TBitBtn2::TBitBtn2(QWidget* parent) : QPushButton(parent)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick)
      OnClick(this);
  });
}

void TBitBtn2::setColor(uint32_t bgr)
{
  m_color = bgr;
  update();
}

void TBitBtn2::setBorderColor(uint32_t bgr)
{
  m_borderColor = bgr;
  update();
}

void TBitBtn2::setSpacing(int pixels)
{
  m_spacing = pixels;
  update();
}

void TBitBtn2::setBitmap(const QImage& image)
{
  m_bitmap = image.copy();
  update();
}

void TBitBtn2::setDisableBitmap(const QImage& image)
{
  m_disableBitmap = image.copy();
  update();
}

void TBitBtn2::setDisableFontColor(uint32_t bgr)
{
  m_disableFontColor = bgr;
  update();
}

void TBitBtn2::setLayout(TBBLayout2 layout)
{
  m_layout = layout;
  update();
}

void TBitBtn2::setMouseEnterColor(uint32_t bgr)
{
  m_mouseEnterColor = bgr;
  update();
}

void TBitBtn2::setDownColor(uint32_t bgr)
{
  m_downColor = bgr;
  update();
}

void TBitBtn2::setFontColor(uint32_t bgr)
{
  m_fontColor = bgr;
  update();
}

void TBitBtn2::setEnabled(bool on)
{
  if (QWidget::isEnabled() != on)
    QWidget::setEnabled(on);
  m_enabled = on;
  if (OnUpdateEnable)
    OnUpdateEnable(this, on);
  update();
}

void TBitBtn2::setCaption(const QString& caption)
{
  m_caption = caption;
  setAccessibleName(caption);
  update();
}

void TBitBtn2::mousePressEvent(QMouseEvent* event)
{
  if (OnMouseDown) {
    const QPoint p = event->position().toPoint();
    OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  if (event->button() == Qt::LeftButton)
    m_hoverState.SetPressed(true);
  QPushButton::mousePressEvent(event);
}

void TBitBtn2::mouseMoveEvent(QMouseEvent* event)
{
  m_hoverState.Track(event->position().toPoint());
  QPushButton::mouseMoveEvent(event);
}

void TBitBtn2::mouseReleaseEvent(QMouseEvent* event)
{
  if (OnMouseUp) {
    const QPoint p = event->position().toPoint();
    OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  m_hoverState.SetPressed(false);
  QPushButton::mouseReleaseEvent(event);
}

void TBitBtn2::enterEvent(QEnterEvent* event)
{
  m_hoverState.Enter();
  QPushButton::enterEvent(event);
}

void TBitBtn2::leaveEvent(QEvent* event)
{
  m_hoverState.Leave();
  QPushButton::leaveEvent(event);
}

void TBitBtn2::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const uint32_t face = m_hoverState.Hovered() ? (m_hoverState.Pressed() ? m_downColor : m_mouseEnterColor) : m_color;
  painter.fillRect(rect(), BgrColor(face));
  painter.setFont(font());

  const QImage& image = !m_enabled && HasImage(m_disableBitmap) ? m_disableBitmap : m_bitmap;
  PaintButtonContents(painter, rect(), m_caption, BgrColor(m_enabled ? m_fontColor : m_disableFontColor), image,
                      m_layout, m_spacing);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(BgrColor(m_borderColor));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  if (hasFocus()) {
    // One pixel on, one off, from (2, 2) to (right - 3, bottom - 3).
    const int right = width() - 3;
    const int bottom = height() - 3;
    for (int x = 2; x <= right; ++x) {
      for (int y : {2, bottom}) {
        if ((x + y) % 2 == 0)
          painter.drawPoint(x, y);
      }
    }
    for (int y = 3; y < bottom; ++y) {
      for (int x : {2, right}) {
        if ((x + y) % 2 == 0)
          painter.drawPoint(x, y);
      }
    }
  }
}

} // namespace kestrix
