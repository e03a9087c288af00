#pragma once

// What the window tests share: a scratch store per test, settings written and
// read around the window, answering and watching the modal windows it opens,
// and a fixture that drives the window as a user does.

#include "DialogTestSupport.h"
#include "app/DocumentPage.h"
#include "app/HistoryCommands.h"
#include "app/KindSwitch.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/PageSetup.h"
#include "app/StartupShutdown.h"
#include "controls/XnsGrid.h"
#include "core/ReportType.h"
#include "storage/QXRegIni.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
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

// The user's own sender in a kind's section, as 自社情報 stores it, so that
// printing has no made-up sender to ask about.
inline void WriteOwnSender(const QString& section = QStringLiteral("BILL_LABELS"))
{
  static const char* const captions[][2] = {
      {"CompanyNameLabel", "青葉文具株式会社"}, {"PersonLabel", "代表取締役　青葉 花子"},
      {"ZipCodeLabel", "〒 980-0811"},           {"AddressLabel1", "宮城県仙台市青葉区一番町4-1-1"},
      {"AddressLabel2", "青葉ビル2F"},            {"TELLabel", "TEL 022-000-1111"},
      {"FAXLabel", "FAX 022-000-1112"},          {"TransferLabel1", "振込先： 青葉銀行 一番町支店 普通 7654321"},
      {"TransferLabel2", "口座名義 アオバブングカブシキガイシヤ"}};
  QXRegIni ini;
  for (const auto& caption : captions)
    ini.WriteString(section, QString::fromLatin1(caption[0]), QString::fromUtf8(caption[1]));
  ini.Close();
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
// fixed delay. For the real dialogs; the message boxes and file dialogs of
// the window's commands are answered through their seams instead
// (Messages::AnswerNext, TFileDialog::AnswerNext). The check ends with the
// test function that set it, so it never answers a later test's window, and
// a dialog the answer left open (a failed check inside it) is closed.
template <typename Window>
void AnswerNextModal(std::function<void(Window*)> answer)
{
  auto* poll = new QTimer;
  poll->setInterval(10);
  const QByteArray test = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
  QObject::connect(poll, &QTimer::timeout, [poll, answer, test] {
    if (QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag() != test) {
      poll->stop();
      poll->deleteLater();
      return;
    }
    if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      answer(window);
      if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
        dialog->reject();
    }
  });
  poll->start();
}

// Types path into the name field of the next file dialog of that kind and
// presses Enter; keeps in offered the file the dialog offered before.
template <typename Dialog = QFileDialog>
void ChooseInNextFileDialog(const QString& path, QString* offered = nullptr)
{
  AnswerNextModal<Dialog>([path, offered](QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (offered)
      *offered = dialog->selectedFiles().value(0);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
}

// Notes every modal window of a kind that comes up while it lives and closes
// it; gone with the test, so it never answers another test's window.
template <typename Window>
class ModalWatch {
public:
  ModalWatch()
  {
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
        ++m_seen;
        window->reject();
      }
    });
    m_poll.start();
  }
  // How many came up so far, after a moment for one still coming up.
  int Seen()
  {
    QTest::qWait(50);
    return m_seen;
  }

private:
  QTimer m_poll;
  int m_seen = 0;
};

// Right-clicks widget and chooses an entry of the popup menu that opens.
inline void ChooseFromPopup(QWidget* widget, QMenu* menu, const char* entry)
{
  const QPoint centre = widget->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, centre, widget->mapToGlobal(centre));
  QApplication::sendEvent(widget, &event);
  QTRY_VERIFY(menu->isVisible());
  QAction* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
  QVERIFY(action);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Drags a move handle by offset with the left button. The frame moves along,
// so the pointer is back over the same spot of it when released.
inline void DragHandle(QWidget* handle, const QPoint& offset)
{
  const QPoint grab(3, 3);
  QTest::mousePress(handle, Qt::LeftButton, {}, grab);
  QMouseEvent move(QEvent::MouseMove, QPointF(grab + offset), handle->mapToGlobal(QPointF(grab + offset)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(handle, &move);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, grab);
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

// The base of a window test class: the scratch store and the main window over
// it, one each per test function, and the item grid driven as a user drives
// it. The test class's init() calls NewStore() or NewStoreAndWindow(), its
// cleanup() CloseWindowAndStore().
class MainFormFixture : public QObject {
protected:
  std::unique_ptr<ScratchStore> m_store;
  std::unique_ptr<TMainForm> m_form;

  DocumentPage* Page() const { return m_form->Page(); }

  // The window's message boxes through their seam (Messages::AnswerNext):
  // shown as nothing, answered in order, their texts kept.
  void AnswerNextQuestion(Messages::Answer answer) { m_form->Msgs().AnswerNext(answer); }
  void RecordMessages() { m_form->Msgs().RecordMessages(); }
  QStringList ShownTexts() const
  {
    QStringList texts;
    for (const Messages::Shown& shown : m_form->Msgs().ShownMessages())
      texts << shown.text;
    return texts;
  }
  XnsGrid* Grid() const { return Page()->Grid; }

  // A fresh store; each test prepares it as it needs and then calls Start().
  void NewStore() { m_store = std::make_unique<ScratchStore>(); }

  // A fresh store with the window already started on it.
  void NewStoreAndWindow()
  {
    NewStore();
    Start();
  }

  // Whether the started window is the active one, which keys need.
  bool Start()
  {
    m_form = StartMainForm();
    return m_form->isActiveWindow();
  }

  // The window goes before the store it works on.
  void CloseWindowAndStore()
  {
    m_form.reset();
    m_store.reset();
  }

  void ClickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton)
  {
    QTest::mouseClick(Grid()->viewport(), button, {}, Grid()->CellRect(col, row).center());
  }

  // Clicks a cell, types text into its editor and commits it with Enter.
  void TypeCell(int col, int row, const QString& text)
  {
    ClickCell(col, row);
    TypeKeys(text);
    Press(Qt::Key_Return);
  }
};

} // namespace kestrix::testing
