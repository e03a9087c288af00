/*
 * Lets the user move and resize a target widget with the mouse, through a frame stacked under it
 * and eight grips around it. setControl attaches a target and copies its bounds into m_left,
 * m_top, m_width and m_height, from which the frame and grips are placed. Mouse events of the
 * frame and the grips meet in MouseDown, MouseMove and MouseUp; TrackMouse turns the pointer's
 * offset into changes by the move table, and ApplyMove limits them and sets the target's geometry.
 * m_busy keeps a handler from starting a second move inside the first.
 */
#include "controls/ResizeCtrl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace kestrix {

namespace {

// A grip's place in half steps across the frame: 0 is the left or top, 1 the middle, 2 the right
// or bottom.
struct GripPlace {
  int cx;
  int cy;
  Qt::CursorShape cursor;
};

// The index becomes the grip's tag, which picks its row in the move table, so both tables must
// keep the same order.
constexpr std::array<GripPlace, 8> kGripPlaces{{
    {0, 0, Qt::SizeFDiagCursor},  // top left
    {1, 0, Qt::SizeVerCursor},    // top middle
    {2, 0, Qt::SizeBDiagCursor},  // top right
    {2, 1, Qt::SizeHorCursor},    // middle right
    {2, 2, Qt::SizeFDiagCursor},  // bottom right
    {1, 2, Qt::SizeVerCursor},    // bottom middle
    {0, 2, Qt::SizeBDiagCursor},  // bottom left
    {0, 1, Qt::SizeHorCursor},    // middle left
}};

// Factors for the pointer's offset in left, top, width and height. Dragging the top left grip by
// (10, 5) adds 10 and 5 to the position and takes 10 and 5 off the size, so the bottom right
// corner stays put.
constexpr std::array<nsResizeCtrl::MoveRow, 9> kDefaultMoveTable{{
    {1, 1, -1, -1},
    {0, 1, 0, -1},
    {0, 1, 1, -1},
    {0, 0, 1, 0},
    {0, 0, 1, 1},
    {0, 0, 0, 1},
    {1, 0, -1, 1},
    {1, 0, -1, 0},
    {1, 1, 0, 0},  // the frame itself
}};

} // namespace

nsResizeCtrl::nsResizeCtrl(QWidget* owner) : QWidget(owner), m_moveTable(kDefaultMoveTable)
{
  hide();
  setCursor(Qt::SizeAllCursor);
  setGeometry(0, 0, 0, 0);
  for (size_t i = 0; i < m_grips.size(); ++i) {
    auto* grip = new TResizeGrip(owner);
    grip->hide();
    grip->setGeometry(0, 0, kGripSize, kGripSize);
    grip->setCursor(kGripPlaces[i].cursor);
    grip->setTag(int(i));
    grip->OnMouseDown = [this, grip](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
      MouseDown(grip, b, s, x, y);
    };
    grip->OnMouseMove = [this, grip](QObject*, Qt::KeyboardModifiers s, int x, int y) { MouseMove(grip, s, x, y); };
    grip->OnMouseUp = [this, grip](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
      MouseUp(grip, b, s, x, y);
    };
    m_grips[i] = grip;
    m_gripGuards[i] = grip;
  }
}

nsResizeCtrl::~nsResizeCtrl()
{
  if (OnHide)
    OnHide(this);
  hide();
  EnableTarget(m_control, true);
  // The grips belong to the owner; they go with the handle unless the owner
  // is already taking them down.
  for (auto& grip : m_gripGuards)
    delete grip.data();
}

void nsResizeCtrl::EnableTarget(QWidget* target, bool enabled)
{
  if (!target)
    return;
  // The target stops taking the mouse, so presses on it reach the handle
  // underneath. It is not disabled as a widget: that would grey the logo
  // out while the user moves it.
  target->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool nsResizeCtrl::TargetEnabled() const
{
  return m_control && !m_control->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void nsResizeCtrl::MovePlacement(QWidget* parent)
{
  // setParent delivers ParentChange before it returns. Without the flag, event() would take this
  // for a parent given from outside and detach the target being attached.
  m_placing = true;
  if (parentWidget() != parent)
    setParent(parent);
  for (TResizeGrip* grip : m_grips) {
    if (grip->parentWidget() != parent)
      grip->setParent(parent);
  }
  m_placing = false;
}

void nsResizeCtrl::setControl(QWidget* control)
{
  // Null detaches: the old target takes the mouse again and the handle hides, without a call to
  // OnHide.
  if (!control) {
    EnableTarget(m_control, true);
    m_control = nullptr;
    hide();
    SetGripsVisible(false);
    return;
  }

  // A visible handle taken over by another target gives the old one back its
  // input first, so no control is left disabled behind.
  if (m_control && m_control != control && !isHidden())
    EnableTarget(m_control, true);
  // Has to be read before m_control changes. A repeated call for the target already shown ends
  // once bounds and grips are updated.
  const bool wasShown = !isHidden() && m_control == control;

  m_control = control;
  MovePlacement(control->parentWidget());
  const QRect bounds = control->geometry();
  m_left = bounds.x();
  m_top = bounds.y();
  m_width = bounds.width();
  m_height = bounds.height();
  SetHandleBounds();

  EnableTarget(control, false);
  PlaceGrips();
  if (wasShown)
    return;
  SetGripsVisible(true);
  // stackUnder needs both widgets to share a parent, which MovePlacement has seen to.
  stackUnder(control);
  show();
}

void nsResizeCtrl::SetMoveOnly()
{
  for (auto& row : m_moveTable)
    row = {1, 1, 0, 0};
  for (TResizeGrip* grip : m_grips)
    grip->setCursor(Qt::SizeAllCursor);
}

// Keeps m_control, so a later setControl with the same target shows the handle again. The target
// has its mouse input back before OnHide runs.
void nsResizeCtrl::HideHandle()
{
  if (isHidden())
    return;
  EnableTarget(m_control, true);
  if (OnHide)
    OnHide(this);
  SetGripsVisible(false);
  hide();
}

void nsResizeCtrl::SetGripsVisible(bool visible)
{
  for (TResizeGrip* grip : m_grips) {
    grip->setVisible(visible);
    if (visible)
      grip->raise();
  }
}

void nsResizeCtrl::SetHandleBounds()
{
  setGeometry(m_left - kMargin, m_top - kMargin, m_width + 2 * kMargin, m_height + 2 * kMargin);
}

void nsResizeCtrl::PlaceGrips()
{
  const int handleLeft = m_left - kMargin;
  const int handleTop = m_top - kMargin;
  const int handleWidth = m_width + 2 * kMargin;
  const int handleHeight = m_height + 2 * kMargin;
  for (size_t i = 0; i < m_grips.size(); ++i) {
    // With cx 0 the grip reaches kGripInset pixels into the frame; with cx 2 the sum comes to
    // handleLeft + handleWidth - kGripInset - 1, the opposite side. Halving after the
    // multiplication keeps cx 2 exact.
    const int left = handleLeft + kGripInset - kGripSize +
                     ((handleWidth + kGripSize - 2 * kGripInset - 1) * kGripPlaces[i].cx) / 2;
    const int top = handleTop + kGripInset - kGripSize +
                    ((handleHeight + kGripSize - 2 * kGripInset - 1) * kGripPlaces[i].cy) / 2;
    m_grips[i]->setGeometry(left, top, kGripSize, kGripSize);
    m_grips[i]->update();
  }
}

void nsResizeCtrl::ApplyMove(int dLeft, int dTop, int dWidth, int dHeight, bool toTarget)
{
  QWidget* parent = m_control ? m_control->parentWidget() : parentWidget();
  if (!parent)
    return;
  const int cw = parent->width();
  const int ch = parent->height();
  const QRect bounds = m_control ? m_control->geometry() : TrackedBounds();
  const int l = bounds.x();
  const int t = bounds.y();
  const int w = bounds.width();
  const int h = bounds.height();

  // The target may leave the parent on any side but always keeps 4 pixels of
  // itself inside, so the user can still reach it.
  if (dLeft > 0 && l + dLeft > cw - kEdgeLimit)
    dLeft = cw - l >= kEdgeLimit ? cw - l - kEdgeLimit : 0;
  // With the limit at 4, a target at 10 and 50 wide that is asked to move by -70 gets 4 - 10 - 50
  // = -56 and ends at -46, with 4 pixels still inside. One already further out gets 0.
  if (dLeft < 0 && l + dLeft < kEdgeLimit - w)
    dLeft = l + w >= kEdgeLimit ? kEdgeLimit - l - w : 0;
  if (dTop > 0 && t + dTop > ch - kEdgeLimit)
    dTop = ch - t >= kEdgeLimit ? ch - t - kEdgeLimit : 0;
  if (dTop < 0 && t + dTop < kEdgeLimit - h)
    dTop = t + h >= kEdgeLimit ? kEdgeLimit - t - h : 0;

  m_left += dLeft;
  m_top += dTop;
  m_width += dWidth;
  m_height += dHeight;
  SetHandleBounds();
  PlaceGrips();
  if (toTarget && m_control)
    m_control->setGeometry(m_left, m_top, m_width, m_height);
}

int nsResizeCtrl::TagOf(QWidget* sender) const
{
  if (auto* grip = qobject_cast<TResizeGrip*>(sender))
    return grip->Tag();
  return kFrameTag;
}

void nsResizeCtrl::TrackMouse(QWidget* sender, int x, int y)
{
  // Positions are relative to the sender, which moves along with the target, so m_press stays as
  // it was. Pressed at 3 and now at 13, the frame shifts by 10 and the same pointer reads 3 again.
  const int dx = x - m_press.x();
  const int dy = y - m_press.y();
  const MoveRow& row = m_moveTable.at(size_t(TagOf(sender)));
  const int dLeft = dx * row.Left;
  const int dTop = dy * row.Top;
  const int dWidth = dx * row.Width;
  const int dHeight = dy * row.Height;
  if (OnResizeCtrlMove) {
    // A handler that sets this has dealt with the move itself, and ApplyMove is skipped. The
    // changes it is given are not yet limited to the parent's edges.
    bool isUserMove = false;
    OnResizeCtrlMove(this, isUserMove, dLeft, dTop, dWidth, dHeight, true);
    if (isUserMove)
      return;
  }
  ApplyMove(dLeft, dTop, dWidth, dHeight, true);
}

void nsResizeCtrl::MouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
  if (OnMouseDown)
    OnMouseDown(this, button, shift, x, y);
  if (m_busy)
    return;
  const QScopedValueRollback<bool> busy(m_busy, true);
  if (button == Qt::LeftButton) {
    m_dragging = true;
    m_press = QPoint(x, y);
    if (sender == this)
      SetGripsVisible(false);
    // The offset is zero here, so a move handler hears of the drag's start as a move by nothing.
    TrackMouse(sender, x, y);
  }
}

void nsResizeCtrl::MouseMove(QWidget* sender, Qt::KeyboardModifiers shift, int x, int y)
{
  if (OnMouseMove)
    OnMouseMove(sender, shift, x, y);
  if (!m_dragging || m_busy)
    return;
  const QScopedValueRollback<bool> busy(m_busy, true);
  TrackMouse(sender, x, y);
}

void nsResizeCtrl::MouseUp(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
  if (m_busy || !m_dragging)
    return;
  m_busy = true;
  try {
    TrackMouse(sender, x, y);
  } catch (...) {
    // A failing move handler still ends the drag, so the handle is not left
    // following the mouse.
    m_busy = false;
    m_dragging = false;
    if (OnEndEditing)
      OnEndEditing(sender);
    throw;
  }
  PlaceGrips();
  SetGripsVisible(true);
  // Both flags are cleared before the callbacks, so these find the drag finished and may move the
  // handle again.
  m_dragging = false;
  m_busy = false;
  if (OnEndEditing)
    OnEndEditing(sender);
  if (OnMouseUp)
    OnMouseUp(this, button, shift, x, y);
}

bool nsResizeCtrl::event(QEvent* event)
{
  // A parent given from outside ends the attachment; our own placement on the
  // target's parent does not.
  if (event->type() == QEvent::ParentChange && !m_placing && parentWidget() && m_control)
    setControl(nullptr);
  return QWidget::event(event);
}

void nsResizeCtrl::mousePressEvent(QMouseEvent* event)
{
  // Relative to this widget, as TrackMouse needs it.
  const QPoint p = event->position().toPoint();
  MouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void nsResizeCtrl::mouseMoveEvent(QMouseEvent* event)
{
  const QPoint p = event->position().toPoint();
  MouseMove(this, event->modifiers(), p.x(), p.y());
}

void nsResizeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
  const QPoint p = event->position().toPoint();
  MouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

} // namespace kestrix
