#include "app/AboutBox.h"
#include "app/CalendarForm.h"
#include "app/ItemNameModifyForm.h"
#include "app/LabelModifyForm.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "controls/JapaneseFonts.h"
#include "tests/app/DialogTestSupport.h"

#include <QCalendarWidget>
#include <QDesktopServices>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// How a test ends a dialog.
enum class Ending { ModifyButton, CancelButton, EscapeKey, ReturnKey, CloseWindow };

// The caption editor and the heading editor behave alike; this gives both
// the same face for the table-driven tests.
struct Editor {
  // These pointers are borrowed from a form that init made. They dangle after cleanup, so an
  // Editor must stay local to one test function.
  QDialog* dialog;
  TBaseEdit* edit;
  TBitBtn2* modify;
  TBitBtn2* cancel;
  // Runs the dialog modally on the caller's text, which it may change in place, and returns
  // whether the user accepted.
  std::function<bool(QString&)> execute;
};

} // namespace

class DialogsTest : public QObject {
  Q_OBJECT

public slots:
  // QDesktopServices calls this by the name given in initTestCase, so it has to remain a slot, and
  // a rename must be made in both places.
  void OpenUrl(const QUrl& url) { m_opened.append(url); }

private:
  // Addresses in the order they were opened. init empties the list, so clicks made in one test do
  // not count in the next.
  QList<QUrl> m_opened;
  // Both forms are owned by hand, without a parent: init creates them and cleanup deletes them.
  TLabelModifyForm* m_labelForm = nullptr;
  TItemNameModifyForm* m_itemForm = nullptr;

  // Any name other than "caption" selects the heading editor. The execute lambdas look up the form
  // through this object when they are called, so they too are good only until cleanup.
  Editor EditorNamed(const QString& name)
  {
    if (name == QLatin1String("caption"))
      return {m_labelForm, m_labelForm->LabelValEdit, m_labelForm->ModifyBtn, m_labelForm->CancelBtn,
              [this](QString& text) { return m_labelForm->Execute(text); }};
    return {m_itemForm, m_itemForm->ItemNamelValEdit, m_itemForm->ModifyBtn, m_itemForm->CancelBtn,
            [this](QString& text) { return m_itemForm->Execute(text); }};
  }

  // Call this from within an answer, while the dialog is up: the two key endings go to whatever
  // control has the focus at that moment, whereas the clicks and the close are aimed at known
  // widgets.
  static void End(const Editor& editor, Ending ending)
  {
    switch (ending) {
    case Ending::ModifyButton: Click(editor.modify); break;
    case Ending::CancelButton: Click(editor.cancel); break;
    case Ending::EscapeKey: QTest::keyClick(Focused(), Qt::Key_Escape); break;
    case Ending::ReturnKey: QTest::keyClick(Focused(), Qt::Key_Return); break;
    case Ending::CloseWindow: editor.dialog->close(); break;
    }
  }

private slots:
  void initTestCase()
  {
    InstallJapaneseFonts();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
  }

  // The handler refers to this object, so it is taken out before the object goes away.
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

  // Qt Test runs this before every test function and again before every data row, so no row sees
  // text or focus left in an editor by the row before.
  void init()
  {
    m_labelForm = new TLabelModifyForm;
    m_itemForm = new TItemNameModifyForm;
    m_opened.clear();
  }

  void cleanup()
  {
    delete m_labelForm;
    delete m_itemForm;
  }

  void calendarStartsAtToday()
  {
    TCalendarForm form;
    QCOMPARE(form.SelectedDate(), QDate::currentDate());
  }

  // Each row gives the date put in the fields, one key pressed in the calendar, and the fields
  // expected after OK. From 12 March 2025, Up goes back one week to 5 March; from 31 January,
  // Right crosses into 1 February.
  void calendarOkWritesYearMonthDayWithoutLeadingZeros_data()
  {
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("a week back to 5 March") << QDate(2025, 3, 12) << int(Qt::Key_Up)
                                           << QStringList{"2025", "3", "5"};
    QTest::newRow("two-digit month and day") << QDate(2024, 12, 30) << int(Qt::Key_Right)
                                             << QStringList{"2024", "12", "31"};
    QTest::newRow("into the next month") << QDate(2025, 1, 31) << int(Qt::Key_Right)
                                         << QStringList{"2025", "2", "1"};
  }

  void calendarOkWritesYearMonthDayWithoutLeadingZeros()
  {
    QFETCH(QDate, shown);
    QFETCH(int, key);
    QFETCH(QStringList, fields);
    TCalendarForm form;
    TBaseEdit year, month, day;
    // The fields start out with leading zeros, "03" for March, so the expected "3" also proves
    // that OK rewrote them.
    year.setText(shown.toString(QStringLiteral("yyyy")));
    month.setText(shown.toString(QStringLiteral("MM")));
    day.setText(shown.toString(QStringLiteral("dd")));

    // Noted inside the answer and checked after Execute, because the focus is gone from the
    // calendar once the dialog has closed. isAncestorOf does not count the widget itself, so this
    // asks for the focus to be in a child of the calendar.
    bool focusInCalendar = false;
    AnswerModal(&form, [&] {
      focusInCalendar = form.MonthCalendar->isAncestorOf(Focused());
      QTest::keyClick(Focused(), Qt::Key(key));
      Click(form.OKBtn);
    });
    QVERIFY(form.Execute(&year, &month, &day));
    QVERIFY(focusInCalendar);
    QCOMPARE((QStringList{year.text(), month.text(), day.text()}), fields);
  }

  void calendarCancelChangesNoField_data()
  {
    QTest::addColumn<Ending>("ending");
    QTest::newRow("ｷｬﾝｾﾙ") << Ending::CancelButton;
    QTest::newRow("Esc") << Ending::EscapeKey;
    QTest::newRow("Return does not pick") << Ending::ReturnKey;
    QTest::newRow("window closed") << Ending::CloseWindow;
  }

  void calendarCancelChangesNoField()
  {
    QFETCH(Ending, ending);
    TCalendarForm form;
    // The calendar is given a date different from the fields' 2020, 6 and 7, and Up then moves the
    // selection, so any write on the way out would show in the fields.
    form.MonthCalendar->setSelectedDate(QDate(2025, 3, 12));
    TBaseEdit year, month, day;
    year.setText(QStringLiteral("2020"));
    month.setText(QStringLiteral("6"));
    day.setText(QStringLiteral("7"));

    AnswerModal(&form, [&] {
      QTest::keyClick(Focused(), Qt::Key_Up);
      switch (ending) {
      case Ending::CancelButton: Click(form.CancelBtn); break;
      case Ending::EscapeKey: QTest::keyClick(Focused(), Qt::Key_Escape); break;
      case Ending::ReturnKey:
        QTest::keyClick(Focused(), Qt::Key_Return);
        // Return may leave the dialog open. Escape then ends it, and in either case Execute has to
        // report false.
        if (form.isVisible())
          QTest::keyClick(Focused(), Qt::Key_Escape);
        break;
      // Closing the window is the one remaining ending in the table.
      default: form.close(); break;
      }
    });
    QVERIFY(!form.Execute(&year, &month, &day));
    QCOMPARE((QStringList{year.text(), month.text(), day.text()}), (QStringList{"2020", "6", "7"}));
  }

  // One form is opened three times, since the point is what survives between visits: first
  // cancelled after moving from the 12th to the 13th, then accepted untouched, then opened with a
  // day that does not exist.
  void calendarOpensOnTheFieldsDateAndForgetsACancelledVisit()
  {
    TCalendarForm form;
    TBaseEdit year, month, day;
    year.setText(QStringLiteral("2025"));
    month.setText(QStringLiteral("3"));
    day.setText(QStringLiteral("12"));

    QDate shownOnOpening;
    AnswerModal(&form, [&] {
      shownOnOpening = form.MonthCalendar->selectedDate();
      QTest::keyClick(Focused(), Qt::Key_Right);
      Click(form.CancelBtn);
    });
    QVERIFY(!form.Execute(&year, &month, &day));
    QCOMPARE(shownOnOpening, QDate(2025, 3, 12));

    // The day the cancelled visit moved to is gone; the fields' date shows.
    AnswerModal(&form, [&] {
      shownOnOpening = form.MonthCalendar->selectedDate();
      Click(form.OKBtn);
    });
    QVERIFY(form.Execute(&year, &month, &day));
    QCOMPARE(shownOnOpening, QDate(2025, 3, 12));
    QCOMPARE((QStringList{year.text(), month.text(), day.text()}), (QStringList{"2025", "3", "12"}));

    // A page without a date that exists opens on today.
    day.setText(QStringLiteral("32"));
    AnswerModal(&form, [&] {
      shownOnOpening = form.MonthCalendar->selectedDate();
      Click(form.CancelBtn);
    });
    QVERIFY(!form.Execute(&year, &month, &day));
    QCOMPARE(shownOnOpening, QDate::currentDate());
  }

  // QCalendarWidget can open a small date editor of its own when digits are typed. With it, "2019"
  // could change the year, and Escape would go to that editor instead of the dialog. The first
  // visit checks that one Escape closes the dialog, the second that OK still returns the original
  // date.
  void calendarDigitsLeaveTheYearAlone()
  {
    TCalendarForm form;
    TBaseEdit year, month, day;
    year.setText(QStringLiteral("2025"));
    month.setText(QStringLiteral("3"));
    day.setText(QStringLiteral("12"));

    bool closedByEscape = false;
    AnswerModal(&form, [&] {
      for (char digit : {'2', '0', '1', '9'})
        QTest::keyClick(Focused(), digit);
      QTest::keyClick(Focused(), Qt::Key_Escape);
      // Read before the fallback below, which closes a dialog that Escape left open.
      closedByEscape = !form.isVisible();
      if (!closedByEscape)
        form.reject();
    });
    QVERIFY(!form.Execute(&year, &month, &day));
    QVERIFY(closedByEscape);

    AnswerModal(&form, [&] {
      for (char digit : {'2', '0', '1', '9'})
        QTest::keyClick(Focused(), digit);
      Click(form.OKBtn);
    });
    QVERIFY(form.Execute(&year, &month, &day));
    QCOMPARE((QStringList{year.text(), month.text(), day.text()}), (QStringList{"2025", "3", "12"}));
  }

  void editorResultAndText_data()
  {
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    const QString start = QStringLiteral("御請求金額");
    for (const QString& editor : {QStringLiteral("caption"), QStringLiteral("heading")}) {
      // The row name carries the editor's name, so a failure tells which of the two forms it came
      // from.
      auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s: %s", qPrintable(editor), name); };
      row("変更") << editor << QStringLiteral("ご請求額") << Ending::ModifyButton << true << QStringLiteral("ご請求額");
      row("Return presses 変更") << editor << QStringLiteral("単価") << Ending::ReturnKey << true
                                 << QStringLiteral("単価");
      row("blanks kept") << editor << QStringLiteral(" 件 名 ") << Ending::ModifyButton << true
                         << QStringLiteral(" 件 名 ");
      // An empty typed text stands for pressing Delete on the selected text, as there is nothing
      // to type.
      row("emptied") << editor << QString() << Ending::ModifyButton << true << QString();
      // Seventy characters are typed and the first 64 must remain.
      row("at most 64 characters") << editor << QString(70, QLatin1Char('x')) << Ending::ReturnKey << true
                                   << QString(64, QLatin1Char('x'));
      // The endings that do not accept expect the starting text, which shows that the caller's
      // string was left alone despite the typing.
      row("ｷｬﾝｾﾙ") << editor << QStringLiteral("ご請求額") << Ending::CancelButton << false << start;
      row("Esc") << editor << QStringLiteral("ご請求額") << Ending::EscapeKey << false << start;
      row("window closed") << editor << QStringLiteral("ご請求額") << Ending::CloseWindow << false << start;
    }
  }

  // The caller's text is shown selected in the focused edit, so typing
  // replaces it.
  void editorResultAndText()
  {
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(Ending, ending);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    const Editor form = EditorNamed(editor);

    QString caption = QStringLiteral("御請求金額");
    AnswerModal(form.dialog, [&] {
      // A failed comparison here leaves only the lambda, not the test function. AnswerModal then
      // closes the dialog, so Execute still returns.
      QCOMPARE(Focused(), form.edit);
      if (typed.isEmpty())
        QTest::keyClick(Focused(), Qt::Key_Delete);
      else
        Type(Focused(), typed);
      End(form, ending);
    });
    QCOMPARE(form.execute(caption), accepted);
    QCOMPARE(caption, text);
  }

  void editorShowsTheCallersTextEachTime_data()
  {
    QTest::addColumn<QString>("editor");
    QTest::newRow("caption") << QStringLiteral("caption");
    QTest::newRow("heading") << QStringLiteral("heading");
  }

  // The same form is opened twice with different texts and cancelled both times, so neither the
  // text typed nor the focus left on another control may carry over to the second opening.
  void editorShowsTheCallersTextEachTime()
  {
    QFETCH(QString, editor);
    const Editor form = EditorNamed(editor);
    QStringList shown;
    QList<QWidget*> focused;
    for (const QString& callers : {QStringLiteral("件名"), QStringLiteral("品 目 名")}) {
      AnswerModal(form.dialog, [&] {
        shown.append(form.edit->text());
        focused.append(Focused());
        QTest::keyClicks(Focused(), QStringLiteral("typed"));
        // Leave the focus on a button: the next opening must still start in the edit.
        QTest::keyClick(Focused(), Qt::Key_Tab);
        Click(form.cancel);
      });
      QString text = callers;
      QVERIFY(!form.execute(text));
    }
    QCOMPARE(shown, (QStringList{"件名", "品 目 名"}));
    QCOMPARE(focused, (QList<QWidget*>{form.edit, form.edit}));
  }

  // The result is exec's return value. The box has no change button, so ModifyButton stands here
  // for a click on OK.
  void aboutBoxShowsVersionAndCloses_data()
  {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("result");
    QTest::newRow("Esc") << Ending::EscapeKey << int(QDialog::Rejected);
    QTest::newRow("Return activates OK") << Ending::ReturnKey << int(QDialog::Accepted);
    QTest::newRow("OK clicked") << Ending::ModifyButton << int(QDialog::Accepted);
  }

  void aboutBoxShowsVersionAndCloses()
  {
    QFETCH(Ending, ending);
    QFETCH(int, result);
    TAboutBox box;
    box.SetVersion(QStringLiteral("1.3.1"), QStringLiteral("34"));

    QString title, version;
    AnswerModal(&box, [&] {
      title = box.TitleLabel->text();
      version = box.VersionLabel->text();
      if (ending == Ending::ModifyButton)
        Click(box.OKButton);
      else
        QTest::keyClick(Focused(), ending == Ending::EscapeKey ? Qt::Key_Escape : Qt::Key_Return);
    });
    QCOMPARE(box.exec(), result);
    QCOMPARE(title, QStringLiteral("Kestrix フリー版"));
    QCOMPARE(version, QStringLiteral("Version 1.3.1 Build(34)"));
  }

  // The click on the version label, made between the links and OK, must add nothing: exactly two
  // addresses are expected, in the order clicked. The box has to stay open through all of it for
  // OK to end it with Accepted.
  void aboutBoxLinkOpensItsAddress()
  {
    TAboutBox box;
    AnswerModal(&box, [&] {
      Click(box.SupportLinkLabel);
      Click(box.HomePageLinkLabel);
      Click(box.VersionLabel);
      Click(box.OKButton);
    });
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QCOMPARE(m_opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.brenvik.example/kestrix/support/")),
                                    QUrl(QStringLiteral("https://www.brenvik.example/"))}));
  }
};

// Supplies main with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
