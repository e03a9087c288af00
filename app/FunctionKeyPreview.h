#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kestrix {

// The window's key preview: every key pressed in the window is offered to
// the window's function-key handler before the focused control sees it, and
// still reaches that control afterwards. One press runs its command once:
// a press the control ignores travels on to the control's parents as the
// same event, possibly after a dialog the press opened has come and gone,
// and those later deliveries are not new presses.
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
};

} // namespace kestrix
