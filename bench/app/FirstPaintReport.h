#pragma once

// What the start-up benchmark's child programs say when their window has
// appeared: "painted" and the memory held, in kilobytes, on standard output,
// once the first paint of the window is done (the paint under way ends, and
// reaches the screen, before the next event). Then the program leaves at
// once: what comes after the window appears is not measured.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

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
  explicit FirstPaintReport(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->window() == m_window && !m_painting) {
      m_painting = true;
      QTimer::singleShot(0, [] {
        std::printf("painted %ld\n", ResidentKilobytes());
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

private:
  QWidget* m_window;
  bool m_painting = false;
};

} // namespace kestrix::bench
