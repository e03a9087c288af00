/*
 * Checks TBorderEdit, a container that stores and paints a text and hands the focus to an inner
 * edit while the user types. Entering fills the inner edit from the stored text, typing raises
 * OnChange, and the typed text is in Text() by the time OnExit runs. Focus tests build a Page and
 * first wait for its window to become active, since focus takes hold only in an active window.
 * Painting tests grab a lone box of 92 x 28 pixels and count or locate ink against white.
 */
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "WidgetTestSupport.h"
#include "tests/InputMethodEvents.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace kestrix;
using kestrix::test::Grab;

namespace {

// A window with an edit before and after the box, so focus can come and go
// through the tab chain.
struct Page {
  // Qt chains widgets for Tab in the order they are created, so this order of members gives
  // before, box, after. The window must stay first, as the others are built with it as parent.
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  TBorderEdit* box = new TBorderEdit(&window);
  QLineEdit* after = new QLineEdit(&window);

  Page()
  {
    before->setGeometry(0, 0, 80, 24);
    box->setGeometry(0, 30, 92, 28);
    after->setGeometry(0, 70, 80, 24);
    box->setFont(test::PageFont(16));
    window.resize(200, 120);
    window.show();
    window.activateWindow();
  }
};

} // namespace

class BorderEditTest : public QObject
{
  Q_OBJECT

private slots:
  void textRaisesOnChangeOnlyWhileEditing();
  void typedValueIsKeptAfterLeaving();
  void exitHandlerWritesTheStoredText();
  void tabStopIsRestoredAndShiftTabSkipsTheContainer();
  void clickEntersEditingAndRaisesMouseDown();
  void innerEditKeyEventsReachTheOwner();
  void innerEditGeometryFollowsFontAndFrame();
  void dispStrChangesOnlyWhatIsPainted();
  void placeholderShowsForBlankValue();
  void columnSeparatorsOfA92PixelBox();
  void columnsFillFromTheRight_data();
  void columnsFillFromTheRight();
  void longerValueShowsWhole_data();
  void longerValueShowsWhole();
  void zeroColumnsDoesNotCrash();
  void ampersandUnderlinesTheNextCharacter();
  void imeModeDisableSwitchesTheInputMethodOff();
  void numberBoxFoldsFullWidthInput();
  void compositionAcrossFocusChangesLandsOnce();
};

void BorderEditTest::textRaisesOnChangeOnlyWhileEditing()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  QList<QObject*> senders;
  page.box->OnChange = [&](QObject* sender) { senders << sender; };

  // Outside editing setText changes the stored text silently. The same call made while editing,
  // further down, raises OnChange once with the inner edit as sender.
  page.box->setText("100");
  QCOMPARE(senders.size(), 0);
  QCOMPARE(page.box->Text(), QString("100"));

  page.before->setFocus();
  QTest::keyClick(page.before, Qt::Key_Tab);
  QVERIFY(page.box->Editing());
  QCOMPARE(senders.size(), 0);  // entering fills the inner edit silently
  QCOMPARE(page.box->Edit()->text(), QString("100"));

  page.box->setText("200");
  QCOMPARE(senders.size(), 1);
  QCOMPARE(senders.first(), page.box->Edit());
}

void BorderEditTest::typedValueIsKeptAfterLeaving()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  int changes = 0;
  page.box->OnChange = [&](QObject*) { ++changes; };
  QStringList order;
  page.box->OnEnter = [&](QObject*) { order << "enter"; };
  page.box->OnExit = [&](QObject*) { order << "exit"; };

  // Focus given to the box is passed on to its inner edit. That hand-over must not count as
  // leaving, which is why order may hold just one enter and one exit at the end.
  page.box->setFocus(Qt::TabFocusReason);
  QVERIFY(page.box->Edit()->hasFocus());
  QTest::keyClicks(page.box->Edit(), "1234");
  QCOMPARE(changes, 4);

  page.after->setFocus(Qt::TabFocusReason);
  QVERIFY(!page.box->Editing());
  QCOMPARE(page.box->Text(), QString("1234"));
  QCOMPARE(order, QStringList({"enter", "exit"}));
  QCOMPARE(page.box->CanUndo(), false);
  QCOMPARE(page.box->SelLength(), 0);
}

void BorderEditTest::exitHandlerWritesTheStoredText()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  int changes = 0;
  page.box->OnChange = [&](QObject*) { ++changes; };
  // The handler reads the typed "5" and writes back "5.00". Editing must have ended before OnExit
  // is raised; otherwise this call would count as a second change.
  page.box->OnExit = [&](QObject*) { page.box->setText(page.box->Text() + ".00"); };

  page.box->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(page.box->Edit(), "5");
  QCOMPARE(changes, 1);
  page.after->setFocus(Qt::TabFocusReason);
  QCOMPARE(page.box->Text(), QString("5.00"));
  QCOMPARE(changes, 1);  // the box was no longer editing
}

void BorderEditTest::tabStopIsRestoredAndShiftTabSkipsTheContainer()
{
  // True shows that the tab stop comes back, false that leaving does not switch it on for a box
  // that had none.
  for (bool tabStop : {true, false}) {
    Page page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.box->setTabStop(tabStop);
    page.box->setFocus(Qt::MouseFocusReason);
    QVERIFY(page.box->Editing());
    // While the inner edit has the focus the box gives up its own tab stop. If it kept it,
    // Shift+Tab would go from the inner edit back to the box, which would pass the focus straight
    // in again.
    QCOMPARE(page.box->TabStop(), false);

    QTest::keyClick(page.box->Edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(page.before->hasFocus(), "Shift+Tab must leave the box, not land on its container");
    QVERIFY(!page.box->Editing());
    QCOMPARE(page.box->TabStop(), tabStop);

    // With its tab stop back, Tab reaches the box again, and only then.
    QTest::keyClick(page.before, Qt::Key_Tab);
    QCOMPARE(page.box->Editing(), tabStop);
  }
}

void BorderEditTest::clickEntersEditingAndRaisesMouseDown()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  page.before->setFocus();
  QPoint pressedAt;
  QObject* sender = nullptr;
  page.box->OnMouseDown = [&](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    sender = s;
    pressedAt = QPoint(x, y);
  };
  // The frame's corner lies outside the inner edit.
  QTest::mouseClick(page.box, Qt::LeftButton, {}, QPoint(1, 1));
  QVERIFY(page.box->Editing());
  QVERIFY(page.box->Edit()->hasFocus());
  // A press on the frame is reported in box coordinates. The double click below hits the inner
  // edit but still names the box as sender.
  QCOMPARE(sender, page.box);
  QCOMPARE(pressedAt, QPoint(1, 1));

  int dblClicks = 0;
  page.box->OnDblClick = [&](QObject* s) {
    QCOMPARE(s, page.box);
    ++dblClicks;
  };
  QTest::mouseDClick(page.box->Edit(), Qt::LeftButton);
  QCOMPARE(dblClicks, 1);
}

void BorderEditTest::innerEditKeyEventsReachTheOwner()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  QObject* downSender = nullptr;
  page.box->OnKeyDown = [&](QObject* s, int& key, Qt::KeyboardModifiers) {
    downSender = s;
    if (key == Qt::Key_Up)
      key = 0;
  };
  // The handler takes the key by reference: clearing it drops the key, another character replaces
  // it. "1x2a" therefore loses the x and turns a into b, giving "12b".
  page.box->OnKeyPress = [&](QObject*, QChar& key) {
    if (key == u'x')
      key = QChar();
    else if (key == u'a')
      key = u'b';
  };
  page.box->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(page.box->Edit(), "1x2a");
  QCOMPARE(page.box->Text(), QString("12b"));
  QCOMPARE(downSender, page.box->Edit());
}

void BorderEditTest::innerEditGeometryFollowsFontAndFrame()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  page.box->setBorderDraw(true);
  page.box->setAlignment(taRightJustify);
  page.box->setFocus(Qt::TabFocusReason);
  const int h = QFontMetrics(page.box->font()).height();
  // With h = 16 the edit is 18 high and starts at (28 - 16 - 2) / 2 = 5; h = 30 would give -2,
  // which is held at 0. A width of 89 from column 2 ends at column 90 and leaves column 91 to the
  // frame.
  QCOMPARE(page.box->Edit()->geometry(), QRect(2, std::max(0, (28 - h - 2) / 2), 92 - 3, h + 2));
  QVERIFY(page.box->Edit()->alignment() & Qt::AlignRight);
  QCOMPARE(page.box->Edit()->font(), page.box->font());
}

void BorderEditTest::dispStrChangesOnlyWhatIsPainted()
{
  TBorderEdit box;
  box.resize(92, 28);
  box.setFont(test::PageFont(16));
  box.setText("12");
  const QImage plain = Grab(box);
  // The handler changes the string about to be painted; Text() has to stay at "12" while the
  // picture gains ink.
  box.OnDispStr = [](QObject*, QString& s) { s += "円"; };
  const QImage suffixed = Grab(box);
  QCOMPARE(box.Text(), QString("12"));
  QVERIFY(test::InkCount(suffixed, suffixed.rect(), colors::White) >
          test::InkCount(plain, plain.rect(), colors::White));
}

void BorderEditTest::placeholderShowsForBlankValue()
{
  TBorderEdit box;
  box.resize(92, 28);
  box.setNoCaption("未入力");
  box.setNoCaptionFont(test::PageFont(12));
  box.setNoCaptionFontColor(0x0000FF);  // pure red
  box.setText("  \t");

  box.setNoCaptionDraw(true);
  QImage image = Grab(box);
  QVERIFY(test::ReddishCount(image, image.rect()) > 0);

  box.setNoCaptionDraw(false);
  image = Grab(box);
  QCOMPARE(test::InkCount(image, image.rect(), colors::White), 0);

  box.setNoCaptionDraw(true);
  box.setText("7");
  image = Grab(box);
  QCOMPARE(test::ReddishCount(image, image.rect()), 0);
}

void BorderEditTest::columnSeparatorsOfA92PixelBox()
{
  TBorderEdit box;
  box.resize(92, 28);
  box.setColSeparateDraw(true);
  box.setColSeparateNum(7);
  box.setColPen(QPen(BgrColor(0x0000FF)));
  const QImage image = Grab(box);
  QList<int> lines;
  for (int x = 0; x < image.width(); ++x) {
    if (test::IsColor(image, x, 5, 0x0000FF))
      lines << x;
  }
  // Seven columns give six lines. 92 / 7 is 13 with one pixel over, which goes to the leftmost
  // column: 92 - 6 * 13 = 14, then a line every 13 pixels.
  QCOMPARE(lines, QList<int>({14, 27, 40, 53, 66, 79}));
}

void BorderEditTest::columnsFillFromTheRight_data()
{
  QTest::addColumn<QString>("value");
  QTest::addColumn<QList<bool>>("inked");
  QTest::newRow("shorter than the columns") << "12345" << QList<bool>{false, false, true, true, true, true, true};
  QTest::newRow("empty") << "" << QList<bool>{false, false, false, false, false, false, false};
}

void BorderEditTest::columnsFillFromTheRight()
{
  QFETCH(QString, value);
  QFETCH(QList<bool>, inked);
  TBorderEdit box;
  box.resize(92, 28);
  box.setFont(test::PageFont(16));
  box.setColSeparateDraw(true);
  box.setColSeparateNum(7);
  // Column lines would be counted as ink, so they are not drawn here.
  box.setColPen(QPen(Qt::NoPen));
  box.setText(value);
  const QImage image = Grab(box);
  const int edges[] = {0, 14, 27, 40, 53, 66, 79, 91};
  for (int i = 0; i < 7; ++i) {
    // Each strip starts one pixel after its left edge and stops before the next: the first covers
    // x 1 to 13, the last 80 to 90.
    const QRect column(edges[i] + 1, 0, edges[i + 1] - edges[i] - 1, 28);
    QCOMPARE(test::InkCount(image, column, colors::White) > 0, inked.at(i));
  }
}

void BorderEditTest::longerValueShowsWhole_data()
{
  QTest::addColumn<QString>("value");
  QTest::newRow("nine characters") << "123456789";
  QTest::newRow("a subtotal of eight digits") << "12,345,670";
  QTest::newRow("wider than the box") << "1,234,567,890,123";
}

void BorderEditTest::longerValueShowsWhole()
{
  // More characters than columns: drawn plain, right-aligned, never cut.
  QFETCH(QString, value);
  auto render = [&](bool columns) {
    TBorderEdit box;
    box.resize(92, 28);
    box.setFont(test::PageFont(16));
    box.setAlignment(taRightJustify);
    box.setBorderDraw(true);
    box.setColSeparateDraw(columns);
    box.setColSeparateNum(7);
    box.setColPen(QPen(BgrColor(0x0000FF)));
    box.setText(value);
    return Grab(box);
  };
  const QImage image = render(true);
  // More characters than the seven columns must switch column drawing off altogether, so both
  // pictures are equal pixel by pixel.
  QCOMPARE(image, render(false));
  QCOMPARE(test::ReddishCount(image, image.rect()), 0);  // no column lines
  const QRect ink = test::InkBounds(image, image.rect().adjusted(1, 1, -1, -1), colors::White);
  // The searched area runs from x 1 to 90, inside the frame. A cut value would have ink right at
  // the left edge, so ink must start beyond 2; ending at 86 or later shows the right alignment.
  QVERIFY2(ink.left() > 2, "the value touches the left edge: it may be cut");
  QVERIFY(ink.right() >= 86);
}

void BorderEditTest::zeroColumnsDoesNotCrash()
{
  TBorderEdit box;
  box.resize(92, 28);
  box.setColSeparateDraw(true);
  box.setColSeparateNum(0);
  box.setText("12");
  const QImage image = Grab(box);
  QVERIFY(test::InkCount(image, image.rect(), colors::White) > 0);
}

void BorderEditTest::ampersandUnderlinesTheNextCharacter()
{
  auto render = [](const QString& text) {
    TBorderEdit box;
    box.resize(92, 28);
    box.setFont(test::PageFont(16));
    box.setText(text);
    return Grab(box);
  };
  const QImage plain = render("AB");
  const QImage marked = render("A&B");
  // The ampersand itself is not drawn: the text keeps its width ...
  QCOMPARE(test::InkBounds(marked, marked.rect(), colors::White).left(),
           test::InkBounds(plain, plain.rect(), colors::White).left());
  // The underline counts as ink too and may reach a pixel past the letter, hence the tolerance.
  QVERIFY(std::abs(test::InkBounds(marked, marked.rect(), colors::White).right() -
                   test::InkBounds(plain, plain.rect(), colors::White).right()) <= 1);
  // ... and the B gains an underline.
  QVERIFY(test::InkCount(marked, marked.rect(), colors::White) > test::InkCount(plain, plain.rect(), colors::White));
}

QTEST_MAIN(BorderEditTest)
#include "BorderEditTest.moc"

void BorderEditTest::imeModeDisableSwitchesTheInputMethodOff()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  page.box->setImeMode(imHira);
  QVERIFY(test::TakesInputMethod(page.box->Edit()));
  page.box->setImeMode(imDisable);
  QVERIFY(!page.box->Edit()->testAttribute(Qt::WA_InputMethodEnabled));
  // What the input method asks: QLineEdit would answer "yes" itself.
  QVERIFY(!test::TakesInputMethod(page.box->Edit()));
  // Asked again after entering, because taking the focus must not switch the input method back on.
  page.box->setFocus(Qt::TabFocusReason);
  QVERIFY(!test::TakesInputMethod(page.box->Edit()));
}

// Full-width digits, minus, comma and point count as typed ones in a box
// that takes a number, composed or typed; other boxes keep what arrives.
void BorderEditTest::numberBoxFoldsFullWidthInput()
{
  for (bool number : {true, false}) {
    Page page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.box->setNumberInput(number);
    page.box->setFocus(Qt::TabFocusReason);
    test::ComposeAndCommit(page.box->Edit(), QStringLiteral("－１，２００"));
    // Full-width characters have no key of their own in Qt, so they are sent as text with
    // Key_unknown. With the composed part before them this covers both ways of input: －１，２００ and
    // ．５ become -1,200.5 when folding is on.
    QTest::sendKeyEvent(QTest::Click, page.box->Edit(), Qt::Key_unknown, QStringLiteral("．"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, page.box->Edit(), Qt::Key_unknown, QStringLiteral("５"), Qt::NoModifier);
    page.after->setFocus(Qt::TabFocusReason);
    QCOMPARE(page.box->Text(), number ? QStringLiteral("-1,200.5") : QStringLiteral("－１，２００．５"));
  }
}

// A composition open as the focus leaves the box stays in it, once; the copy
// the input method commits after a focus change from a composing field never
// lands in the box.
void BorderEditTest::compositionAcrossFocusChangesLandsOnce()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  auto* field = new TBaseEdit(&page.window);
  field->setGeometry(100, 0, 80, 24);
  field->show();
  page.box->setNumberInput(true);
  page.box->setText(QStringLiteral("300"));

  field->setFocus(Qt::MouseFocusReason);
  test::Compose(field, QStringLiteral("１５"));
  page.box->setFocus(Qt::MouseFocusReason);
  QVERIFY(page.box->Edit()->hasFocus());
  // The field has already kept its １５ when it lost the focus, so this commit is a duplicate. If
  // the box accepted it, 300 would change.
  test::Commit(page.box->Edit(), QStringLiteral("１５"));
  QCOMPARE(field->text(), QStringLiteral("１５"));
  QCOMPARE(page.box->Text(), QStringLiteral("300"));

  // With everything selected the composition replaces 300. The result 200, not 300200 or 200200,
  // shows that it was folded and taken once.
  page.box->Edit()->selectAll();
  test::Compose(page.box->Edit(), QStringLiteral("２００"));
  page.after->setFocus(Qt::MouseFocusReason);
  QCOMPARE(page.box->Text(), QStringLiteral("200"));
}
