/*
 * Checks a flat tool button that can stay down as one of a group, using real mouse events and
 * pixels of the grabbed picture. A bar of three buttons in one group is the shared setting: a
 * click latches a button, releases its neighbours and then calls OnClick. The look depends on the
 * latched, hovered, pressed and disabled states, so the drawing tests bring the pointer to a known
 * place first and wait until the button has noticed.
 */
#include "controls/SpeedButton2.h"
#include "WidgetTestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

using namespace kestrix;
using kestrix::test::Grab;

namespace {

// Blue comes first: 0xF7E7C6 is blue F7, green E7 and red C6, a pale blue.
constexpr uint32_t kKindDown = 0xF7E7C6;

// The three kind buttons of the tool bar.
struct KindBar {
  QWidget window;
  QLineEdit* edit = new QLineEdit(&window);
  TSpeedButton2* buttons[3];

  KindBar()
  {
    edit->setGeometry(0, 50, 80, 24);
    const char* captions[] = {"請求書", "納品書", "見積書"};
    for (int i = 0; i < 3; ++i) {
      buttons[i] = new TSpeedButton2(&window);
      buttons[i]->setGeometry(1 + 100 * i, 4, 100, 30);
      buttons[i]->setFont(test::PageFont(13));
      buttons[i]->setCaption(QString::fromUtf8(captions[i]));
      buttons[i]->setGroupIndex(1);
      buttons[i]->setDownColor(kKindDown);
      buttons[i]->setDownBorderColor(colors::Silver);
    }
    // Has to follow setGroupIndex, since a button outside a group does not stay down.
    buttons[0]->setLatchedDown(true);
    window.resize(320, 90);
    window.show();
    window.activateWindow();
  }
  QList<bool> Downs() const { return {buttons[0]->Down(), buttons[1]->Down(), buttons[2]->Down()}; }
};

} // namespace

class SpeedButton2Test : public QObject
{
  Q_OBJECT

private slots:
  void groupKeepsExactlyOneDown();
  void allowAllUpLetsTheLastOneGo();
  void downButtonLook();
  void hoverAndPressedColoursClearOnLeave();
  void disabledLook();
};

void SpeedButton2Test::groupKeepsExactlyOneDown()
{
  KindBar bar;
  QVERIFY(QTest::qWaitForWindowActive(&bar.window));
  // Gives the focus to the edit, so that the check after the click can tell whether a button took
  // it.
  bar.edit->setFocus();
  QList<QObject*> clicked;
  QList<bool> downWhenClicked;
  for (TSpeedButton2* b : bar.buttons)
    b->OnClick = [&, b](QObject* sender) {
      clicked << sender;
      downWhenClicked << b->Down();
    };

  QCOMPARE(bar.Downs(), QList<bool>({true, false, false}));
  QTest::mouseClick(bar.buttons[1], Qt::LeftButton);
  QCOMPARE(bar.Downs(), QList<bool>({false, true, false}));
  QCOMPARE(clicked, QList<QObject*>({bar.buttons[1]}));
  // The button was already down when its handler ran, so a handler may rely on the new state of
  // the group.
  QCOMPARE(downWhenClicked, QList<bool>({true}));
  QVERIFY(bar.edit->hasFocus());  // speed buttons never take the focus

  // Clicking the down button again keeps it down and still clicks.
  QTest::mouseClick(bar.buttons[1], Qt::LeftButton);
  QCOMPARE(bar.Downs(), QList<bool>({false, true, false}));
  QCOMPARE(clicked.size(), 2);

  // Releasing it from the program does not leave the group empty.
  bar.buttons[1]->setLatchedDown(false);
  // The program can only move the down state to another button, not clear it, as long as the group
  // does not allow all up.
  QCOMPARE(bar.Downs(), QList<bool>({false, true, false}));
  bar.buttons[2]->setLatchedDown(true);
  QCOMPARE(bar.Downs(), QList<bool>({false, false, true}));

  // A press released outside the button is no click.
  QTest::mousePress(bar.buttons[0], Qt::LeftButton);
  // The point is relative to the button, so -20, -20 lies above and to the left of it.
  QTest::mouseRelease(bar.buttons[0], Qt::LeftButton, {}, QPoint(-20, -20));
  QCOMPARE(bar.Downs(), QList<bool>({false, false, true}));
  QCOMPARE(clicked.size(), 2);

  // Outside a group a button never stays down.
  TSpeedButton2 loose;
  loose.setLatchedDown(true);
  QVERIFY(!loose.Down());
}

void SpeedButton2Test::allowAllUpLetsTheLastOneGo()
{
  KindBar bar;
  QVERIFY(QTest::qWaitForWindowActive(&bar.window));
  // Set on the third button while the first is clicked: the permission counts for the whole group.
  bar.buttons[2]->setAllowAllUp(true);
  QTest::mouseClick(bar.buttons[0], Qt::LeftButton);
  QCOMPARE(bar.Downs(), QList<bool>({false, false, false}));
}

void SpeedButton2Test::downButtonLook()
{
  KindBar bar;
  QVERIFY(QTest::qWaitForWindowActive(&bar.window));
  // Takes the pointer off the buttons, because hovering changes the colours. The button learns of
  // it through the event loop, hence the waiting check that follows.
  QTest::mouseMove(bar.window.windowHandle(), QPoint(5, 85));
  QTRY_VERIFY(!bar.buttons[0]->Hovered());
  const QImage down = Grab(*bar.buttons[0]);
  // Point (3, 3) is on the face, clear of border and caption, and (0, 0) is on the border.
  QVERIFY(test::IsColor(down, 3, 3, kKindDown));
  QVERIFY(test::IsColor(down, 0, 0, colors::Silver));
  // The caption in DownFontColor (blue), the others in black.
  auto bluish = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c(image.pixel(x, y));
        // The margin of 80 catches the softened edges of blue text but not the face, whose blue is
        // only 247 - 198 = 49 above its red.
        count += c.blue() - c.red() > 80 && c.blue() - c.green() > 80 ? 1 : 0;
      }
    return count;
  };
  QVERIFY(bluish(down) > 0);
  const QImage up = Grab(*bar.buttons[1]);
  QVERIFY(test::IsColor(up, 3, 3, colors::White));
  QVERIFY(test::IsColor(up, 0, 0, colors::Silver));
  QCOMPARE(bluish(up), 0);
  // Leaves out the one-pixel border, so that anything not white must be the caption.
  QVERIFY(test::InkCount(up, up.rect().adjusted(1, 1, -1, -1), colors::White) > 0);
}

void SpeedButton2Test::hoverAndPressedColoursClearOnLeave()
{
  KindBar bar;
  QVERIFY(QTest::qWaitForWindowActive(&bar.window));
  TSpeedButton2* button = bar.buttons[1];
  button->setMouseDownColor(0x00FF00);
  // Red, to stand apart from the silver border of a button at rest; hovering alone is enough to
  // show it.
  button->setDownBorderColor(0x0000FF);
  QWindow* window = bar.window.windowHandle();
  const QPoint inside = button->geometry().center();
  const QPoint outside(5, 85);

  QTest::mouseMove(window, inside);
  QTRY_VERIFY(button->Hovered());
  QImage image = Grab(*button);
  QVERIFY(test::IsColor(image, 3, 3, 0xF7E7C6));
  QVERIFY(test::IsColor(image, 0, 0, 0x0000FF));

  QTest::mousePress(window, Qt::LeftButton, {}, inside);
  QVERIFY(button->Pressed());
  QVERIFY(test::IsColor(Grab(*button), 3, 3, 0x00FF00));

  QTest::mouseMove(window, outside);
  QTRY_VERIFY(!button->Hovered());
  // Leaving with the mouse button still held ends the pressed state, so the release outside cannot
  // latch the button.
  QVERIFY(!button->Pressed());
  image = Grab(*button);
  QVERIFY(test::IsColor(image, 3, 3, colors::White));
  QVERIFY(test::IsColor(image, 0, 0, colors::Silver));
  QTest::mouseRelease(window, Qt::LeftButton, {}, outside);
  QCOMPARE(bar.Downs(), QList<bool>({true, false, false}));
}

void SpeedButton2Test::disabledLook()
{
  TSpeedButton2 button;
  button.resize(100, 30);
  button.setFont(test::PageFont(13));
  button.setCaption("ABC");
  button.setDisableFontColor(0x0000FF);
  button.setEnabled(false);
  const QImage image = Grab(button);
  // 0x0000FF is red in this byte order, so reddish pixels on the white face can only come from the
  // caption.
  QVERIFY(test::ReddishCount(image, image.rect()) > 0);
  QVERIFY(test::IsColor(image, 3, 3, colors::White));
}

QTEST_MAIN(SpeedButton2Test)
#include "SpeedButton2Test.moc"
