#include "app/FunctionKeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kestrix {

namespace {

// Whether this delivery of a key press is the user's press itself.
bool IsNewPress(const QKeyEvent& key)
{
  // The window system's press reaches the focused control (or the window,
  // when nothing has the focus) as a spontaneous event; Qt clears that mark
  // before it hands an ignored press on to the parents. Remembering the
  // press instead does not hold: a press that opened a dialog gets its
  // release, or the dialog's own keys, while the dialog runs, and then goes
  // on to the parents, by then perhaps with no control focused at all.
  // A key held down repeats, but it is still one press.
  return key.spontaneous() && !key.isAutoRepeat();
}

} // namespace

FunctionKeyPreview::FunctionKeyPreview(QWidget* window, std::function<void(int key)> formKeyDown)
    : QObject(window), m_window(window), m_formKeyDown(std::move(formKeyDown))
{
  qApp->installEventFilter(this);
}

FunctionKeyPreview::~FunctionKeyPreview()
{
  qApp->removeEventFilter(this);
}

bool FunctionKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::KeyPress) {
    // Only while no dialog is in front; the key still goes on to the control.
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && IsNewPress(*key) && widget->window() == m_window && !QApplication::activeModalWidget())
      m_formKeyDown(key->key());
  }
  return QObject::eventFilter(watched, event);
}

} // namespace kestrix
