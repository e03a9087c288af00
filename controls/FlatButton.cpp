/*
 * Holds the look of a flat button and paints it: a setter stores its value and asks for a repaint
 * through Changed(), while mouse events feed the hover state, which repaints and raises the enter
 * and leave events. PaintFlatFace does not derive colours from the state; the deriving button
 * passes them in. It paints fill, contents and outline in that order, so the border stays on top.
 */
#include "controls/FlatButton.h"

#include "controls/BgrColor.h"
#include "controls/ButtonFace.h"
#include "controls/TransparentImage.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kestrix {

template <class Base>
FlatButton<Base>::FlatButton(QWidget* parent, uint32_t borderColor, uint32_t downColor)
    : Base(parent)
    , m_color(colors::White)
    , m_borderColor(borderColor)
    , m_disableFontColor(colors::Gray)
    , m_downColor(downColor)
    , m_fontColor(colors::Black)
{
  // The whole face is painted, so nothing behind it needs painting first.
  this->setAttribute(Qt::WA_OpaquePaintEvent);
}

template <class Base>
void FlatButton<Base>::Changed()
{
  this->update();
}

template <class Base>
void FlatButton<Base>::setColor(uint32_t bgr)
{
  m_color = bgr;
  Changed();
}

template <class Base>
void FlatButton<Base>::setBorderColor(uint32_t bgr)
{
  m_borderColor = bgr;
  Changed();
}

template <class Base>
void FlatButton<Base>::setSpacing(int pixels)
{
  m_spacing = pixels;
  Changed();
}

template <class Base>
void FlatButton<Base>::setBitmap(const QImage& image)
{
  // copy() gives the button pixels of its own, so an image wrapped around an outside buffer does
  // not tie the button to that buffer.
  m_bitmap = image.copy();
  Changed();
}

template <class Base>
void FlatButton<Base>::setDisableBitmap(const QImage& image)
{
  m_disableBitmap = image.copy();
  Changed();
}

template <class Base>
void FlatButton<Base>::setDisableFontColor(uint32_t bgr)
{
  m_disableFontColor = bgr;
  Changed();
}

template <class Base>
void FlatButton<Base>::setMouseEnterColor(uint32_t bgr)
{
  m_mouseEnterColor = bgr;
  Changed();
}

template <class Base>
void FlatButton<Base>::setDownColor(uint32_t bgr)
{
  m_downColor = bgr;
  Changed();
}

template <class Base>
void FlatButton<Base>::setFontColor(uint32_t bgr)
{
  m_fontColor = bgr;
  Changed();
}

template <class Base>
void FlatButton<Base>::setImageLayout(TBBLayout2 layout)
{
  m_imageLayout = layout;
  Changed();
}

template <class Base>
void FlatButton<Base>::setCaption(const QString& caption)
{
  m_caption = caption;
  this->setAccessibleName(caption);
  Changed();
}

template <class Base>
void FlatButton<Base>::PaintFlatFace(QPainter& painter, uint32_t face, uint32_t captionColor, uint32_t border)
{
  const QRect area = this->rect();
  painter.fillRect(area, BgrColor(face));
  painter.setFont(this->font());
  const QImage& image = !this->isEnabled() && HasImage(m_disableBitmap) ? m_disableBitmap : m_bitmap;
  PaintButtonContents(painter, area, m_caption, BgrColor(captionColor), image, m_imageLayout, m_spacing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(BgrColor(border));
  // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so a 100 by 30
  // face is outlined as 99 by 29 to keep the right and bottom edges visible.
  painter.drawRect(area.adjusted(0, 0, -1, -1));
}

template <class Base>
void FlatButton<Base>::mouseMoveEvent(QMouseEvent* event)
{
  m_hoverState.Track(event->position().toPoint());
  Base::mouseMoveEvent(event);
}

template <class Base>
void FlatButton<Base>::enterEvent(QEnterEvent* event)
{
  m_hoverState.Enter();
  Base::enterEvent(event);
}

template <class Base>
void FlatButton<Base>::leaveEvent(QEvent* event)
{
  m_hoverState.Leave();
  Base::leaveEvent(event);
}

// The member definitions are not in the header, so a Base needs an instantiation here and a
// matching extern line there; without it the button class would not link.
template class FlatButton<QPushButton>;
template class FlatButton<QAbstractButton>;

} // namespace kestrix
