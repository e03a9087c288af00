#pragma once

// What the window tests share: a scratch store per test, settings written and
// read around the window, and answering the modal windows it opens.

#include "app/HistoryCommands.h"
#include "app/KindSwitch.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/PageSetup.h"
#include "app/StartupShutdown.h"
#include "core/ReportType.h"
#include "storage/QXRegIni.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace kestrix::testing {

inline const QString kSystem = QStringLiteral("SYSTEM_SETTING");

inline void WriteSetting(const QString& section, const QString& key, const QString& value)
{
  QXRegIni ini;
  ini.WriteString(section, key, value);
  ini.Close();
}

inline void WriteSetting(const QString& section, const QString& key, int value)
{
  QXRegIni ini;
  ini.WriteInteger(section, key, value);
  ini.Close();
}

// The stored text, or "<missing>" when there is none.
inline QString ReadSetting(const QString& section, const QString& key)
{
  QXRegIni ini;
  return ini.ReadString(section, key, QStringLiteral("<missing>"));
}

// A fresh store file for one test; the program finds it through KESTRIX_STORE.
class ScratchStore {
public:
  explicit ScratchStore(bool welcome = false)
  {
    qputenv("KESTRIX_STORE", m_dir.filePath(QStringLiteral("store.sqlite3")).toUtf8());
    // Most tests want the window without the welcome message in front of it.
    if (!welcome)
      WriteSetting(kSystem, QStringLiteral("IS_FIRST"), 0);
  }
  QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
  QTemporaryDir m_dir;
};

// Answers the next modal window of the given kind as soon as it is up: a
// repeating check, because showing the main window may take longer than any
// fixed delay.
template <typename Window>
void AnswerNextModal(std::function<void(Window*)> answer)
{
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      answer(window);
    }
  });
  poll->start();
}

// Shows the main window (its start-up runs) and makes it the active window,
// so that keys reach the focused control as they would for a user.
inline std::unique_ptr<TMainForm> StartMainForm()
{
  auto form = std::make_unique<TMainForm>();
  form->show();
  QApplication::setActiveWindow(form.get());
  [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(form.get());
  // The history list fills in the background; the tests look at it at once.
  form->History().WaitForHistoryList();
  return form;
}

} // namespace kestrix::testing
