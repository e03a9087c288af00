#pragma once

#include <QWidget>

#include <functional>

namespace kestrix {

// One of the eight small squares of the move handle: black with a white
// border. It only passes its mouse events on to the handle.
class TResizeGrip : public QWidget
{
  Q_OBJECT

public:
  explicit TResizeGrip(QWidget* parent = nullptr);

  // The grip's index 0-7; the handle selects its move-table row by it.
  int Tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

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

private:
  int m_tag = 0;
};

} // namespace kestrix
