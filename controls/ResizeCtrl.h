#pragma once

#include "controls/ResizeGrip.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>

namespace kestrix {

// A handle around another control (its Control, the target) that lets the
// user drag the target, or one of its edges or corners through the eight
// grips, with the live target following the mouse. The handle lies under the
// target on the same parent and reaches 7 pixels beyond it; while attached the
// target takes no mouse input (TargetEnabled() is false), so the mouse falls
// through to the handle.
class nsResizeCtrl : public QWidget
{
  Q_OBJECT

public:
  static constexpr int kMargin = 7;
  static constexpr int kGripSize = 7;
  static constexpr int kGripInset = 7;
  static constexpr int kFrameTag = 8;
  // How close to the parent's edges the target may be dragged.
  static constexpr int kEdgeLimit = 4;

  // Multipliers of (dx, dy) for the left, top, width and height of the target.
  struct MoveRow {
    int Left;
    int Top;
    int Width;
    int Height;
  };

  // The handle and its grips start hidden on owner and move onto the
  // target's parent when a target is attached.
  explicit nsResizeCtrl(QWidget* owner);
  ~nsResizeCtrl() override;

  QWidget* Control() const { return m_control; }
  // Attaches to a control (shows the handle) or, with nullptr, detaches.
  void setControl(QWidget* control);
  // Every grip then moves the target without resizing it.
  void SetMoveOnly();
  // Ends editing: grips and handle hidden, target enabled again but still attached.
  void HideHandle();

  // Moves the target's tracked bounds, within the parent's edges, and the
  // handle with them; sets the target's bounds when toTarget is true.
  void ApplyMove(int dLeft, int dTop, int dWidth, int dHeight, bool toTarget);

  // Whether the target takes mouse input again; false while the handle shows.
  bool TargetEnabled() const;

  int Tag() const { return kFrameTag; }
  TResizeGrip* Grip(int index) const { return m_grips.at(size_t(index)); }
  MoveRow MoveTableRow(int tag) const { return m_moveTable.at(size_t(tag)); }
  // The target's bounds as the handle last set them.
  QRect TrackedBounds() const { return QRect(m_left, m_top, m_width, m_height); }
  bool Dragging() const { return m_dragging; }

  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseDown;
  // Sender is the grip or frame under the mouse.
  std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
      OnMouseUp;
  std::function<void(QObject* Sender)> OnHide;
  // Sender is the grip or frame that was released.
  std::function<void(QObject* Sender)> OnEndEditing;
  // Raised for every step of a drag; a handler that sets IsUserMove moves the
  // target itself (ApplyMove is then not run).
  std::function<void(QObject* Sender, bool& IsUserMove, int dx, int dy, int dw, int dh, bool CtrlMove)>
      OnResizeCtrlMove;

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void PlaceGrips();
  void SetGripsVisible(bool visible);
  void EnableTarget(QWidget* target, bool enabled);
  void MovePlacement(QWidget* parent);
  void SetHandleBounds();
  void MouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void MouseMove(QWidget* sender, Qt::KeyboardModifiers shift, int x, int y);
  void MouseUp(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void TrackMouse(QWidget* sender, int x, int y);
  int TagOf(QWidget* sender) const;

  QPointer<QWidget> m_control;
  std::array<TResizeGrip*, 8> m_grips{};
  std::array<QPointer<TResizeGrip>, 8> m_gripGuards;
  std::array<MoveRow, 9> m_moveTable;
  bool m_dragging = false;
  bool m_busy = false;
  bool m_placing = false;
  QPoint m_press;
  int m_left = 0;
  int m_top = 0;
  int m_width = 0;
  int m_height = 0;
};

} // namespace kestrix
