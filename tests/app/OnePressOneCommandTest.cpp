// One key press, one click or one menu choice runs its command once, from
// whatever control has the focus, even when the command shows a dialog that
// the user closes with the keyboard.

#include "AppTestSupport.h"
#include "app/DocumentPage.h"
#include "app/HistListView.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "controls/JapaneseFonts.h"
#include "controls/XnsGrid.h"

#include <QDialog>
#include <QMenu>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// Counts the dialogs that come up while it lives and closes each one as a
// user does: one press of Escape on whatever the dialog has focused.
class EscapeEveryDialog {
public:
  EscapeEveryDialog()
  {
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || dialog == m_last)
        return;
      m_last = dialog;
      m_titles << dialog->metaObject()->className();
      QWidget* focused = QApplication::focusWidget();
      QTest::keyClick(focused && dialog->isAncestorOf(focused) ? focused : dialog, Qt::Key_Escape);
      if (dialog->isVisible()) {
        m_titles << QStringLiteral("still open after Escape");
        if (auto* box = qobject_cast<QDialog*>(dialog))
          box->reject();
      }
      m_last = dialog->isVisible() ? dialog : nullptr;
    });
    m_poll.start();
  }
  // The dialogs seen so far, after a moment for one still coming up.
  QStringList Seen()
  {
    QTest::qWait(100);
    return m_titles;
  }

private:
  QTimer m_poll;
  QWidget* m_last = nullptr;
  QStringList m_titles;
};

} // namespace

class OnePressOneCommandTest : public MainFormFixture {
  Q_OBJECT

private:
  // A document stored under the customer 青葉書店, then a fresh page.
  void StoreAnotherDocument()
  {
    Page()->NameEdit->setFocus();
    TypeKeys(QStringLiteral("Aoba"));
    Press(Qt::Key_F3);
    Press(Qt::Key_F2);
  }

  // Gives the focus to the control the row names, as a user would.
  void FocusControl(const QString& control)
  {
    if (control == QLatin1String("grid")) {
      ClickCell(1, 2);
    } else if (control == QLatin1String("grid editor")) {
      ClickCell(2, 2);
      TypeKeys(QStringLiteral("2"));
      QVERIFY(Grid()->EditorMode());
    } else if (control == QLatin1String("history list")) {
      QTest::mouseClick(m_form->HistListView()->viewport(), Qt::LeftButton, {},
                        m_form->HistListView()->viewport()->rect().center());
    } else if (control == QLatin1String("subtotal")) {
      Page()->SubtotalEdit->setFocus(Qt::MouseFocusReason);
    } else {
      Page()->findChild<QWidget*>(control)->setFocus(Qt::MouseFocusReason);
    }
    QVERIFY(Focused());
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init()
  {
    NewStore();
    WriteOwnSender();
    Start();
  }
  void cleanup() { CloseWindowAndStore(); }

  void functionKeyOpensOneDialogThatOneEscapeCloses_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    const QStringList controls{"NameEdit", "ItemEdit", "YearEdit", "NoEdit", "MoneyEdit", "subtotal",
                               "grid", "grid editor", "history list"};
    for (const QString& control : controls) {
      // F2 on a changed page asks whether to save; F3 asks before it
      // replaces another stored document; F4 finds no printer; F5 shows the
      // date picker.
      for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        QTest::addRow("F%d in %s", key - Qt::Key_F1 + 1, qPrintable(control)) << key << control;
    }
  }

  void functionKeyOpensOneDialogThatOneEscapeCloses()
  {
    QFETCH(int, key);
    QFETCH(QString, control);
    if (key == Qt::Key_F3)
      StoreAnotherDocument();
    Page()->NameEdit->setFocus();
    Page()->NameEdit->selectAll();
    TypeKeys(QStringLiteral("Aoba"));
    FocusControl(control);

    EscapeEveryDialog dialogs;
    Press(Qt::Key(key));
    QCOMPARE(dialogs.Seen().size(), 1);
    // The window is back and takes the next press as a new one.
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    Page()->NameEdit->setFocus();
    Press(Qt::Key(key));
    QCOMPARE(dialogs.Seen().size(), 2);
  }

  void buttonsAndMenuItemsOpenOneDialog_data()
  {
    QTest::addColumn<QString>("trigger");
    for (const char* trigger : {"NewBtn", "SaveBtn", "PrintBtn", "MakePDFBtn", "CarendarBtn", "CompanyInfoBtn",
                                "NewMenu", "SaveMenu", "PrintPreviewMenu", "PrintMenu", "PDFSave", "OptionMenu"})
      QTest::newRow(trigger) << QString::fromLatin1(trigger);
  }

  void buttonsAndMenuItemsOpenOneDialog()
  {
    QFETCH(QString, trigger);
    if (trigger.startsWith(QLatin1String("Save")))
      StoreAnotherDocument();
    Page()->NameEdit->setFocus();
    Page()->NameEdit->selectAll();
    TypeKeys(QStringLiteral("Aoba"));

    EscapeEveryDialog dialogs;
    if (auto* action = m_form->findChild<QAction*>(trigger)) {
      auto* menu = qobject_cast<QMenu*>(action->parent());
      QVERIFY(menu);
      menu->popup(m_form->mapToGlobal(QPoint(10, 10)));
      QTRY_VERIFY(menu->isVisible());
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    } else {
      auto* button = m_form->findChild<QWidget*>(trigger);
      QVERIFY(button);
      QTest::mouseClick(button, Qt::LeftButton);
    }
    const QStringList seen = dialogs.Seen();
    QCOMPARE(seen.size(), 1);
  }
};

QTEST_MAIN(OnePressOneCommandTest)
#include "OnePressOneCommandTest.moc"
