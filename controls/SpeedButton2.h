#pragma once

#include "controls/ButtonHover.h"
#include "controls/ControlTypes.h"

#include <QAbstractButton>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace kestrix {

// The flat speed button of the document-kind switch: never takes the focus,
// and within a group (same parent, same GroupIndex other than 0) exactly one
// button stays down unless AllowAllUp lets the last one go up too.
class TSpeedButton2 : public QAbstractButton
{
  Q_OBJECT

public:
  explicit TSpeedButton2(QWidget* parent = nullptr);

  QString Caption() const { return m_caption; }
  void setCaption(const QString& caption);
  // Down is the button's latched state, not the momentary press (Pressed).
  bool Down() const { return m_down; }
  void setDown(bool down);
  int GroupIndex() const { return m_groupIndex; }
  void setGroupIndex(int index);
  bool AllowAllUp() const { return m_allowAllUp; }
  void setAllowAllUp(bool on);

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
  uint32_t MouseDownColor() const { return m_mouseDownColor; }
  void setMouseDownColor(uint32_t bgr);
  uint32_t DownBorderColor() const { return m_downBorderColor; }
  void setDownBorderColor(uint32_t bgr);
  uint32_t DownFontColor() const { return m_downFontColor; }
  void setDownFontColor(uint32_t bgr);
  uint32_t FontColor() const { return m_fontColor; }
  void setFontColor(uint32_t bgr);
  // bb2Top stacks the image above the caption; bb2Left puts it beside.
  TBBLayout2 Layout() const { return m_layout; }
  void setLayout(TBBLayout2 layout);

  bool Hovered() const { return m_hoverState.Hovered(); }
  bool Pressed() const { return m_hoverState.Pressed(); }

  // Raised after the group state has changed, with the clicked() signal.
  std::function<void(QObject* Sender)> OnClick;
  std::function<void(QObject* Sender)> OnDblClick;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseDown;
  std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseUp;
  std::function<void(QObject* Sender)> OnMouseEnter;
  std::function<void(QObject* Sender)> OnMouseLeave;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void ReleaseGroup();

  QString m_caption;
  bool m_down = false;
  int m_groupIndex = 0;
  bool m_allowAllUp = false;
  uint32_t m_color = colors::White;
  uint32_t m_borderColor = colors::Silver;
  int m_spacing = 4;
  QImage m_bitmap;
  QImage m_disableBitmap;
  uint32_t m_disableFontColor = colors::Gray;
  uint32_t m_mouseEnterColor = 0xF7E7C6;
  uint32_t m_downColor = colors::Gray;
  uint32_t m_mouseDownColor = colors::Gray;
  uint32_t m_downBorderColor = colors::Black;
  uint32_t m_downFontColor = clBlue;
  uint32_t m_fontColor = colors::Black;
  TBBLayout2 m_layout = bb2Left;
  ButtonHover m_hoverState{this, OnMouseEnter, OnMouseLeave};
};

} // namespace kestrix
