#include "app/FunctionKeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kestrix {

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
    // Seen once, at the control that has the focus, and only while no dialog
    // is in front; the key still goes on to that control.
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool atFocus =
      widget && (widget == QApplication::focusWidget() || (!QApplication::focusWidget() && widget == m_window));
    const bool seen = key == m_previewedKey.event && key->timestamp() == m_previewedKey.timestamp;
    if (atFocus && !seen && widget->window() == m_window && !QApplication::activeModalWidget()) {
      m_previewedKey = {key, key->timestamp()};
      m_formKeyDown(key->key());
    }
  } else if (event->type() == QEvent::KeyRelease) {
    // The press is over; the next press is a new one even at the same address.
    m_previewedKey = {};
  }
  return QObject::eventFilter(watched, event);
}

} // namespace kestrix
