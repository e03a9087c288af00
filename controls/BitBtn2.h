#pragma once

#include "controls/FlatButton.h"

#include <QPushButton>

#include <cstdint>
#include <functional>

namespace kestrix {

// The flat push button of the tool bar and the dialogs: a painted face with a
// one-pixel border that changes colour under the mouse and while pressed, an
// optional image beside or above the caption, and a dotted focus mark.
class TBitBtn2 : public FlatButton<QPushButton>
{
  Q_OBJECT

public:
  explicit TBitBtn2(QWidget* parent = nullptr);

  // Kept in a flag of its own; setting it enables or disables the button and
  // always raises OnUpdateEnable, also when the value does not change. Named
  // apart from QWidget::setEnabled, which raises nothing. The face shows the
  // widget's enabled state, however it was set.
  bool Enabled() const { return m_enabled; }
  void setEnabledAndNotify(bool on);

  std::function<void(QObject* Sender, bool isEnable)> OnUpdateEnable;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseDown;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseUp;
  // Raised with the clicked() signal.
  std::function<void(QObject* Sender)> OnClick;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool m_enabled = true;
};

} // namespace kestrix
