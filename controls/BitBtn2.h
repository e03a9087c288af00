#pragma once

#include "controls/ButtonHover.h"
#include "controls/ControlTypes.h"

#include <QImage>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <functional>

namespace kestrix {

// The flat push button of the tool bar and the dialogs: a painted face with a
// one-pixel border that changes colour under the mouse and while pressed, an
// optional image beside or above the caption, and a dotted focus mark.
class TBitBtn2 : public QPushButton
{
  Q_OBJECT

public:
  explicit TBitBtn2(QWidget* parent = nullptr);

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
  TBBLayout2 Layout() const { return m_layout; }
  void setLayout(TBBLayout2 layout);
  uint32_t MouseEnterColor() const { return m_mouseEnterColor; }
  void setMouseEnterColor(uint32_t bgr);
  uint32_t DownColor() const { return m_downColor; }
  void setDownColor(uint32_t bgr);
  uint32_t FontColor() const { return m_fontColor; }
  void setFontColor(uint32_t bgr);

  // Kept in a flag of its own; setting it always raises OnUpdateEnable, also
  // when the value does not change.
  bool Enabled() const { return m_enabled; }
  void setEnabled(bool on);
  QString Caption() const { return m_caption; }
  void setCaption(const QString& caption);

  bool Hovered() const { return m_hoverState.Hovered(); }
  bool Pressed() const { return m_hoverState.Pressed(); }

  std::function<void(QObject* Sender, bool isEnable)> OnUpdateEnable;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseDown;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseUp;
  std::function<void(QObject* Sender)> OnMouseEnter;
  std::function<void(QObject* Sender)> OnMouseLeave;
  // Raised with the clicked() signal.
  std::function<void(QObject* Sender)> OnClick;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  uint32_t m_color = colors::White;
  uint32_t m_borderColor = colors::Gray;
  int m_spacing = 4;
  QImage m_bitmap;
  QImage m_disableBitmap;
  uint32_t m_disableFontColor = colors::Gray;
  TBBLayout2 m_layout = bb2Left;
  uint32_t m_mouseEnterColor = 0xF7E7C6;
  uint32_t m_downColor = clBtnFace;
  uint32_t m_fontColor = colors::Black;
  bool m_enabled = true;
  QString m_caption;
  ButtonHover m_hoverState{this, OnMouseEnter, OnMouseLeave};
};

} // namespace kestrix
