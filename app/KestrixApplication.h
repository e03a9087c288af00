#pragma once

#include <QApplication>

namespace kestrix {

// The application object. An error that escapes a command (a store that
// cannot be written, for one) ends that command and is reported in an error
// box; the program itself goes on.
class KestrixApplication : public QApplication {
  Q_OBJECT
public:
  KestrixApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the standard error box for an error that ended a command.
  static void ShowException(const std::exception& error);
};

} // namespace kestrix
