#pragma once

// What the start-up benchmark's child programs say when their window has
// appeared: "painted" and the memory held, in kilobytes, on standard output,
// once the first paint of the window is done (the paint under way ends, and
// reaches the screen, before the next event). Then the program leaves at
// once, unless its caller measures something that comes later and ends the
// program itself.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace kestrix::bench {

// The memory the process holds now, in kilobytes (VmRSS).
inline long ResidentKilobytes()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

class FirstPaintReport : public QObject {
public:
  enum class Then { Leave, Stay };
  // Made once the window has been shown, before the event loop runs: the
  // application asks its event filters last-installed first, so this one
  // hears the first paint before the program's own watches queue the work
  // they do after it, and the report comes before that work, not after.
  explicit FirstPaintReport(QWidget* window, Then then = Then::Leave) : m_window(window), m_then(then)
  {
    // A window already exposed may have painted unheard: the figure would be wrong.
    if (!window->isVisible() || (window->windowHandle() && window->windowHandle()->isExposed()))
      std::abort();
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->window() == m_window && !m_painting) {
      m_painting = true;
      QTimer::singleShot(0, [then = m_then] {
        std::printf("painted %ld\n", ResidentKilobytes());
        std::fflush(stdout);
        if (then == Then::Leave)
          std::_Exit(0);
      });
    }
    return false;
  }

private:
  QWidget* m_window;
  Then m_then;
  bool m_painting = false;
};

} // namespace kestrix::bench
