/*
 * Drives the resize handle with real mouse input and checks what it does to the panel it is
 * attached to. setControl puts the handle around a target, places eight grips on the same parent
 * and lets the mouse pass through the target. A drag of the frame moves the target, a drag of grip
 * 4 resizes it or, in move-only mode, moves it, and the callbacks report presses, moves, the end
 * of editing and hiding. The tests wait for the window to be exposed or active first, then compare
 * geometry before and after the release.
 */
#include "controls/ResizeCtrl.h"
#include "WidgetTestSupport.h"

#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace kestrix;

namespace {

// A 400 × 300 page with a 60 × 40 logo panel at (100, 50) and the handle
// attached to it, in a window large enough to drag well past the page. All
// mouse input goes through the window, so the handle only sees what falls
// through the disabled panel. Points are in page coordinates.
struct Page {
  QWidget window;
  QWidget* page = new QWidget(&window);
  QWidget* logo = new QWidget(page);
  // Declared last so that it is destroyed first. The handle is a child of page, and if the window
  // went first it would delete the handle, which this pointer would then delete again.
  std::unique_ptr<nsResizeCtrl> handle = std::make_unique<nsResizeCtrl>(page);

  explicit Page(bool moveOnly = false)
  {
    window.resize(1300, 1200);
    // The page covers 450 to 850 across and 450 to 750 down, which leaves 450 pixels of window on
    // every side. A drag to page x -400 still ends inside the window, at x 50.
    page->setGeometry(450, 450, 400, 300);
    logo->setGeometry(100, 50, 60, 40);
    logo->setAutoFillBackground(true);
    if (moveOnly)
      handle->SetMoveOnly();
    window.show();
    window.activateWindow();
  }
  // Null until the window has been created natively, which the show() in the constructor sees to.
  QWindow* Window() { return window.windowHandle(); }
  static QPoint At(QPoint pagePoint) { return pagePoint + QPoint(450, 450); }
  bool GripsVisible() const
  {
    for (int i = 0; i < 8; ++i)
      if (handle->Grip(i)->isHidden())
        return false;
    return true;
  }
  // Not the opposite of GripsVisible: when only some grips are hidden, both answer false, so a
  // half-done change fails either check.
  bool GripsHidden() const
  {
    for (int i = 0; i < 8; ++i)
      if (!handle->Grip(i)->isHidden())
        return false;
    return true;
  }
  // Drags from one window point to another in small steps.
  void Drag(QPoint from, QPoint to, bool release = true)
  {
    QTest::mousePress(Window(), Qt::LeftButton, {}, At(from));
    const int steps = 8;
    // The last step, i = 8, lands exactly on the end point. Without release the button stays down,
    // so a test can look at the state in the middle of a drag.
    for (int i = 1; i <= steps; ++i)
      QTest::mouseMove(Window(), At(from + (to - from) * i / steps));
    if (release)
      QTest::mouseRelease(Window(), Qt::LeftButton, {}, At(to));
  }
};

} // namespace

class ResizeCtrlTest : public QObject
{
  Q_OBJECT

private slots:
  void attachPlacesHandleAndGrips();
  void frameDragFollowsTheMouseAndHidesGrips();
  void edgeLimits_data();
  void edgeLimits();
  void rightPressStartsNoDrag();
  void releaseWithoutPressDoesNothing();
  void gripFourResizesOrMoves();
  void userMoveHandlerTakesOver();
  void hideHandleKeepsTheTarget();
  void parentFromOutsideDetaches();
  void attachingAnotherTargetReleasesTheFirst();
};

void ResizeCtrlTest::attachPlacesHandleAndGrips()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowExposed(&page.window));
  QVERIFY(page.handle->isHidden());
  page.handle->setControl(page.logo);
  QCOMPARE(page.handle->Control(), page.logo);
  // The handle reaches 7 pixels beyond the panel on each side: 100 - 7 = 93 and 60 + 14 = 74
  // across, 50 - 7 = 43 and 40 + 14 = 54 down.
  QCOMPARE(page.handle->geometry(), QRect(93, 43, 74, 54));
  QVERIFY(!page.handle->TargetEnabled());
  QVERIFY(page.logo->isEnabled());  // not greyed out, only passing the mouse on
  QVERIFY(page.handle->isVisible());
  QVERIFY(page.GripsVisible());
  // Clockwise from the top left, so index 4 is the bottom right. The far grips start at 93 + 74 -
  // 8 = 159 and 43 + 54 - 8 = 89, one pixel inside the handle's edge; the middle ones lie
  // half-way, at 93 + 33 and 43 + 23.
  const QPoint expected[] = {{93, 43}, {126, 43}, {159, 43}, {159, 66}, {159, 89}, {126, 89}, {93, 89}, {93, 66}};
  for (int i = 0; i < 8; ++i) {
    QCOMPARE(page.handle->Grip(i)->geometry(), QRect(expected[i], QSize(7, 7)));
    // The grips are siblings of the handle, not its children, so hiding or moving the handle does
    // not take them along by itself.
    QCOMPARE(page.handle->Grip(i)->parentWidget(), page.page);
  }
  const QImage grip = page.handle->Grip(0)->grab().toImage();
  QCOMPARE(grip.pixelColor(0, 0), QColor(Qt::white));
  QCOMPARE(grip.pixelColor(3, 3), QColor(Qt::black));

  // Attaching null is how to detach: the panel gets its mouse input back, and handle and grips
  // disappear.
  page.handle->setControl(nullptr);
  QVERIFY(!page.logo->testAttribute(Qt::WA_TransparentForMouseEvents));
  QVERIFY(page.handle->isHidden());
  QVERIFY(page.GripsHidden());
}

void ResizeCtrlTest::frameDragFollowsTheMouseAndHidesGrips()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  page.handle->setControl(page.logo);
  QList<QObject*> ended;
  int ups = 0;
  page.handle->OnEndEditing = [&](QObject* sender) { ended << sender; };
  page.handle->OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++ups; };

  // Pressed on the panel itself: it lets the mouse through to the handle.
  page.Drag(QPoint(120, 60), QPoint(150, 80), false);
  QVERIFY(page.handle->Dragging());
  QVERIFY(page.GripsHidden());
  // The mouse went 30 right and 20 down, and panel and handle have both followed before the
  // release, with the size unchanged.
  QCOMPARE(page.logo->geometry(), QRect(130, 70, 60, 40));
  QCOMPARE(page.handle->geometry(), QRect(123, 63, 74, 54));

  QTest::mouseRelease(page.Window(), Qt::LeftButton, {}, Page::At(QPoint(150, 80)));
  QVERIFY(!page.handle->Dragging());
  QVERIFY(page.GripsVisible());
  // The grips come back at the handle's new corner, not where they were hidden.
  QCOMPARE(page.handle->Grip(0)->pos(), QPoint(123, 63));
  QCOMPARE(ended, QList<QObject*>({page.handle.get()}));
  QCOMPARE(ups, 1);
  QCOMPARE(page.handle->TrackedBounds(), page.logo->geometry());
}

void ResizeCtrlTest::edgeLimits_data()
{
  // Each row drags far past one edge along one axis, so the other coordinate must keep its
  // starting value. To the right the panel stops at 400 - 4 = 396; to the left at 4 - 60 = -56,
  // where its last 4 columns are still on the page.
  QTest::addColumn<QPoint>("to");
  QTest::addColumn<QPoint>("topLeft");
  // The panel starts at (100, 50), 60 × 40, in a 400 × 300 page.
  QTest::newRow("right: left edge 4 before the page's right") << QPoint(800, 60) << QPoint(396, 50);
  QTest::newRow("left: right edge 4 after the page's left") << QPoint(-400, 60) << QPoint(4 - 60, 50);
  QTest::newRow("down: top edge 4 above the page's bottom") << QPoint(120, 700) << QPoint(100, 296);
  QTest::newRow("up: bottom edge 4 below the page's top") << QPoint(120, -400) << QPoint(100, 4 - 40);
}

void ResizeCtrlTest::edgeLimits()
{
  QFETCH(QPoint, to);
  QFETCH(QPoint, topLeft);
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  page.handle->setControl(page.logo);
  page.Drag(QPoint(120, 60), to);
  QCOMPARE(page.logo->pos(), topLeft);
  QCOMPARE(page.logo->size(), QSize(60, 40));
  // Pushing further against the edge changes nothing.
  const QPoint grab = page.logo->geometry().center();
  const QPoint direction = to - QPoint(120, 60);
  // Shortens the direction to 40 pixels along its longer axis: (680, 0) for the right edge becomes
  // (40, 0).
  page.Drag(grab, grab + direction * 40 / std::max(std::abs(direction.x()), std::abs(direction.y())));
  QCOMPARE(page.logo->pos(), topLeft);
}

void ResizeCtrlTest::rightPressStartsNoDrag()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  page.handle->setControl(page.logo);
  QList<Qt::MouseButton> downs;
  int ends = 0;
  page.handle->OnMouseDown = [&](QObject* sender, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
    // A failed check in here leaves only the lambda; the test is marked as failed but runs on.
    QCOMPARE(sender, page.handle.get());
    downs << b;
  };
  page.handle->OnEndEditing = [&](QObject*) { ++ends; };
  QTest::mousePress(page.Window(), Qt::RightButton, {}, Page::At(QPoint(120, 60)));
  // The press is still reported to OnMouseDown; only the drag and the end of editing are reserved
  // for the left button.
  QCOMPARE(downs, QList<Qt::MouseButton>({Qt::RightButton}));
  QVERIFY(!page.handle->Dragging());
  QVERIFY(page.GripsVisible());
  QTest::mouseMove(page.Window(), Page::At(QPoint(160, 90)));
  QTest::mouseRelease(page.Window(), Qt::RightButton, {}, Page::At(QPoint(160, 90)));
  QCOMPARE(page.logo->pos(), QPoint(100, 50));
  QCOMPARE(ends, 0);
}

void ResizeCtrlTest::releaseWithoutPressDoesNothing()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  page.handle->setControl(page.logo);
  // One counter serves all three callbacks, so a call to any of them shows up.
  int events = 0;
  page.handle->OnEndEditing = [&](QObject*) { ++events; };
  page.handle->OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++events; };
  page.handle->OnResizeCtrlMove = [&](QObject*, bool&, int, int, int, int, bool) { ++events; };
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // Sent straight to the handle, so it gets a release with no press before it.
  QApplication::sendEvent(page.handle.get(), &release);
  QCOMPARE(events, 0);
  QCOMPARE(page.logo->geometry(), QRect(100, 50, 60, 40));
}

void ResizeCtrlTest::gripFourResizesOrMoves()
{
  for (bool moveOnly : {false, true}) {
    Page page(moveOnly);
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.handle->setControl(page.logo);
    QCOMPARE(page.handle->Grip(4)->cursor().shape(), moveOnly ? Qt::SizeAllCursor : Qt::SizeFDiagCursor);
    const QPoint grip = page.handle->Grip(4)->geometry().center();
    page.Drag(grip, grip + QPoint(10, 5), false);
    QVERIFY(page.GripsVisible());  // a grip drag keeps them, moving along
    QCOMPARE(page.handle->Grip(4)->geometry().center(), grip + QPoint(10, 5));
    QTest::mouseRelease(page.Window(), Qt::LeftButton, {}, Page::At(grip + QPoint(10, 5)));
    if (moveOnly)
      QCOMPARE(page.logo->geometry(), QRect(110, 55, 60, 40));
    else
      QCOMPARE(page.logo->geometry(), QRect(100, 50, 70, 45));
  }
}

void ResizeCtrlTest::userMoveHandlerTakesOver()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowActive(&page.window));
  page.handle->setControl(page.logo);
  QPoint total;
  page.handle->OnResizeCtrlMove = [&](QObject* sender, bool& isUserMove, int dx, int dy, int dw, int dh,
                                      bool ctrlMove) {
    QCOMPARE(sender, page.handle.get());
    QVERIFY(ctrlMove);
    QCOMPARE(dw, 0);
    QCOMPARE(dh, 0);
    total += QPoint(dx, dy);
    // Setting the flag tells the handle that the callback has dealt with the move, so the panel
    // stays at (100, 50). The size deltas are 0 because the frame moves and does not resize.
    isUserMove = true;
  };
  page.Drag(QPoint(120, 60), QPoint(140, 70));
  QCOMPARE(page.logo->pos(), QPoint(100, 50));
  QVERIFY(total.x() > 0 && total.y() > 0);
}

void ResizeCtrlTest::hideHandleKeepsTheTarget()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowExposed(&page.window));
  int hides = 0;
  page.handle->OnHide = [&](QObject*) { ++hides; };
  page.handle->HideHandle();  // not shown: nothing happens
  QCOMPARE(hides, 0);
  page.handle->setControl(page.logo);
  page.handle->HideHandle();
  QCOMPARE(hides, 1);
  QVERIFY(page.handle->isHidden());
  QVERIFY(page.GripsHidden());
  // Hiding is not detaching: the mouse goes back to the panel, but Control() still names it.
  QVERIFY(page.handle->TargetEnabled());
  QCOMPARE(page.handle->Control(), page.logo);
  page.handle->HideHandle();
  QCOMPARE(hides, 1);
  // The callback writes to hides, which is declared after page and so goes out of scope before it.
  // Destroying the handle here keeps the counter alive for the last report.
  page.handle.reset();  // destruction reports the hiding once more
  QCOMPARE(hides, 2);
  QVERIFY(!page.logo->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void ResizeCtrlTest::parentFromOutsideDetaches()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowExposed(&page.window));
  QWidget elsewhere;
  page.handle->setControl(page.logo);
  page.handle->setParent(&elsewhere);
  QCOMPARE(page.handle->Control(), nullptr);
  QVERIFY(!page.logo->testAttribute(Qt::WA_TransparentForMouseEvents));
  QVERIFY(page.GripsHidden());
  // The handle must leave elsewhere before that widget is destroyed, because a QWidget deletes its
  // children and the unique_ptr deletes the handle as well.
  page.handle->setParent(nullptr);
  QCOMPARE(page.handle->parentWidget(), nullptr);
  page.handle->setParent(page.page);
}

void ResizeCtrlTest::attachingAnotherTargetReleasesTheFirst()
{
  Page page;
  QVERIFY(QTest::qWaitForWindowExposed(&page.window));
  auto* other = new QWidget(page.page);
  other->setGeometry(200, 150, 30, 30);
  page.handle->setControl(page.logo);
  // No detaching in between: the switch itself must give the first panel its mouse input back
  // before taking that of the second.
  page.handle->setControl(other);
  QVERIFY(!page.logo->testAttribute(Qt::WA_TransparentForMouseEvents));
  QVERIFY(!page.handle->TargetEnabled());
  QCOMPARE(page.handle->Control(), other);
  QCOMPARE(page.handle->Grip(0)->pos(), QPoint(193, 143));
}

QTEST_MAIN(ResizeCtrlTest)
#include "ResizeCtrlTest.moc"
