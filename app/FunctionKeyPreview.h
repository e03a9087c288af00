#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace kestrix {

// The window's key preview: every key pressed in the window is offered to
// the window's function-key handler before the focused control sees it, and
// still reaches that control afterwards.
class FunctionKeyPreview : public QObject {
  Q_OBJECT
public:
  FunctionKeyPreview(QWidget* window, std::function<void(int key)> formKeyDown);
  ~FunctionKeyPreview() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* m_window;
  std::function<void(int key)> m_formKeyDown;
  // The press handled last: a key the focused control ignores travels on to
  // its parents, and a command that showed a message may have left no control
  // focused, so one press must be recognised and handled only once.
  struct PreviewedKey {
    const QKeyEvent* event = nullptr;
    quint64 timestamp = 0;
  } m_previewedKey;
};

} // namespace kestrix
