/*
 * Gives commands without a window their text output, and sends the toolkit's serious messages
 * through the same line writer.
 */
#include "app/ConsoleMessage.h"

#include "core/FileNameBytes.h"

#include <QtGlobal>

namespace kestrix {

void WriteMessageLine(std::FILE* out, const QString& message)
{
  QString shown = ShownFileName(message);
  shown.replace(QChar(u'\0'), QChar(u'\u2400'));
  const QByteArray bytes = shown.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
  // Flushed at once, so the line is not lost in the buffer if the process aborts.
  std::fflush(out);
}

void UseOffscreenToolkit()
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      WriteMessageLine(stderr, message);
  });
}

} // namespace kestrix
