#include "app/KestrixApplication.h"

#include "app/ProgramIcon.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

namespace kestrix {

KestrixApplication::KestrixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  setApplicationName(QStringLiteral("Kestrix"));
  // The main window and every dialog show the program's icon; a desktop finds
  // the program's menu entry (kestrix.desktop) by this name.
  setWindowIcon(WindowIcon());
  setDesktopFileName(QStringLiteral("kestrix"));
  // Qt's own dialogs and texts (the picture chooser, the standard buttons,
  // the print preview, the context menus of edits) speak Japanese like the
  // rest of the program. Qt knows where its translations are installed, for
  // a program run from the build folder and an installed one alike.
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
