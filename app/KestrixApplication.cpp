#include "app/KestrixApplication.h"

#include <QMessageBox>

#include <exception>

namespace kestrix {

KestrixApplication::KestrixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  setApplicationName(QStringLiteral("Kestrix"));
}

bool KestrixApplication::notify(QObject* receiver, QEvent* event)
{
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
  }
  return false;
}

void KestrixApplication::ShowException(const std::exception& error)
{
  QMessageBox::critical(activeWindow(), QStringLiteral("Kestrix フリー版"), QString::fromUtf8(error.what()));
}

} // namespace kestrix
