#pragma once

#include "controls/ButtonHover.h"
#include "controls/ControlTypes.h"

#include <QAbstractButton>
#include <QImage>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <functional>

class QEnterEvent;
class QEvent;
class QMouseEvent;
class QPainter;

namespace kestrix {

// What the two flat buttons share, on top of their Qt button class: the
// colours of the face, border and caption, the image and its placement beside
// or above the caption, and the mouse-over and pressed state with its enter
// and leave events. Each button decides which colours its states show and
// paints with PaintFlatFace.
template <class Base>
class FlatButton : public Base
{
public:
  uint32_t Color() const { return m_color; }
  void setColor(uint32_t bgr);
  uint32_t BorderColor() const { return m_borderColor; }
  void setBorderColor(uint32_t bgr);
  int Spacing() const { return m_spacing; }
  void setSpacing(int pixels);
  QImage Bitmap() const { return m_bitmap; }
  void setBitmap(const QImage& image);
  QImage DisableBitmap() const { return m_disableBitmap; }
  void setDisableBitmap(const QImage& image);
  uint32_t DisableFontColor() const { return m_disableFontColor; }
  void setDisableFontColor(uint32_t bgr);
  uint32_t MouseEnterColor() const { return m_mouseEnterColor; }
  void setMouseEnterColor(uint32_t bgr);
  uint32_t DownColor() const { return m_downColor; }
  void setDownColor(uint32_t bgr);
  uint32_t FontColor() const { return m_fontColor; }
  void setFontColor(uint32_t bgr);
  // bb2Top stacks the image above the caption; bb2Left puts it beside.
  TBBLayout2 ImageLayout() const { return m_imageLayout; }
  void setImageLayout(TBBLayout2 layout);
  // Kept apart from the button's text, which stays empty.
  QString Caption() const { return m_caption; }
  void setCaption(const QString& caption);

  bool Hovered() const { return m_hoverState.Hovered(); }
  bool Pressed() const { return m_hoverState.Pressed(); }

  std::function<void(QObject* Sender)> OnMouseEnter;
  std::function<void(QObject* Sender)> OnMouseLeave;

protected:
  FlatButton(QWidget* parent, uint32_t borderColor, uint32_t downColor);

  ButtonHover& HoverState() { return m_hoverState; }
  // Fills the face, draws the image (the disabled one while disabled, when
  // there is one) and the caption, and outlines the face in one pixel.
  void PaintFlatFace(QPainter& painter, uint32_t face, uint32_t captionColor, uint32_t border);

  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void Changed();

  uint32_t m_color;
  uint32_t m_borderColor;
  int m_spacing = 4;
  QImage m_bitmap;
  QImage m_disableBitmap;
  uint32_t m_disableFontColor;
  uint32_t m_mouseEnterColor = 0xF7E7C6;
  uint32_t m_downColor;
  uint32_t m_fontColor;
  TBBLayout2 m_imageLayout = bb2Left;
  QString m_caption;
  ButtonHover m_hoverState{this, OnMouseEnter, OnMouseLeave};
};

extern template class FlatButton<QPushButton>;
extern template class FlatButton<QAbstractButton>;

} // namespace kestrix
