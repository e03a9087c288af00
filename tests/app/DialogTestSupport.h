#pragma once

// What the dialog tests share: answering a modal dialog once it is up, and
// typing and clicking as a user does.

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace kestrix::testing {

// Runs answer once dialog is the modal window in front and active. A repeating check,
// because exec() may take a while to bring the window up; it ends with the
// test function that set it, so it never answers a later test's dialog.
// Whatever answer does, the dialog is closed afterwards, so a failed check
// cannot hang.
inline void AnswerModal(QDialog* dialog, std::function<void()> answer)
{
  auto* poll = new QTimer;
  poll->setInterval(10);
  const QByteArray test = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
  QObject::connect(poll, &QTimer::timeout, [poll, dialog, answer, test] {
    if (QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag() != test) {
      poll->stop();
      poll->deleteLater();
      return;
    }
    if (QApplication::activeModalWidget() != dialog)
      return;
    poll->stop();
    poll->deleteLater();
    // Keys go to the focused control of the active window, as for a user.
    QApplication::setActiveWindow(dialog);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog);
    answer();
    if (dialog->isVisible())
      dialog->done(-1);
  });
  poll->start();
}

inline QWidget* Focused()
{
  return QApplication::focusWidget();
}

// Latin letters as key presses; Japanese as the input method hands it over,
// one committed string.
inline void Type(QWidget* widget, const QString& text)
{
  bool latin = true;
  for (QChar c : text)
    latin = latin && c.unicode() < 0x80;
  if (latin) {
    QTest::keyClicks(widget, text);
    return;
  }
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(widget, &commit);
}

inline void Click(QWidget* widget)
{
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Keys go where the user's keys would: to the focused control, which changes
// as the item grid opens and closes its editor.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
  QTest::keyClick(Focused(), key, modifiers);
}

// Latin letters and digits as key presses, each to the control focused then.
inline void TypeKeys(const QString& text)
{
  for (QChar c : text)
    QTest::keyClick(Focused(), c.toLatin1());
}

} // namespace kestrix::testing
