#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kestrix {

namespace {

// Watches every paint until one lands in the window: the window's own
// widgets paint, not always the window itself. It watches only until then.
class FirstPaintWatch : public QObject {
public:
  FirstPaintWatch(QWidget* window, std::function<void()> work)
      : QObject(window), m_window(window), m_work(std::move(work))
  {
    QCoreApplication::instance()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != m_window || m_painted)
      return false;
    m_painted = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // Queued: the paint under way finishes and is shown first.
    QTimer::singleShot(0, m_window, [work = std::move(m_work)] { work(); });
    deleteLater();
    return false;
  }

private:
  QWidget* m_window;
  std::function<void()> m_work;
  bool m_painted = false;
};

} // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> work)
{
  new FirstPaintWatch(window, std::move(work));
}

} // namespace kestrix
