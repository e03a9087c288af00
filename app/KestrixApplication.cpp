#include "app/KestrixApplication.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

namespace kestrix {

KestrixApplication::KestrixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  setApplicationName(QStringLiteral("Kestrix"));
  // Qt's own dialogs and texts (the picture chooser, the standard buttons)
  // speak Japanese like the rest of the program.
  auto* translator = new QTranslator(this);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(translator);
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
