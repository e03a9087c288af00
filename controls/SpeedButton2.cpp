#include "controls/SpeedButton2.h"

#include "controls/BgrColor.h"
#include "controls/ButtonFace.h"
#include "controls/TransparentImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrix {

TSpeedButton2::TSpeedButton2(QWidget* parent) : QAbstractButton(parent)
{
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Connected first, so every other receiver of clicked() sees the new state.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (m_groupIndex != 0)
      setDown(!m_down);
    if (OnClick)
      OnClick(this);
  });
}

void TSpeedButton2::setCaption(const QString& caption)
{
  m_caption = caption;
  setAccessibleName(caption);
  update();
}

void TSpeedButton2::setDown(bool down)
{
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
    other->m_allowAllUp = m_allowAllUp;
    if (other->m_down) {
      other->m_down = false;
      other->update();
    }
  }
}

void TSpeedButton2::setGroupIndex(int index)
{
  m_groupIndex = index;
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

void TSpeedButton2::setColor(uint32_t bgr)
{
  m_color = bgr;
  update();
}

void TSpeedButton2::setBorderColor(uint32_t bgr)
{
  m_borderColor = bgr;
  update();
}

void TSpeedButton2::setSpacing(int pixels)
{
  m_spacing = pixels;
  update();
}

void TSpeedButton2::setBitmap(const QImage& image)
{
  m_bitmap = image.copy();
  update();
}

void TSpeedButton2::setDisableBitmap(const QImage& image)
{
  m_disableBitmap = image.copy();
  update();
}

void TSpeedButton2::setDisableFontColor(uint32_t bgr)
{
  m_disableFontColor = bgr;
  update();
}

void TSpeedButton2::setMouseEnterColor(uint32_t bgr)
{
  m_mouseEnterColor = bgr;
  update();
}

void TSpeedButton2::setDownColor(uint32_t bgr)
{
  m_downColor = bgr;
  update();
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

void TSpeedButton2::setFontColor(uint32_t bgr)
{
  m_fontColor = bgr;
  update();
}

void TSpeedButton2::setLayout(TBBLayout2 layout)
{
  m_layout = layout;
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
    m_hoverState.SetPressed(true);
}

void TSpeedButton2::mouseMoveEvent(QMouseEvent* event)
{
  m_hoverState.Track(event->position().toPoint());
  QAbstractButton::mouseMoveEvent(event);
  if (OnMouseMove) {
    const QPoint p = event->position().toPoint();
    OnMouseMove(this, event->modifiers(), p.x(), p.y());
  }
}

void TSpeedButton2::mouseReleaseEvent(QMouseEvent* event)
{
  if (OnMouseUp) {
    const QPoint p = event->position().toPoint();
    OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
  }
  QAbstractButton::mouseReleaseEvent(event);
  m_hoverState.SetPressed(false);
}

void TSpeedButton2::mouseDoubleClickEvent(QMouseEvent* event)
{
  QAbstractButton::mouseDoubleClickEvent(event);
  if (OnDblClick)
    OnDblClick(this);
}

void TSpeedButton2::enterEvent(QEnterEvent* event)
{
  m_hoverState.Enter();
  QAbstractButton::enterEvent(event);
}

void TSpeedButton2::leaveEvent(QEvent* event)
{
  m_hoverState.Leave();
  QAbstractButton::leaveEvent(event);
}

void TSpeedButton2::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const bool enabled = isEnabled();
  uint32_t face = m_down ? m_downColor : m_color;
  if (m_hoverState.Hovered()) {
    if (!enabled)
      face = m_color;
    else if (m_hoverState.Pressed())
      face = m_mouseDownColor;
    else if (!m_down)
      face = m_mouseEnterColor;
  }
  painter.fillRect(rect(), BgrColor(face));
  painter.setFont(font());

  const uint32_t captionColor = !enabled ? m_disableFontColor : m_down ? m_downFontColor : m_fontColor;
  const QImage& image = !enabled && HasImage(m_disableBitmap) ? m_disableBitmap : m_bitmap;
  PaintButtonContents(painter, rect(), m_caption, BgrColor(captionColor), image, m_layout, m_spacing);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(BgrColor(m_hoverState.Hovered() || m_down ? m_downBorderColor : m_borderColor));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kestrix
