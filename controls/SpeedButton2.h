#pragma once

#include "controls/FlatButton.h"

#include <QAbstractButton>

#include <cstdint>
#include <functional>

namespace kestrix {

// The flat speed button of the document-kind switch: never takes the focus,
// and within a group (same parent, same GroupIndex other than 0) exactly one
// button stays down unless AllowAllUp lets the last one go up too.
class TSpeedButton2 : public FlatButton<QAbstractButton>
{
  Q_OBJECT

public:
  explicit TSpeedButton2(QWidget* parent = nullptr);

  // Down is the button's latched state, not the momentary press (Pressed)
  // that QAbstractButton::setDown shows.
  bool Down() const { return m_down; }
  void setLatchedDown(bool down);
  int GroupIndex() const { return m_groupIndex; }
  void setGroupIndex(int index);
  bool AllowAllUp() const { return m_allowAllUp; }
  void setAllowAllUp(bool on);

  uint32_t MouseDownColor() const { return m_mouseDownColor; }
  void setMouseDownColor(uint32_t bgr);
  uint32_t DownBorderColor() const { return m_downBorderColor; }
  void setDownBorderColor(uint32_t bgr);
  uint32_t DownFontColor() const { return m_downFontColor; }
  void setDownFontColor(uint32_t bgr);

  // Raised after the group state has changed, with the clicked() signal.
  std::function<void(QObject* Sender)> OnClick;
  std::function<void(QObject* Sender)> OnDblClick;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseDown;
  std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseUp;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void ReleaseGroup();

  bool m_down = false;
  int m_groupIndex = 0;
  bool m_allowAllUp = false;
  uint32_t m_mouseDownColor = colors::Gray;
  uint32_t m_downBorderColor = colors::Black;
  uint32_t m_downFontColor = clBlue;
};

} // namespace kestrix
