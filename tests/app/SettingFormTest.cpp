/*
 * Drives the options dialog through real clicks and key presses and checks what it shows and what
 * it writes back into the rules and settings passed to it. Each test first hands AnswerModal a
 * callback, then calls Execute, which runs the dialog modally; the callback acts on the open
 * dialog and must close it with OK, Cancel, Return or Esc. What the callback reads goes into
 * locals captured by reference and is compared after Execute returns. Execute gives true when the
 * dialog was accepted and false when it was cancelled.
 */
#include "app/SettingForm.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "controls/JapaneseFonts.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/InputMethodEvents.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// What the dialog shows for one rule: the decimals text and the index of the
// selected button (-1 for none).
struct GroupState {
  // Kept as text, so an emptied edit ("") stays distinct from one showing "0".
  QString places;
  int selected;
  friend bool operator==(const GroupState&, const GroupState&) = default;
};

// The rules differ from one another, so a value shown in or stored from the wrong group is
// noticed. The decimals are single digits, which ClearByKeys relies on.
RoundingRules SomeRules()
{
  RoundingRules rules;
  rules.QuantityRule = {2, Round};
  rules.UnitPriceRule = {1, Revalue};
  rules.AmountRule = {0, Omit};
  rules.TaxRule = {2, Omit};
  rules.TotalRule = {1, Round};
  return rules;
}

} // namespace

namespace QTest {
// QCOMPARE finds this specialization when it prints a mismatch, for example {"2", -1}. Qt Test
// releases the returned string with delete[], hence the qstrdup.
template <>
char* toString(const GroupState& state)
{
  return qstrdup(qPrintable(QStringLiteral("{\"%1\", %2}").arg(state.places).arg(state.selected)));
}
} // namespace QTest

// Qt Test calls init and cleanup around every test function and every data row, so each starts
// with a fresh dialog. Selections that survive from one Execute to the next can therefore only
// come from the same test.
class SettingFormTest : public QObject {
  Q_OBJECT

private:
  TSettingForm* m_form = nullptr;

  QList<GroupState> Shown() const
  {
    QList<GroupState> groups;
    for (int n = 0; n < 5; ++n) {
      int selected = -1;
      // The index is the button's position in its group, not the rounding value it stands for; -1
      // remains if none is checked.
      for (int b = 0; b < 3; ++b) {
        if (m_form->RoundButtons[size_t(n)][size_t(b)]->isChecked())
          selected = b;
      }
      groups.append({m_form->RatioEdits[size_t(n)]->text(), selected});
    }
    return groups;
  }

  // Clicks into a decimals edit and clears it with Backspace, as a user would.
  static void ClearByKeys(TBaseEdit* edit)
  {
    Click(edit);
    // The click may put the caret anywhere, so End moves it behind the text first. One Backspace
    // removes one character, which empties the edit only if it held a single digit.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init() { m_form = new TSettingForm; }
  void cleanup() { delete m_form; }

  void looksLikeTheOptionsDialog()
  {
    QCOMPARE(m_form->windowTitle(), QStringLiteral("オプション"));
    QCOMPARE(m_form->size(), QSize(360, 428));
    QCOMPARE(m_form->PageControl->count(), 3);
    QCOMPARE(m_form->PageControl->tabText(0), QStringLiteral("小数点関連設定"));
    QCOMPARE(m_form->PageControl->tabText(1), QStringLiteral("書類番号"));
    QCOMPARE(m_form->PageControl->tabText(2), QStringLiteral("支払条件"));
    QStringList captions, buttons, names;
    for (int n = 0; n < 5; ++n) {
      captions.append(m_form->RuleGroups[size_t(n)]->title());
      names.append(m_form->RatioEdits[size_t(n)]->objectName());
      for (QRadioButton* button : m_form->RoundButtons[size_t(n)])
        buttons.append(button->objectName() + u':' + button->text());
    }
    QCOMPARE(captions, (QStringList{" 「数量」の小数点の設定 ", " 「単価」の小数点の設定 ",
                                    " 「金額」と「小計」の小数点の設定 ", " 「消費税」の小数点の設定 ",
                                    " 「合計金額」の小数点の設定 "}));
    QCOMPARE(names, (QStringList{"Ratio00Edit", "Ratio01Edit", "Ratio02Edit", "Ratio03Edit", "Ratio04Edit"}));
    // The list holds three buttons per group, so index 9 (3 × 3) is where the fourth group, the
    // one for the consumption tax, begins.
    QCOMPARE(buttons.mid(9, 3), (QStringList{"RB30:切捨て", "RB31:切り上げ", "RB32:四捨五入"}));
    QCOMPARE(m_form->OkBtn->Caption(), QStringLiteral("OK"));
    QCOMPARE(m_form->CancelBtn->Caption(), QStringLiteral("キャンセル"));
    QVERIFY(!m_form->RatioEdits[0]->testAttribute(Qt::WA_InputMethodEnabled));
  }

  // Opening with the default rules: "0" everywhere and 切捨て in every group;
  // OK without a change keeps them; the focus starts on OK and Tab goes on
  // to ｷｬﾝｾﾙ, the page, and each group's edit and buttons.
  void defaultsAndTabOrder()
  {
    RoundingRules rules;
    QList<GroupState> shown;
    QList<QWidget*> order;
    QWidget* page = nullptr;
    AnswerModal(m_form, [&] {
      shown = Shown();
      page = m_form->PageControl->currentWidget();
      // The focused widget is noted before each Tab, and the fifth one after the loop, which gives
      // the five entries checked below. The third is only required to lie inside the page control.
      for (int i = 0; i < 4; ++i) {
        order.append(Focused());
        QTest::keyClick(Focused(), Qt::Key_Tab);
      }
      order.append(Focused());
      Click(m_form->OkBtn);
    });
    QVERIFY(m_form->Execute(rules));
    QCOMPARE(shown, QList<GroupState>(5, {"0", 0}));
    QCOMPARE(page, m_form->DecimalPointTabSheet);
    QCOMPARE(order.mid(0, 2), (QList<QWidget*>{m_form->OkBtn, m_form->CancelBtn}));
    QVERIFY(m_form->PageControl->isAncestorOf(order[2]));
    QCOMPARE(order[3], m_form->RatioEdits[0]);
    QCOMPARE(order[4], m_form->RoundButtons[0][0]);
    QCOMPARE(rules, RoundingRules{});
  }

  void showsTheRules()
  {
    RoundingRules rules = SomeRules();
    rules.TotalRule.NumberOfDecimal = 12;  // more than the edit takes: shown whole
    QList<GroupState> shown;
    AnswerModal(m_form, [&] {
      shown = Shown();
      Click(m_form->CancelBtn);
    });
    QVERIFY(!m_form->Execute(rules));
    // Button positions follow 切捨て, 切り上げ, 四捨五入, so Omit shows as 0, Revalue as 1 and Round as 2.
    // The unit price rule {1, Revalue} thus reads {"1", 1}.
    QCOMPARE(shown, (QList<GroupState>{{"2", 2}, {"1", 1}, {"0", 0}, {"2", 0}, {"12", 2}}));
  }

  void decimalsKeyFilter_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("3 dropped") << "3" << "";
    QTest::newRow("a dropped") << "a" << "";
    QTest::newRow("blank dropped") << " " << "";
    QTest::newRow("minus dropped") << "-" << "";
    QTest::newRow("2 taken") << "2" << "2";
    // The edit holds one character, so the 2 finds no room after the 1. In "9x1" the refused
    // characters take up no room, and the 1 still fits.
    QTest::newRow("one character") << "12" << "1";
    QTest::newRow("only 0 to 2 among others") << "9x1" << "1";
  }

  void decimalsKeyFilter()
  {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    RoundingRules rules = SomeRules();
    QString text;
    AnswerModal(m_form, [&] {
      TBaseEdit* edit = m_form->RatioEdits[1];
      // The edit opens with "1" and would be full; it has to be emptied before the typed keys can
      // show what the filter does.
      ClearByKeys(edit);
      QTest::keyClicks(edit, typed);
      text = edit->text();
      Click(m_form->CancelBtn);
    });
    QVERIFY(!m_form->Execute(rules));
    QCOMPARE(text, kept);
  }

  // Delete and Backspace pass the filter; an emptied edit stores 0 places.
  // The decimals edits are free of the input method; a full-width digit it
  // hands over all the same counts as the typed one, within 0 to 2.
  void fullWidthDecimals()
  {
    RoundingRules rules = SomeRules();
    // Starts as true so that the check after Execute fails if the callback never sets it.
    bool takesInputMethod = true;
    AnswerModal(m_form, [&] {
      TBaseEdit* quantity = m_form->RatioEdits[0];
      Click(quantity);
      takesInputMethod = test::TakesInputMethod(quantity);
      // Selecting the old digit lets the committed one replace it in an edit that takes one
      // character.
      quantity->selectAll();
      test::ComposeAndCommit(quantity, QStringLiteral("１"));
      TBaseEdit* tax = m_form->RatioEdits[3];
      Click(tax);
      tax->selectAll();
      test::ComposeAndCommit(tax, QStringLiteral("３"));
      Click(m_form->OkBtn);
    });
    QVERIFY(m_form->Execute(rules));
    QVERIFY(!takesInputMethod);
    RoundingRules expected = SomeRules();
    expected.QuantityRule.NumberOfDecimal = 1;
    expected.TaxRule.NumberOfDecimal = 0;  // 3 is refused: the selection it replaced is gone
    QCOMPARE(rules, expected);
  }

  void emptiedEditStoresZeroPlaces()
  {
    RoundingRules rules = SomeRules();
    AnswerModal(m_form, [&] {
      ClearByKeys(m_form->RatioEdits[0]);
      TBaseEdit* tax = m_form->RatioEdits[3];
      Click(tax);
      // Home puts the caret before the only digit so that Delete has something to remove; the
      // quantity edit above covers Backspace. Both rules start at 2 places, so the stored 0 is a
      // real change.
      QTest::keyClick(tax, Qt::Key_Home);
      QTest::keyClick(tax, Qt::Key_Delete);
      Click(m_form->OkBtn);
    });
    QVERIFY(m_form->Execute(rules));
    RoundingRules expected = SomeRules();
    expected.QuantityRule.NumberOfDecimal = 0;
    expected.TaxRule.NumberOfDecimal = 0;
    QCOMPARE(rules, expected);
  }

  void buttonsMapToRoundingValues_data()
  {
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("roundType");
    const char* names[] = {"数量", "単価", "金額", "消費税", "合計金額"};
    const char* captions[] = {"切捨て", "切り上げ", "四捨五入"};
    // Listed in button order, not by numeric value: the position in this array is the button
    // clicked, the entry is what OK should store.
    const int values[] = {Omit, Revalue, Round};
    for (int n = 0; n < 5; ++n) {
      for (int b = 0; b < 3; ++b)
        QTest::addRow("%s %s", names[n], captions[b]) << n << b << values[b];
    }
  }

  // 切捨て stores 1, 切り上げ 0 and 四捨五入 2, in the clicked group only.
  void buttonsMapToRoundingValues()
  {
    QFETCH(int, rule);
    QFETCH(int, button);
    QFETCH(int, roundType);
    // Start every rule at a value no button stands for, so each change shows.
    RoundingRules rules;
    // ByNumber counts from 1, while the edit and button arrays count from 0; hence the n + 1 in
    // the final loop. With rule 3 and button 1, the fourth rule becomes {1, Revalue} and the other
    // four stay {1, 7}.
    for (int n = 1; n <= 5; ++n)
      rules.ByNumber(n) = {1, 7};
    AnswerModal(m_form, [&] {
      Click(m_form->RoundButtons[size_t(rule)][size_t(button)]);
      Click(m_form->OkBtn);
    });
    QVERIFY(m_form->Execute(rules));
    for (int n = 0; n < 5; ++n)
      QCOMPARE(rules.ByNumber(n + 1), (RoundingRule{1, n == rule ? roundType : 7}));
  }

  // A rounding value of none of the three selects no button on a fresh
  // dialog, and OK keeps it; after an earlier opening the group keeps the
  // selection it had, and OK stores that.
  void otherRoundingValuesSelectNothing()
  {
    RoundingRules rules;
    rules.TaxRule = {2, 9};
    QList<GroupState> shown;
    AnswerModal(m_form, [&] {
      shown = Shown();
      Click(m_form->OkBtn);
    });
    QVERIFY(m_form->Execute(rules));
    QCOMPARE(shown[3], (GroupState{"2", -1}));
    QCOMPARE(rules.TaxRule, (RoundingRule{2, 9}));

    // This opening checks 切り上げ in the tax group, and Cancel leaves the button checked in the same
    // form. At the third opening the value 9 matches no button, so that selection stays and OK
    // writes Revalue over the 9.
    RoundingRules earlier;
    earlier.TaxRule.RoundType = Revalue;
    AnswerModal(m_form, [&] { Click(m_form->CancelBtn); });
    QVERIFY(!m_form->Execute(earlier));
    AnswerModal(m_form, [&] {
      shown = Shown();
      Click(m_form->OkBtn);
    });
    QVERIFY(m_form->Execute(rules));
    QCOMPARE(shown[3], (GroupState{"2", 1}));
    QCOMPARE(rules.TaxRule, (RoundingRule{2, Revalue}));
  }

  void returnInAnEditPressesOk()
  {
    RoundingRules rules;
    AnswerModal(m_form, [&] {
      TBaseEdit* edit = m_form->RatioEdits[4];
      ClearByKeys(edit);
      // The default rule shows "0", so the stored 2 proves that Return accepted the typed text and
      // did not merely close the dialog.
      QTest::keyClicks(edit, QStringLiteral("2"));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    QVERIFY(m_form->Execute(rules));
    QCOMPARE(rules.TotalRule, (RoundingRule{2, Omit}));
  }

  // The settings of new documents show on their pages and OK gives back
  // what was changed there; without them the pages cannot be used.
  void documentSettingsShowAndAreTakenOnOk()
  {
    RoundingRules rules;
    TSettingForm::DocumentSettings settings;
    settings.numberPatterns = {QStringLiteral("INV-{yyyy}-{0000}"), QString(), QStringLiteral("見{yy}{mm}-{000}")};
    settings.defaults.paymentTerms = PaymentTermsOfText(QStringLiteral("closing:20,1,10"));
    settings.defaults.estimateValidDays = 30;
    QStringList shown;
    AnswerModal(m_form, [&] {
      for (QLineEdit* edit : m_form->NumberPatternEdits)
        shown.append(edit->text());
      // The three combo texts are joined into one entry: closing day 20, month offset 1 and pay
      // day 10 read 20日翌月10日.
      shown.append(m_form->ClosingDayCombo->currentText() + m_form->MonthOffsetCombo->currentText() +
                   m_form->PayDayCombo->currentText());
      shown.append(m_form->ValidDaysSpin->text());
      QVERIFY(m_form->TermsButtons[2]->isChecked());
      // The blanks around the pattern are there to be trimmed; OK stores 納{0000}.
      m_form->NumberPatternEdits[1]->setText(QStringLiteral(" 納{0000} "));
      Click(m_form->TermsButtons[2]);
      // The last entry of both day lists is stored as 31. The month offset is left alone, so
      // closing:20,1,10 becomes closing:31,1,31.
      m_form->ClosingDayCombo->setCurrentIndex(m_form->ClosingDayCombo->count() - 1);
      m_form->PayDayCombo->setCurrentIndex(m_form->PayDayCombo->count() - 1);
      m_form->ValidDaysSpin->setValue(0);
      Click(m_form->OkBtn);
    });
    QVERIFY(m_form->Execute(rules, &settings));
    QCOMPARE(shown, (QStringList{"INV-{yyyy}-{0000}", "", "見{yy}{mm}-{000}", "20日翌月10日", "30 日間"}));
    QCOMPARE(settings.numberPatterns[1], QStringLiteral("納{0000}"));
    QCOMPARE(PaymentTermsText(settings.defaults.paymentTerms), QStringLiteral("closing:31,1,31"));
    QCOMPARE(settings.defaults.estimateValidDays, 0);

    // The same form opens again, now without settings, so pages enabled by the first opening have
    // to be disabled again. Starting at true and joining with || makes the test fail if either
    // page is still enabled.
    bool enabled = true;
    AnswerModal(m_form, [&] {
      enabled = m_form->NumberingTabSheet->isEnabled() || m_form->PaymentTermsTabSheet->isEnabled();
      Click(m_form->OkBtn);
    });
    QVERIFY(m_form->Execute(rules));
    QVERIFY(!enabled);
  }

  void cancelKeepsTheRules_data()
  {
    QTest::addColumn<bool>("escape");
    QTest::newRow("キャンセル") << false;
    QTest::newRow("Esc") << true;
  }

  void cancelKeepsTheRules()
  {
    QFETCH(bool, escape);
    RoundingRules rules = SomeRules();
    AnswerModal(m_form, [&] {
      // Changes decimals and buttons in four different groups, so that a rule written despite the
      // cancel would differ from SomeRules.
      ClearByKeys(m_form->RatioEdits[0]);
      QTest::keyClicks(m_form->RatioEdits[0], QStringLiteral("1"));
      ClearByKeys(m_form->RatioEdits[2]);
      Click(m_form->RoundButtons[1][2]);
      Click(m_form->RoundButtons[3][1]);
      if (escape)
        QTest::keyClick(Focused(), Qt::Key_Escape);
      else
        Click(m_form->CancelBtn);
    });
    QVERIFY(!m_form->Execute(rules));
    QCOMPARE(rules, SomeRules());

    // Reopening must show the rules again and not the abandoned input. Every rounding value here
    // has its button, so each group is set anew, unlike in otherRoundingValuesSelectNothing.
    QList<GroupState> reopened;
    AnswerModal(m_form, [&] {
      reopened = Shown();
      Click(m_form->CancelBtn);
    });
    QVERIFY(!m_form->Execute(rules));
    QCOMPARE(reopened, (QList<GroupState>{{"2", 2}, {"1", 1}, {"0", 0}, {"2", 0}, {"1", 2}}));
  }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(SettingFormTest)
#include "SettingFormTest.moc"
