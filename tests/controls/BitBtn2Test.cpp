/*
 * Checks how TBitBtn2 looks and what it reports, by sending it mouse, focus and enabled-state
 * changes and reading pixels from a grabbed picture. Tests that need real hover or focus build a
 * Bar and wait until its window is active before they send input. The others use a button of fixed
 * size, so expected positions can be worked out from that size. Colours are numbers with blue in
 * the high byte and red in the low one: 0xFF0000 is blue, 0x0000FF red.
 */
#include "controls/BitBtn2.h"
#include "WidgetTestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

using namespace kestrix;
using kestrix::test::Grab;

namespace {

// Pixels are compared with these exactly. Bar gives kDown and kBorder to the button, while kFace
// and kHover have to match what the button paints without being told.
constexpr uint32_t kFace = 0xFFFFFF;
constexpr uint32_t kHover = 0xF7E7C6;
constexpr uint32_t kDown = 0x00FF00;  // pure green, easy to tell apart
constexpr uint32_t kBorder = 0x0000FF;

// The window is declared first because both widgets take it as parent in their initialisers; as
// parent it also deletes them.
struct Bar {
  QWidget window;
  QLineEdit* other = new QLineEdit(&window);
  TBitBtn2* button = new TBitBtn2(&window);

  Bar()
  {
    other->setGeometry(0, 0, 60, 24);
    button->setGeometry(100, 10, 100, 30);
    button->setFont(test::PageFont(13));
    button->setCaption("保存(F3)");
    button->setDownColor(kDown);
    button->setBorderColor(kBorder);
    window.resize(300, 100);
    window.show();
    window.activateWindow();
    // Parks the pointer left of the button, which covers x 100 to 199 and y 10 to 39. A pointer
    // resting on it would start a test in the hover colour.
    QTest::mouseMove(&window, QPoint(5, 80));
  }
  QPoint Centre() const { return button->rect().center(); }
};

// An image whose bottom-left pixel (magenta) marks the transparent colour.
QImage Swatch(int size, QColor ink)
{
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  // The loops leave a magenta rim one pixel wide, so a swatch of 12 holds 10 * 10 = 100 ink pixels
  // and one of 20 shows ink 18 wide.
  for (int y = 1; y < size - 1; ++y)
    for (int x = 1; x < size - 1; ++x)
      image.setPixelColor(x, y, ink);
  return image;
}

} // namespace

class BitBtn2Test : public QObject
{
  Q_OBJECT

private slots:
  void hoverAndPressedColoursClearOnLeave();
  void clickRaisesEvents();
  void disabledShowsBitmapAndGreyCaption();
  void imageAloneSitsHalfTheSpacingLeftOfCentre();
  void imageAboveCaption();
  void settingEnabledAlwaysRaisesUpdateEnable();
  void disabledThroughTheWidgetLooksDisabled();
  void focusRectangleIsDotted();
};

// Pixel (3, 3) is sampled throughout: it lies inside the border and the dotted focus rectangle and
// clear of the caption, so it shows the bare background.
void BitBtn2Test::hoverAndPressedColoursClearOnLeave()
{
  Bar bar;
  QVERIFY(QTest::qWaitForWindowActive(&bar.window));
  // Through the window, so the window system's enter, leave and mouse grab apply.
  QWindow* window = bar.window.windowHandle();
  const QPoint outside(5, 80);
  const QPoint inside = bar.button->geometry().center();
  QTest::mouseMove(window, outside);
  QVERIFY(test::IsColor(Grab(*bar.button), 3, 3, kFace));

  int enters = 0;
  int leaves = 0;
  bar.button->OnMouseEnter = [&](QObject*) { ++enters; };
  bar.button->OnMouseLeave = [&](QObject*) { ++leaves; };
  QTest::mouseMove(window, inside);
  // Enter and leave come through the window system and may arrive late, so the test polls before
  // it compares the counter.
  QTRY_VERIFY(bar.button->Hovered());
  QCOMPARE(enters, 1);
  QVERIFY(test::IsColor(Grab(*bar.button), 3, 3, kHover));

  QTest::mousePress(window, Qt::LeftButton, {}, inside);
  QVERIFY(bar.button->Pressed());
  QVERIFY(test::IsColor(Grab(*bar.button), 3, 3, kDown));

  // Still holding the button, off it: both looks go.
  QTest::mouseMove(window, outside);
  QTRY_VERIFY(!bar.button->Hovered());
  QCOMPARE(leaves, 1);
  QVERIFY(!bar.button->Pressed());
  QVERIFY(test::IsColor(Grab(*bar.button), 3, 3, kFace));

  // Back on it with the button still held: hover again, but not pressed.
  QTest::mouseMove(window, inside);
  QTRY_VERIFY(bar.button->Hovered());
  QVERIFY(test::IsColor(Grab(*bar.button), 3, 3, kHover));
  QTest::mouseRelease(window, Qt::LeftButton, {}, inside);
  QTest::mouseMove(window, outside);
  QTRY_VERIFY(!bar.button->Hovered());
  QCOMPARE(leaves, 2);
}

void BitBtn2Test::clickRaisesEvents()
{
  Bar bar;
  QVERIFY(QTest::qWaitForWindowActive(&bar.window));
  QStringList events;
  QList<Qt::MouseButton> buttons;
  QPoint pressedAt;
  QObject* sender = nullptr;
  bar.button->OnMouseDown = [&](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    sender = s;
    buttons << b;
    pressedAt = QPoint(x, y);
    events << "down";
  };
  bar.button->OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { events << "up"; };
  bar.button->OnClick = [&](QObject*) { events << "click"; };
  // Sent to the widget itself, so (10, 12) is in the button's own coordinates and must reach
  // OnMouseDown unchanged. The click is expected after the release, not on the press.
  QTest::mouseClick(bar.button, Qt::LeftButton, {}, QPoint(10, 12));
  QCOMPARE(events, QStringList({"down", "up", "click"}));
  QCOMPARE(sender, bar.button);
  QCOMPARE(pressedAt, QPoint(10, 12));

  // A right press is reported but is no click.
  events.clear();
  QTest::mouseClick(bar.button, Qt::RightButton, {}, QPoint(10, 12));
  QCOMPARE(events, QStringList({"down", "up"}));
  QCOMPARE(buttons, QList<Qt::MouseButton>({Qt::LeftButton, Qt::RightButton}));
}

void BitBtn2Test::disabledShowsBitmapAndGreyCaption()
{
  TBitBtn2 button;
  button.resize(120, 30);
  button.setFont(test::PageFont(13));
  button.setCaption("印刷");
  button.setFontColor(colors::Black);
  button.setDisableFontColor(0x0000FF);  // red, to find it
  button.setBitmap(Swatch(12, Qt::blue));
  button.setEnabledAndNotify(false);
  QVERIFY(!button.isEnabled());
  const QImage image = Grab(button);
  QVERIFY(test::ColorCount(image, image.rect(), 0xFF0000) > 50);  // the bitmap's blue
  QCOMPARE(test::ColorCount(image, image.rect(), 0xFF00FF), 0);   // its background left out
  QVERIFY(test::ReddishCount(image, image.rect()) > 0);

  QImage grey = Swatch(12, Qt::darkGray);
  button.setDisableBitmap(grey);
  const QImage withDisabledImage = Grab(button);
  QCOMPARE(test::ColorCount(withDisabledImage, withDisabledImage.rect(), 0xFF0000), 0);
  // Enabling has to bring back the normal bitmap and the black caption although the disabled
  // variants stay set.
  button.setEnabledAndNotify(true);
  const QImage enabled = Grab(button);
  QVERIFY(test::ColorCount(enabled, enabled.rect(), 0xFF0000) > 50);
  QCOMPARE(test::ReddishCount(enabled, enabled.rect()), 0);
}

void BitBtn2Test::imageAloneSitsHalfTheSpacingLeftOfCentre()
{
  TBitBtn2 button;
  button.resize(100, 30);
  button.setSpacing(10);
  button.setBitmap(Swatch(20, Qt::blue));
  const QImage image = Grab(button);
  const QRect ink = test::InkBounds(image, image.rect().adjusted(1, 1, -1, -1), kFace);
  // Block of 20 + 10 centred in 100: the image starts at 35; its blue at 36.
  QCOMPARE(ink.left(), 36);
  QCOMPARE(ink.top(), (30 - 20) / 2 + 1);
  QCOMPARE(ink.width(), 18);
}

void BitBtn2Test::imageAboveCaption()
{
  TBitBtn2 button;
  button.resize(100, 60);
  button.setFont(test::PageFont(13));
  button.setImageLayout(bb2Top);
  button.setCaption("PDF");
  button.setBitmap(Swatch(20, Qt::blue));
  const QImage image = Grab(button);
  const int h = QFontMetrics(button.font()).height();
  // Image, gap of 4 and text line are centred as one block: with h = 16 it is 40 high and starts
  // at row 10. No spacing is set here, so the 4 is the button's default.
  const int top = (60 - (20 + 4 + h)) / 2;
  QVERIFY(test::IsColor(image, 50, top + 1, 0xFF0000));
  QVERIFY(!test::IsColor(image, 50, top - 1, 0xFF0000));
  // The caption lies below the image, centred.
  const QRect caption = test::InkBounds(image, QRect(1, top + 21, 98, 60 - top - 22), kFace);
  QVERIFY(caption.isValid());
  QVERIFY(std::abs(caption.center().x() - 50) <= 2);
}

void BitBtn2Test::settingEnabledAlwaysRaisesUpdateEnable()
{
  TBitBtn2 button;
  QList<bool> raised;
  button.OnUpdateEnable = [&](QObject* sender, bool isEnable) {
    QCOMPARE(sender, &button);
    raised << isEnable;
  };
  button.setEnabledAndNotify(true);
  button.setEnabledAndNotify(false);
  button.setEnabledAndNotify(false);
  // The repeated false is reported again: the event follows each call, not a change of state.
  QCOMPARE(raised, QList<bool>({true, false, false}));
  QVERIFY(!button.Enabled());
}

void BitBtn2Test::disabledThroughTheWidgetLooksDisabled()
{
  QWidget window;
  auto* button = new TBitBtn2(&window);
  button->resize(120, 30);
  button->setFont(test::PageFont(13));
  button->setCaption("印刷");
  button->setDisableFontColor(0x0000FF);  // red, to find it
  QCOMPARE(test::ReddishCount(Grab(*button), button->rect()), 0);
  // Disabling the parent disables the child without any call on the button, so the look has to
  // follow Qt's effective state.
  window.setEnabled(false);
  QVERIFY(test::ReddishCount(Grab(*button), button->rect()) > 0);
  window.setEnabled(true);
  // QWidget::setEnabled is not virtual; the cast calls it directly, whatever the button class
  // declares under that name.
  static_cast<QWidget*>(button)->setEnabled(false);
  QVERIFY(test::ReddishCount(Grab(*button), button->rect()) > 0);
}

void BitBtn2Test::focusRectangleIsDotted()
{
  Bar bar;
  QVERIFY(QTest::qWaitForWindowActive(&bar.window));
  bar.button->setCaption(QString());
  bar.other->setFocus();
  QVERIFY(!bar.button->Hovered());
  QImage image = Grab(*bar.button);
  QVERIFY(test::IsColor(image, 2, 2, kFace));

  bar.button->setFocus(Qt::TabFocusReason);
  image = Grab(*bar.button);
  // The dotted rectangle runs two pixels inside the edges: columns 2 to 97 and rows 2 to 27.
  const int right = 100 - 3;
  const int bottom = 30 - 3;
  QVERIFY(test::IsColor(image, 2, 2, kBorder));
  QVERIFY(test::IsColor(image, 3, 2, kFace));
  QVERIFY(test::IsColor(image, 4, 2, kBorder));
  QVERIFY(test::IsColor(image, 2, 3, kFace));
  QVERIFY(test::IsColor(image, 2, 4, kBorder));
  // Dots alternate, so exactly one of two neighbours is set; which one depends on where the
  // pattern starts.
  QVERIFY(test::IsColor(image, right - 1, bottom, kBorder) != test::IsColor(image, right, bottom, kBorder));
  // Nothing outside the dotted rectangle but the border itself.
  QVERIFY(test::IsColor(image, 1, 1, kFace));
  QVERIFY(test::IsColor(image, right + 1, bottom + 1, kFace));
  QCOMPARE(test::ColorCount(image, QRect(3, 3, right - 3, bottom - 3), kBorder), 0);
  QVERIFY(test::IsColor(image, 0, 0, kBorder));
}

QTEST_MAIN(BitBtn2Test)
#include "BitBtn2Test.moc"
