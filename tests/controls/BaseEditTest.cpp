/*
 * Drives TBaseEdit with key, mouse, clipboard and input-method events, then compares the text,
 * cursor, colours and painted pixels that result. Tests that depend on focus build a fresh Form or
 * TwoFields on the stack and wait for its window to become active before they move the focus; the
 * others use a bare field. Where many inputs share one check, a _data function supplies the rows
 * and Qt Test runs the function of the same name once per row. Painting is checked by grabbing the
 * widget into an image and looking at single pixels or at the bounds of the ink. The clipboard
 * belongs to the whole process, so a test sets it right before it pastes.
 */
#include "controls/BaseEdit.h"
#include "WidgetTestSupport.h"
#include "tests/InputMethodEvents.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace kestrix;
using kestrix::test::Grab;

namespace {

// Counts the keys that reach the parent, to see what a field passes on.
class KeyCountingWindow : public QWidget
{
public:
  // Qt offers a key event to the parent only when the child ignores it, so this stays 0 for keys
  // the field keeps to itself.
  int keys = 0;

protected:
  void keyPressEvent(QKeyEvent* event) override
  {
    ++keys;
    event->accept();
  }
};

// Types text key by key; letters beyond ASCII come as key events that carry
// only their text, as an input without a key code does.
void Type(QWidget* widget, const QString& text)
{
  // Goes by UTF-16 units: a character outside the basic plane would arrive as two halves, so test
  // strings should stay within it.
  for (QChar c : text) {
    // QTest maps a char to a key code as ASCII, so only codes below 128 can go that way.
    if (c.unicode() < 128)
      QTest::keyClick(widget, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// A field between two plain edits, in an active window.
// Two fields side by side in an active window: the input method's focus
// changes go from one to the other.
struct TwoFields {
  // Declared first because the initializers below pass its address as parent. The window then owns
  // both fields and deletes them, so they need no delete here.
  QWidget window;
  TBaseEdit* first = new TBaseEdit(&window);
  TBaseEdit* second = new TBaseEdit(&window);

  TwoFields()
  {
    first->setGeometry(0, 0, 160, 24);
    second->setGeometry(0, 30, 160, 24);
    window.resize(200, 60);
    window.show();
    window.activateWindow();
  }
};

// A press gives the focus to the line edit under it, so one call both leaves the old field and
// enters the new one, as a user's click does.
void Click(QWidget* widget)
{
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The three edits are created in tab order: Tab in the first one enters the tested field, and Tab
// there moves on to the last. The window counts the keys the field lets through.
struct Form {
  KeyCountingWindow window;
  QLineEdit* before = new QLineEdit(&window);
  TBaseEdit* edit = new TBaseEdit(&window);
  QLineEdit* after = new QLineEdit(&window);

  Form()
  {
    before->setGeometry(0, 0, 80, 24);
    edit->setGeometry(0, 30, 160, 24);
    after->setGeometry(0, 60, 80, 24);
    edit->setFont(test::PageFont(16));
    window.resize(200, 100);
    window.show();
    window.activateWindow();
  }
  // Moves the focus without sending a key, so key handlers and the window's count stay untouched.
  // The tab reason makes QLineEdit select its text, so keys typed next replace what was there.
  void Enter() { edit->setFocus(Qt::TabFocusReason); }
  void Leave() { after->setFocus(Qt::TabFocusReason); }
};

} // namespace

// Qt Test calls the private slots in the order they are declared and treats names ending in _data
// as row suppliers. The class holds no fields, so tests share no state through it.
class BaseEditTest : public QObject
{
  Q_OBJECT

private slots:
  void keyFilters_data();
  void keyFilters();
  void backspaceAndControlKeysAlwaysPass();
  void returnIsBlocked();
  void returnPassesWhenNotBlocked();
  void keyEventsCanBeConsumedOrReplaced();
  void focusConversions_data();
  void focusConversions();
  void formatIsOnlyANumberFormat();
  void conversionsDoNotRaiseOnChangeWithoutChange();
  void setIntValueWaitsWhileEditing();
  void valuesReadBack();
  void pasteTakesTheFirstLine_data();
  void pasteTakesTheFirstLine();
  void contextMenuPasteTakesTheFirstLine();
  void maxLengthLimitsTypingButNotTheProgram();
  void backgroundFollowsFocusAndReadOnly();
  void dxCountsTwiceForLeftAlignedText();
  void shrinkToFitShowsAWideFigureWhole();
  void readOnlyUsesItsOwnAlignment();
  void searchIconShowsInEmptyUnfocusedField();
  void imeModeDisableSwitchesTheInputMethodOff();
  void numberFieldsFoldFullWidthInput_data();
  void numberFieldsFoldFullWidthInput();
  void composedTextPassesOnKeyPress();
  void aCommitAfterAFocusChangeLandsOnce_data();
  void aCommitAfterAFocusChangeLandsOnce();
  void aCancelledCompositionNeverComesBack();
  void theFieldsOwnCommitsStillLand();
  void splitByText();
};

void BaseEditTest::keyFilters_data()
{
  QTest::addColumn<TEditKeyFilter>("filter");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("expected");
  QTest::newRow("None") << TEditKeyFilter::None << "a-1.あ" << "a-1.あ";
  // The hyphen and underscore pass along with letters and digits; the point, the percent sign and
  // the kana are dropped.
  QTest::newRow("Alphanumeric") << TEditKeyFilter::Alphanumeric << "aZ9-_.%あ" << "aZ9-_";
  QTest::newRow("Number takes the point, not the minus") << TEditKeyFilter::Number << "-12.5a" << "12.5";
  QTest::newRow("RealNumber takes both") << TEditKeyFilter::RealNumber << "-12.5a" << "-12.5";
  QTest::newRow("PostCode") << TEditKeyFilter::PostCode << "123-4567a." << "123-4567";
  // Digits and the slash pass. The hyphen and the letter vanish, which closes the gap between 1
  // and 2 and gives 2024/12.
  QTest::newRow("Date") << TEditKeyFilter::Date << "2024/1-2a" << "2024/12";
  QTest::newRow("Code") << TEditKeyFilter::Code << "aZ-_%+.*9/#あ" << "aZ-_%+.*9";
}

// Types the whole string and compares only the final text, so a refused key must not hold up those
// after it: with Number, "-12.5a" loses its first and last characters and 12.5 still gets in.
void BaseEditTest::keyFilters()
{
  QFETCH(TEditKeyFilter, filter);
  QFETCH(QString, typed);
  QFETCH(QString, expected);
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.edit->setKeyFilter(filter);
  form.Enter();
  Type(form.edit, typed);
  QCOMPARE(form.edit->text(), expected);
}

void BaseEditTest::backspaceAndControlKeysAlwaysPass()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  // This filter refuses letters, so A and C below can work only because Ctrl takes them past it.
  form.edit->setKeyFilter(TEditKeyFilter::Number);
  form.Enter();
  QTest::keyClicks(form.edit, "123");
  QTest::keyClick(form.edit, Qt::Key_Backspace);
  QCOMPARE(form.edit->text(), QString("12"));
  // Home puts the cursor before "12", so Delete removes the 1 and leaves "2".
  QTest::keyClick(form.edit, Qt::Key_Home);
  QTest::keyClick(form.edit, Qt::Key_Delete);
  QCOMPARE(form.edit->text(), QString("2"));
  QTest::keyClick(form.edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form.edit, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QString("2"));
}

// Blocking is on without being asked for: no property is set here. A blocked key must change no
// text, raise no OnKeyPress and not reach the window.
void BaseEditTest::returnIsBlocked()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  int presses = 0;
  form.edit->OnKeyPress = [&](QObject*, QChar&) { ++presses; };
  form.Enter();
  QTest::keyClicks(form.edit, "ab");
  // Typing "ab" raised the handler too; starting again from 0 leaves only the two keys below to
  // count.
  presses = 0;
  QTest::keyClick(form.edit, Qt::Key_Return);
  // The keypad's Enter has a key code of its own, apart from Return, so both need checking.
  QTest::keyClick(form.edit, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(form.edit->text(), QString("ab"));
  QCOMPARE(presses, 0);
  QCOMPARE(form.window.keys, 0);
}

void BaseEditTest::returnPassesWhenNotBlocked()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  // Once unblocked, Return raises OnKeyPress with character 13, adds nothing to the text, and is
  // left unaccepted so that the window gets it once.
  form.edit->setBlockReturnKey(false);
  QList<QChar> pressed;
  form.edit->OnKeyPress = [&](QObject*, QChar& key) { pressed << key; };
  form.Enter();
  QTest::keyClick(form.edit, Qt::Key_Return);
  QCOMPARE(pressed, QList<QChar>({QChar(13)}));
  QCOMPARE(form.edit->text(), QString());
  QCOMPARE(form.window.keys, 1);  // the window's default button may take it
}

void BaseEditTest::keyEventsCanBeConsumedOrReplaced()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  // The key comes by reference, and setting it to 0 consumes the press before the line edit acts
  // on it.
  form.edit->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Left)
      key = 0;
  };
  // A null character drops the key and any other value takes its place: "xab" loses the x, turns a
  // into A and keeps b, giving "Ab".
  form.edit->OnKeyPress = [](QObject*, QChar& key) {
    if (key == u'x')
      key = QChar();
    else if (key == u'a')
      key = u'A';
  };
  form.Enter();
  QTest::keyClicks(form.edit, "xab");
  QCOMPARE(form.edit->text(), QString("Ab"));
  QTest::keyClick(form.edit, Qt::Key_Left);
  // The cursor stands behind both characters. Had Left gone through, it would be at 1.
  QCOMPARE(form.edit->cursorPosition(), 2);
}

// Initial is the text set while the field lacks the focus, entered is what it becomes on gaining
// it, and left what it becomes on losing it again.
void BaseEditTest::focusConversions_data()
{
  QTest::addColumn<TEditDataType>("type");
  QTest::addColumn<bool>("useComma");
  QTest::addColumn<QString>("initial");
  QTest::addColumn<QString>("entered");
  QTest::addColumn<QString>("left");
  QTest::newRow("integer leading zeros") << TEditDataType::Integer << false << "0012" << "12" << "12";
  QTest::newRow("integer separators") << TEditDataType::Integer << true << "1234567" << "1234567" << "1,234,567";
  QTest::newRow("integer back from separators") << TEditDataType::Integer << true << "1,234,567" << "1234567"
                                                << "1,234,567";
  QTest::newRow("negative integer") << TEditDataType::Integer << true << "-1234" << "-1234" << "-1,234";
  // The sign does not count as a digit when separators go in, so three digits stay "-123" and not
  // "-,123".
  QTest::newRow("short negative") << TEditDataType::Integer << true << "-123" << "-123" << "-123";
  QTest::newRow("unreadable integer") << TEditDataType::Integer << true << "12a" << "" << "";
  // The value is beyond the 32-bit maximum of 2147483647, so it empties the field just as
  // unreadable text does.
  QTest::newRow("integer too large") << TEditDataType::Integer << false << "99999999999" << "" << "";
  // The separator goes and the decimals are cut, not rounded: 1,234.567 becomes 1234.56, where
  // rounding would give 1234.57.
  QTest::newRow("real truncated to two") << TEditDataType::Real << false << "1,234.567" << "1234.56" << "1234.56";
  QTest::newRow("real with separators") << TEditDataType::Real << true << "1234.567" << "1234.56" << "1,234.56";
  QTest::newRow("real of text") << TEditDataType::Real << true << "" << "" << "";
  // With string data the comma setting has no effect and leading zeros survive.
  QTest::newRow("string untouched") << TEditDataType::String << true << "0012" << "0012" << "0012";
}

void BaseEditTest::focusConversions()
{
  QFETCH(TEditDataType, type);
  QFETCH(bool, useComma);
  QFETCH(QString, initial);
  QFETCH(QString, entered);
  QFETCH(QString, left);
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.edit->setDataType(type);
  form.edit->setUseComma(useComma);
  form.edit->setText(initial);
  QString seenOnEnter;
  // Notes the text at the moment the handler runs, since looking after the focus change could not
  // tell which came first.
  form.edit->OnEnter = [&](QObject*) { seenOnEnter = form.edit->text(); };

  QTest::keyClick(form.before, Qt::Key_Tab);
  QVERIFY(form.edit->hasFocus());
  QCOMPARE(form.edit->text(), entered);
  QCOMPARE(seenOnEnter, entered);  // converted before OnEnter
  // Setting a line edit's text drops its selection, so the selection has to be made after the
  // conversion for the whole new text to be selected.
  QCOMPARE(form.edit->selectedText(), entered);

  QTest::keyClick(form.edit, Qt::Key_Tab);
  QCOMPARE(form.edit->text(), left);
  // Leaving puts the cursor back at the start, so a value wider than the field shows its
  // beginning.
  QCOMPARE(form.edit->cursorPosition(), 0);

  // A read-only field is never converted.
  form.edit->setReadOnly(true);
  form.edit->setText(initial);
  form.Enter();
  form.Leave();
  QCOMPARE(form.edit->text(), initial);
}

// The format is printf-like and is applied both on entering and on leaving. It may carry literal
// text around its one number, as "No.%05d" turns 42 into No.00042.
void BaseEditTest::formatIsOnlyANumberFormat()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.edit->setDataType(TEditDataType::Integer);
  form.edit->setFormat("No.%05d");
  form.edit->setText("42");
  form.Enter();
  QCOMPARE(form.edit->text(), QString("No.00042"));
  // Set while the field has the focus, so the plain 7 stays until Leave() formats it.
  form.edit->setText("7");
  form.Leave();
  QCOMPARE(form.edit->text(), QString("No.00007"));

  // Conversions that would read arguments we never pass are not applied.
  for (const char* hostile : {"%s", "%n", "%d%d", "%*d", "%ld", "abc"}) {
    // A refused format leaves the plain conversion, so 42 stays 42. "%d%d" would want a second
    // number, "%*d" a width and "%ld" a long; "abc" has no conversion at all.
    form.edit->setFormat(hostile);
    form.edit->setText("42");
    form.Enter();
    QCOMPARE(form.edit->text(), QString("42"));
    form.Leave();
    QCOMPARE(form.edit->text(), QString("42"));
  }

  form.edit->setDataType(TEditDataType::Real);
  form.edit->setFormat("%.3f円");
  form.edit->setText("1234.5");
  form.Leave();
  // The focus has been outside the field since the loop, so it is this entry that turns 1234.5
  // into 1234.500円.
  form.Enter();
  QCOMPARE(form.edit->text(), QString("1234.500円"));
}

void BaseEditTest::conversionsDoNotRaiseOnChangeWithoutChange()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.edit->setDataType(TEditDataType::Integer);
  form.edit->setUseComma(true);
  // Two digits need no separator, so entering and leaving both arrive at the same text. The
  // handler is set only afterwards, so this assignment is not counted.
  form.edit->setText("12");
  int changes = 0;
  form.edit->OnChange = [&](QObject* sender) {
    // On failure QCOMPARE returns from the lambda only. The failure is still recorded, but the
    // test body runs on.
    QCOMPARE(sender, form.edit);
    ++changes;
  };
  form.Enter();
  form.Leave();
  QCOMPARE(changes, 0);
  form.edit->setText("1234");
  QCOMPARE(changes, 1);
}

void BaseEditTest::setIntValueWaitsWhileEditing()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.edit->setDataType(TEditDataType::Integer);
  form.edit->setUseComma(true);
  // Without the focus the value is shown at once in its separated form.
  form.edit->SetIntValue(1234567);
  QCOMPARE(form.edit->text(), QString("1,234,567"));
  form.Enter();
  // While the field has the focus the call leaves the text alone: it shows 1234567, the entry form
  // of the earlier value, and not 5.
  form.edit->SetIntValue(5);
  QCOMPARE(form.edit->text(), QString("1234567"));
  form.Leave();
  // The constant that stands for "no value" empties the field instead of showing as a number.
  form.edit->SetIntValue(TBaseEdit::kNoIntValue);
  QCOMPARE(form.edit->text(), QString());

  form.edit->setUseComma(false);
  form.edit->setFormat("%05d");  // not applied by SetIntValue
  form.edit->SetIntValue(-1234);
  QCOMPARE(form.edit->text(), QString("-1234"));
}

void BaseEditTest::valuesReadBack()
{
  TBaseEdit edit;
  // One text with both of its readings. Surrounding blanks and separators are ignored; 12.5 and
  // 99999999999 have no integer reading but do have a real one; "inf" counts as no number.
  struct Case {
    const char* text;
    int32_t integer;
    double real;
  };
  const Case cases[] = {
      {"", TBaseEdit::kNoIntValue, TBaseEdit::kNoRealValue},
      {"   ", TBaseEdit::kNoIntValue, TBaseEdit::kNoRealValue},
      {" 1,234 ", 1234, 1234.0},
      {"-12", -12, -12.0},
      {"+7", 7, 7.0},
      {"12.5", TBaseEdit::kNoIntValue, 12.5},
      {"12円", TBaseEdit::kNoIntValue, TBaseEdit::kNoRealValue},
      {"inf", TBaseEdit::kNoIntValue, TBaseEdit::kNoRealValue},
      {"99999999999", TBaseEdit::kNoIntValue, 99999999999.0},
  };
  for (const Case& c : cases) {
    edit.setText(c.text);
    QCOMPARE(edit.IntValue(), c.integer);
    QCOMPARE(edit.RealValue(), c.real);
  }

  edit.setNumberOfDecimal(1);
  const struct {
    int32_t roundType;
    const char* expected;
  } modes[] = {{Omit, "1.2"}, {Revalue, "1.3"}, {Round, "1.2"}, {7, "1.2"}};
  // At one decimal 1.24 is cut to 1.2 by Omit, raised to 1.3 by Revalue and goes to the nearest,
  // 1.2, with Round. The unknown type 7 also gives 1.2.
  for (const auto& m : modes) {
    edit.setRoundType(m.roundType);
    edit.SetRealValue(1.24);
    QCOMPARE(edit.text(), QString(m.expected));
  }
  edit.setRoundType(Round);
  // 1.25 is exact in binary, so this is a true tie, and it goes up to 1.3. Rounding ties to even
  // would give 1.2.
  edit.SetRealValue(1.25);
  QCOMPARE(edit.text(), QString("1.3"));
  edit.setUseComma(true);
  edit.SetRealValue(1234567.25);
  QCOMPARE(edit.text(), QString("1,234,567.3"));
  // As with integers, the constant for "no value" gives an empty field, not a number.
  edit.SetRealValue(TBaseEdit::kNoRealValue);
  QCOMPARE(edit.text(), QString());
  edit.setText("x");
  edit.ClearValue();
  QCOMPARE(edit.text(), QString());
}

void BaseEditTest::pasteTakesTheFirstLine_data()
{
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("expected");
  QTest::newRow("LF") << "abc\ndef" << "xabc";
  // The carriage return has to go with the line feed, or it would stay as an invisible last
  // character.
  QTest::newRow("CR LF") << "abc\r\ndef" << "xabc";
  QTest::newRow("one line") << "abc" << "xabc";
  // The first line is empty here, so nothing is inserted and only the typed x remains.
  QTest::newRow("starts with a line feed") << "\nabc" << "x";
  QTest::newRow("not filtered") << "a-b" << "xa-b";
}

void BaseEditTest::pasteTakesTheFirstLine()
{
  QFETCH(QString, clipboard);
  QFETCH(QString, expected);
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.edit->setKeyFilter(TEditKeyFilter::Alphanumeric);
  form.Enter();
  // Typed first, so the result also shows that the paste goes in at the cursor and does not
  // replace the text.
  QTest::keyClicks(form.edit, "x");
  QGuiApplication::clipboard()->setText(clipboard);
  QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(form.edit->text(), expected);
}

void BaseEditTest::contextMenuPasteTakesTheFirstLine()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.Enter();
  QGuiApplication::clipboard()->setText("abc\ndef");
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form.edit->mapToGlobal(QPoint(5, 5)));
  // The code below runs while the menu is visible, so the handler must open it without waiting for
  // it to close.
  QApplication::sendEvent(form.edit, &event);
  QMenu* menu = nullptr;
  // A popup menu is a window of its own, so it is looked for among the top-level widgets and not
  // among the field's children.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
      menu = m;
  }
  QVERIFY(menu);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    // The label may be translated, so the action is known by the shortcut shown after the tab
    // character.
    if (action->text().endsWith(u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
      paste = action;
  }
  QVERIFY(paste);
  paste->trigger();
  // Closed by hand, since triggering an action from code does not close its menu.
  menu->close();
  QCOMPARE(form.edit->text(), QString("abc"));
}

void BaseEditTest::maxLengthLimitsTypingButNotTheProgram()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.edit->setMaxLengthForTyping(4);
  form.Enter();
  QTest::keyClicks(form.edit, "123456");
  QCOMPARE(form.edit->text(), QString("1234"));

  // With everything selected the paste replaces the four characters, so the limit has to be
  // measured on the result: "abcdef" is cut to "abcd", not refused for want of room.
  QTest::keyClick(form.edit, Qt::Key_A, Qt::ControlModifier);
  QGuiApplication::clipboard()->setText("abcdef");
  QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(form.edit->text(), QString("abcd"));

  // A document loaded with a longer text keeps all of it.
  form.edit->setText("a text longer than four");
  QCOMPARE(form.edit->text(), QString("a text longer than four"));
}

void BaseEditTest::backgroundFollowsFocusAndReadOnly()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  // Without a border the pixel at 1, 1 shows plain background.
  form.edit->setBeBorder(false);
  form.edit->setEnterColor(colors::EditEnter);
  form.edit->setExitColor(colors::EditExit);
  QCOMPARE(form.edit->CurrentBackColor(), colors::EditExit);
  QVERIFY(test::IsColor(Grab(*form.edit), 1, 1, colors::EditExit));

  form.Enter();
  QCOMPARE(form.edit->CurrentBackColor(), colors::EditEnter);
  QVERIFY(test::IsColor(Grab(*form.edit), 1, 1, colors::EditEnter));

  // The field still has the focus, so this shows that the read-only colour wins over the entry
  // colour.
  form.edit->setReadOnly(true);
  QCOMPARE(form.edit->CurrentBackColor(), colors::Silver);
  QVERIFY(test::IsColor(Grab(*form.edit), 1, 1, colors::Silver));

  form.edit->setReadOnly(false);
  form.edit->setBeBorder(true);
  form.edit->setBorderColor(0x0000FF);
  form.Leave();
  // The border is one pixel wide at this corner: 0, 0 has its colour and 1, 1 already has the
  // background's.
  const QImage image = Grab(*form.edit);
  QVERIFY(test::IsColor(image, 0, 0, 0x0000FF));
  QVERIFY(test::IsColor(image, 1, 1, colors::EditExit));
  form.edit->setEnabled(false);
  QVERIFY(test::IsColor(Grab(*form.edit), 0, 0, form.edit->DisableBorderColor()));
}

void BaseEditTest::shrinkToFitShowsAWideFigureWhole()
{
  // The charged amount's field: a figure of fifteen digits is wider than it.
  auto grab = [](const QString& text, bool shrink) {
    // Declared before the field, so the field is destroyed first and detaches itself; the parent
    // then does not delete an object that lives on the stack.
    QWidget parent;
    TBaseEdit edit(&parent);
    edit.setGeometry(0, 0, 272, 32);
    edit.setFont(test::PageFont(32));
    edit.setBeBorder(false);
    edit.setAlignmentEdit(taRightJustify);
    edit.setAlignmentReadOnly(taRightJustify);
    edit.setShrinkToFit(shrink);
    edit.setText(text);
    return Grab(edit);
  };
  const QString wide = "\\999,999,999,999,999-";
  const QImage cut = grab(wide, false);
  const QImage whole = grab(wide, true);
  // The same figure without its first character, the measure for where cut text begins.
  const QImage cutShorter = grab(wide.mid(1), false);
  const QRect cutInk = test::InkBounds(cut, cut.rect(), colors::White);
  const QRect wholeInk = test::InkBounds(whole, whole.rect(), colors::White);
  // Cut, the figure runs into the edge of the text area: without its first
  // character it starts at the same place, so that character is lost.
  QCOMPARE(test::InkBounds(cutShorter, cutShorter.rect(), colors::White).left(), cutInk.left());
  // Shrunk, it ends short of that edge, its right end where it was.
  QVERIFY(wholeInk.left() > cutInk.left());
  // The last character is drawn smaller, so its ink may end a pixel or two away from where it did.
  QVERIFY(qAbs(wholeInk.right() - cutInk.right()) <= 2);
  // The ink also gets lower, so the text is scaled in height too and not just squeezed sideways.
  QVERIFY(wholeInk.height() < cutInk.height());
  // A figure that fits is drawn as before.
  QCOMPARE(grab("\\3,960-", true), grab("\\3,960-", false));
}

void BaseEditTest::dxCountsTwiceForLeftAlignedText()
{
  auto inkLeft = [](TAlignment alignment, int dx) {
    QWidget parent;
    TBaseEdit edit(&parent);
    edit.setGeometry(0, 0, 160, 24);
    edit.setFont(test::PageFont(16));
    edit.setBeBorder(false);
    edit.setAlignmentEdit(alignment);
    edit.setDx(dx);
    edit.setText("1");
    const QImage image = Grab(edit);
    return test::InkBounds(image, image.rect(), colors::White).left();
  };
  // Comparing two grabs of the same digit cancels the blank space inside the glyph and leaves the
  // shift alone: 6 pixels for a dx of 3 on the left, 3 for the other alignments.
  QCOMPARE(inkLeft(taLeftJustify, 3) - inkLeft(taLeftJustify, 0), 6);
  QCOMPARE(inkLeft(taRightJustify, 3) - inkLeft(taRightJustify, 0), 3);
  QCOMPARE(inkLeft(taCenter, 3) - inkLeft(taCenter, 0), 3);
  QVERIFY(inkLeft(taRightJustify, 0) > inkLeft(taCenter, 0));
  QVERIFY(inkLeft(taCenter, 0) > inkLeft(taLeftJustify, 0));
}

void BaseEditTest::readOnlyUsesItsOwnAlignment()
{
  QWidget parent;
  TBaseEdit edit(&parent);
  edit.setGeometry(0, 0, 160, 24);
  edit.setBeBorder(false);
  edit.setAlignmentEdit(taLeftJustify);
  edit.setAlignmentReadOnly(taRightJustify);
  edit.setText("1");
  QVERIFY(edit.alignment() & Qt::AlignLeft);
  edit.setReadOnly(true);
  QVERIFY(edit.alignment() & Qt::AlignRight);
  const QImage image = Grab(edit);
  // The field is 160 wide, so ink that starts beyond 120 lies in its last quarter, which only
  // right alignment gives a single digit.
  QVERIFY(test::InkBounds(image, image.rect(), colors::Silver).left() > 120);
  // Through the line edit it is, the look follows just the same.
  static_cast<QLineEdit&>(edit).setReadOnly(false);
  // QLineEdit::setReadOnly is not virtual, so a call through the base cannot reach a version in
  // TBaseEdit. The look has to follow from the change of state itself.
  QVERIFY(edit.alignment() & Qt::AlignLeft);
  QCOMPARE(edit.CurrentBackColor(), edit.ExitColor());
}

void BaseEditTest::searchIconShowsInEmptyUnfocusedField()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  // Eight pixels square: magenta all round, with a red square from 2 to 5 in both directions.
  QImage icon(8, 8, QImage::Format_RGB32);
  icon.fill(Qt::magenta);  // the bottom-left colour is the transparent one
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x)
      icon.setPixelColor(x, y, Qt::red);
  form.edit->setBeBorder(false);
  form.edit->setSrchIcon(icon);
  form.edit->setUseSrchIcon(true);

  QImage image = Grab(*form.edit);
  // The icon sits one pixel off the right edge and centred in height, so its corner is at 151, 8.
  // Three pixels further in, at 154, 11, lies the red square.
  const int left = 160 - 8 - 1;
  const int top = (24 - 8) / 2;
  QCOMPARE(image.pixelColor(left + 3, top + 3), QColor(Qt::red));
  // The icon's magenta corner must let the white background show through.
  QCOMPARE(image.pixelColor(left, top), QColor(Qt::white));
  QCOMPARE(test::ColorCount(image, image.rect(), 0xFF00FF), 0);

  form.Enter();
  QTest::keyClicks(form.edit, "a");
  image = Grab(*form.edit);
  QVERIFY(image.pixelColor(left + 3, top + 3) != QColor(Qt::red));
  // Off from here on, so the field is empty and unfocused as in the first grab and only this
  // property keeps the icon away.
  form.edit->setUseSrchIcon(false);
  form.edit->clear();
  form.Leave();
  image = Grab(*form.edit);
  QVERIFY(image.pixelColor(left + 3, top + 3) != QColor(Qt::red));
}

void BaseEditTest::imeModeDisableSwitchesTheInputMethodOff()
{
  TBaseEdit edit;
  QVERIFY(edit.testAttribute(Qt::WA_InputMethodEnabled));
  QVERIFY(test::TakesInputMethod(&edit));
  edit.setImeMode(imDisable);
  QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));
  // What the input method asks: the attribute alone leaves QLineEdit's own
  // answer, "yes", in place.
  QVERIFY(!test::TakesInputMethod(&edit));
  QCOMPARE(edit.inputMethodQuery(Qt::ImEnabled), QVariant(false));
  // QLineEdit sets the input-method attribute itself when read-only changes, so the disabled mode
  // has to be put back after the round trip.
  edit.setReadOnly(true);
  edit.setReadOnly(false);
  QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));
  QVERIFY(!test::TakesInputMethod(&edit));
  edit.setImeMode(imHira);
  QVERIFY(edit.testAttribute(Qt::WA_InputMethodEnabled));
  QVERIFY(test::TakesInputMethod(&edit));
}

void BaseEditTest::numberFieldsFoldFullWidthInput_data()
{
  QTest::addColumn<TEditKeyFilter>("filter");
  QTest::addColumn<TEditDataType>("dataType");
  QTest::addColumn<bool>("numberInput");
  QTest::addColumn<QString>("entered");
  QTest::addColumn<QString>("expected");
  const auto none = TEditKeyFilter::None;
  const auto text = TEditDataType::String;
  QTest::newRow("Number") << TEditKeyFilter::Number << text << false << "２０．５" << "20.5";
  QTest::newRow("RealNumber") << TEditKeyFilter::RealNumber << text << false << "－１２．５" << "-12.5";
  QTest::newRow("PostCode") << TEditKeyFilter::PostCode << text << false << "０６０－０００１" << "060-0001";
  QTest::newRow("Date") << TEditKeyFilter::Date << text << false << "２０２５" << "2025";
  // The comma is folded but kept, since separators are taken out only when the focus changes, and
  // here the field keeps it.
  QTest::newRow("Integer data") << none << TEditDataType::Integer << false << "－１，２００" << "-1,200";
  QTest::newRow("Real data") << none << TEditDataType::Real << false << "１．２５" << "1.25";
  QTest::newRow("a number field by choice") << none << text << true << "－１，２００．５" << "-1,200.5";
  // Folding touches only digits and number signs; refusing other characters is left to the filter,
  // and None refuses nothing.
  QTest::newRow("kana stay kana, for the filter") << none << text << true << "１２こ" << "12こ";
  QTest::newRow("a text field keeps full width") << none << text << false << "１２－３" << "１２－３";
}

// Full-width digits, minus, comma and point count as typed ones in a number
// field, however they arrive: committed by the input method, typed as keys
// that carry them, or pasted.
void BaseEditTest::numberFieldsFoldFullWidthInput()
{
  QFETCH(TEditKeyFilter, filter);
  QFETCH(TEditDataType, dataType);
  QFETCH(bool, numberInput);
  QFETCH(QString, entered);
  QFETCH(QString, expected);
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.edit->setKeyFilter(filter);
  form.edit->setDataType(dataType);
  form.edit->setNumberInput(numberInput);
  // Any one of the three settings makes a number field. A row turns on at most one of them, so
  // each is shown to be enough alone.
  QCOMPARE(form.edit->NumberInput(), filter != TEditKeyFilter::None || dataType != TEditDataType::String || numberInput);

  form.Enter();
  test::ComposeAndCommit(form.edit, entered);
  QCOMPARE(form.edit->text(), expected);

  // Emptied before the next way in, so that text left from the previous one cannot make the
  // comparison pass.
  form.edit->clear();
  Type(form.edit, entered);
  QCOMPARE(form.edit->text(), expected);

  form.edit->clear();
  QGuiApplication::clipboard()->setText(entered);
  QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(form.edit->text(), expected);
}

// OnKeyPress judges composed characters as it judges typed ones.
void BaseEditTest::composedTextPassesOnKeyPress()
{
  Form form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  // Makes the field fold, so the handler's record below shows whether folding comes before or
  // after it.
  form.edit->setNumberInput(true);
  QString seen;
  form.edit->OnKeyPress = [&seen](QObject*, QChar& key) {
    seen += key;
    if (key == u'x')
      key = QChar();
  };
  form.Enter();
  test::ComposeAndCommit(form.edit, QStringLiteral("１x２"));
  // The handler gets the narrow 1 and 2, so folding comes first. It sees the x as well and clears
  // it, which leaves "12".
  QCOMPARE(seen, QStringLiteral("1x2"));
  QCOMPARE(form.edit->text(), QStringLiteral("12"));
}

void BaseEditTest::aCommitAfterAFocusChangeLandsOnce_data()
{
  QTest::addColumn<bool>("pluginCommitsOnTheWay");
  QTest::addColumn<bool>("secondTakesTheInputMethod");
  QTest::newRow("the plugin commits into the field left") << true << true;
  QTest::newRow("the composition is still open as the focus leaves") << false << true;
  QTest::newRow("into a field free of the input method") << true << false;
}

// Composing "tanaka" in one field, then a click on another: the composition
// lands in the first field once; the copy the input method commits after the
// focus moved never lands in the second.
void BaseEditTest::aCommitAfterAFocusChangeLandsOnce()
{
  QFETCH(bool, pluginCommitsOnTheWay);
  QFETCH(bool, secondTakesTheInputMethod);
  TwoFields form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  if (!secondTakesTheInputMethod) {
    // This filter also makes it a number field, which is why the last check expects narrow digits
    // in this case.
    form.second->setKeyFilter(TEditKeyFilter::Number);
    form.second->setImeMode(imDisable);
  }
  form.second->setText(QStringLiteral("12"));
  Click(form.first);
  const QString tanaka = QStringLiteral("たなか");
  test::Compose(form.first, tanaka);
  if (pluginCommitsOnTheWay)
    test::Commit(form.first, tanaka);  // Qt commits before it moves the focus
  // In the row with the composition still open, this click alone has to bring the text into the
  // first field. It lands right of the "12", so later text is added behind it.
  Click(form.second);
  QVERIFY(form.second->hasFocus());
  // Where nothing was committed on the way, the late text differs from the composition and still
  // must not land, so comparing the two texts would not be enough to recognise it.
  test::Commit(form.second, pluginCommitsOnTheWay ? tanaka : QStringLiteral("１５"));
  QCOMPARE(form.first->text(), tanaka);
  QCOMPARE(form.second->text(), QStringLiteral("12"));

  // What the user composes there afterwards is the field's own.
  test::ComposeAndCommit(form.second, QStringLiteral("３４"));
  QCOMPARE(form.second->text(), secondTakesTheInputMethod ? QStringLiteral("12３４") : QStringLiteral("1234"));
}

// "shiten", Space, Escape, Escape: the composition goes away; the text the
// plugin kept, committed on the next focus change, never lands.
void BaseEditTest::aCancelledCompositionNeverComesBack()
{
  TwoFields form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  form.first->setText(QStringLiteral("青葉"));
  Click(form.first);
  // Puts the cursor behind the existing text, so that a composition let in by mistake would be
  // added to it.
  QTest::keyClick(form.first, Qt::Key_End);
  test::Compose(form.first, QStringLiteral("支店"));
  // The first Escape turns the converted word back into its reading, and that reading is the text
  // the late commit carries.
  test::Compose(form.first, QStringLiteral("してn"));
  test::HideComposition(form.first);
  QCOMPARE(form.first->text(), QStringLiteral("青葉"));
  test::Commit(form.first, QStringLiteral("してn"));  // the plugin, as the click moves the focus
  Click(form.second);
  QCOMPARE(form.first->text(), QStringLiteral("青葉"));
  // The second field must stay empty too: the dropped text is not handed on to the field that
  // gains the focus.
  QCOMPARE(form.second->text(), QString());
}

// Commits of what the user composes or types in a field always land: after
// a click with nothing composed before it, from an input method that commits
// without showing a composition, and the same text composed again after a
// cancel.
void BaseEditTest::theFieldsOwnCommitsStillLand()
{
  TwoFields form;
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  Click(form.first);
  QTest::keyClicks(form.first, "ab");
  Click(form.second);
  // No composition comes first, and the text typed before the click came as plain keys, so there
  // is no late copy this could be taken for.
  test::Commit(form.second, QStringLiteral("、"));
  QCOMPARE(form.second->text(), QStringLiteral("、"));

  test::Compose(form.second, QStringLiteral("して"));
  test::HideComposition(form.second);
  // The same text was just cancelled, so a new composition has to end the refusal of it.
  test::ComposeAndCommit(form.second, QStringLiteral("して"));
  QCOMPARE(form.second->text(), QStringLiteral("、して"));

  // Enter in the first field, then a click on the second: nothing was left
  // to commit twice, so the second field's next commit is its own.
  Click(form.first);
  test::ComposeAndCommit(form.first, QStringLiteral("店"));
  // Lets the event loop run between the commit and the click, as when a user goes on a moment
  // later. In aCommitAfterAFocusChangeLandsOnce the click follows at once, and there the next
  // commit is dropped.
  QTest::qWait(1);
  Click(form.second);
  test::Commit(form.second, QStringLiteral("。"));
  QCOMPARE(form.first->text(), QStringLiteral("ab店"));
  QCOMPARE(form.second->text(), QStringLiteral("、して。"));
}

void BaseEditTest::splitByText()
{
  QStringList list{"stale"};
  // An empty text or an empty separator gives false and leaves the list as it was, so "stale"
  // survives both calls.
  QVERIFY(!TBaseEdit::SplitByText(list, "", ","));
  QVERIFY(!TBaseEdit::SplitByText(list, "a,b", ""));
  QCOMPARE(list, QStringList({"stale"}));
  // On success the old content is replaced. Parts are trimmed, so " c " becomes "c", and an empty
  // part in the middle keeps its place.
  QVERIFY(TBaseEdit::SplitByText(list, "a,,b, c ", ","));
  QCOMPARE(list, QStringList({"a", "", "b", "c"}));
  // The last part is blank once trimmed and is left out, unlike an empty one in the middle.
  QVERIFY(TBaseEdit::SplitByText(list, "a, ", ","));
  QCOMPARE(list, QStringList({"a"}));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(BaseEditTest)
#include "BaseEditTest.moc"
