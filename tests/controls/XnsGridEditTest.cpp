/*
 * Drives a grid widget through synthetic mouse, keyboard, wheel, clipboard and input-method
 * events, then checks the stored cell text, the state of the in-place editor, the current row and
 * the owner callbacks. A typical test builds a page on the stack, waits for its window, sets cells
 * or options, clicks a cell to make it current and sends keys to the grid, or to the editor once
 * one is open. Tests with a companion _data slot run once per row of that table. Widgets are built
 * anew for the tests that need them, but the clipboard is shared, so clipboard tests fill it
 * themselves before acting.
 */
#include "GridTestSupport.h"
#include "tests/InputMethodEvents.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

using namespace kestrix;

namespace {

// A window holding the grid and one other focusable control.
struct Page {
  // Both controls are children of this window and are deleted with it, so the raw pointers below
  // own nothing and are valid as long as the Page lives.
  QWidget window;
  XnsGrid* grid;
  QLineEdit* other;

  Page()
  {
    window.resize(700, 800);
    grid = new XnsGrid(&window);
    SetUpItemGrid(*grid);
    other = new QLineEdit(&window);
    other->setGeometry(32, 740, 200, 24);
    window.show();
    // Activation is asynchronous. Tests that depend on keyboard focus therefore wait for the
    // active window before they send anything.
    window.activateWindow();
  }
};

// The result is in viewport coordinates, which is why the mouse and wheel events built from it are
// sent to the viewport and not to the grid itself.
QPoint CellCentre(XnsGrid& grid, int col, int row)
{
  return grid.CellRect(col, row).center();
}

// A plain click makes the cell current without opening its editor. Tests use it to choose where
// the next key, paste or double-click acts, and it also ends an edit open in another cell.
void Click(XnsGrid& grid, int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, CellCentre(grid, col, row));
}

// Sends one wheel notch; returns whether the grid kept the event (an
// ignored wheel event goes on to the parent).
bool SendWheel(QWidget* target, QPoint pos, int delta)
{
  // The vertical angle delta is in eighths of a degree, so 120 is one notch of a common mouse
  // wheel. Positive turns away from the user and moves up, negative moves down.
  QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
  return event.isAccepted();
}

// Where a key the user presses goes: to the completion popup while it is
// open (it holds the keyboard), else to the focused control.
QWidget* KeyTarget()
{
  // Must be looked up again for each key, because a key can open or close the popup and so change
  // where the next one belongs.
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup;
  return QApplication::focusWidget();
}

} // namespace

// Qt Test finds the tests through the private slots, so a function moved out of that section would
// silently stop running. A slot named like a test plus _data fills the table that the test reads
// back with QFETCH, where name and type have to match the column. QVERIFY and QCOMPARE return from
// the enclosing function on failure, so later steps of a test may rely on earlier checks.
class XnsGridEditTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this slot once, before the first test function.
  void initTestCase()
  {
    InstallJapaneseFonts();
  }

  void typingReplacesDoubleClickKeeps()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    // Returns from the test if the window never becomes active, since focus checks and key routing
    // would mean nothing in an inactive window.
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCellStr(2, 3, "12");
    grid.SetCellStr(2, 4, "12");

    // The first printable key opens the editor and takes the place of the old text: "12" becomes
    // "5", not "125".
    Click(grid, 2, 3);
    QTest::keyClick(&grid, Qt::Key_5, Qt::NoModifier, '5');
    QVERIFY(grid.EditorMode());
    QCOMPARE(grid.InplaceEditor()->Text(), QString("5"));
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    QVERIFY(!grid.EditorMode());
    QCOMPARE(grid.GetCellStr(2, 3), QString("5"));

    Click(grid, 2, 4);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 2, 4));
    QVERIFY(grid.EditorMode());
    QCOMPARE(grid.InplaceEditor()->Text(), QString("12"));
    // The double-click leaves the caret behind the old text with nothing selected, so "12" plus
    // "3" gives "123". A selected text would give "3", a caret at the front "312".
    QTest::keyClicks(grid.InplaceEditor(), "3");
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(2, 4), QString("123"));
  }

  // The page grid's columns are 52, 284, 52, 92 and 92 pixels wide, its rows
  // 28 high inside a one-pixel frame (client area 572 x 419). An open editor
  // covers the inside of its cell's frame lines, no more and no less.
  void editorCoversItsCell_data()
  {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");  // else opened by a double-click
    QTest::addColumn<QRect>("expected");
    // Column 2 begins at 52 + 284 = 336 and row 1 at 28. The editor starts one pixel inside the
    // frame lines, at 337,29, and is one pixel smaller than the cell pitch: 52 - 1 = 51 by 28 - 1
    // = 27.
    QTest::newRow("quantity, typed") << 2 << 1 << "" << true << QRect(337, 29, 51, 27);
    QTest::newRow("unit price, typed") << 3 << 1 << "" << true << QRect(389, 29, 91, 27);
    QTest::newRow("item name, two lines") << 1 << 5 << "abc\r\nde" << false << QRect(53, 141, 283, 27);
    // Row 14 begins at 14 * 28 = 392 and would end at pixel 419, but the last visible pixel is
    // 418. The bottom line is drawn there, which leaves 393 to 417, a height of 25 instead of 27.
    QTest::newRow("last row: its bottom line lies inside") << 1 << 14 << "desk" << false << QRect(53, 393, 283, 25);
    // The right edge is a special case as well: column 4 begins at 480 and its closing line takes
    // pixel 571, the last of the client area, so the editor spans 481 to 570, a width of 90
    // instead of 91.
    QTest::newRow("last row, last column") << 4 << 14 << "" << true << QRect(481, 393, 90, 25);
  }

  void editorCoversItsCell()
  {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(QRect, expected);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    // The expected rectangles are worked out from this exact client size. Checking it first makes
    // a changed page layout fail here and not as a puzzling editor offset.
    QCOMPARE(grid.viewport()->size(), QSize(572, 419));
    grid.SetCellStr(col, row, text);
    Click(grid, col, row);
    if (typed)
      QTest::keyClick(&grid, Qt::Key_1, Qt::NoModifier, '1');
    else
      QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, col, row));
    QVERIFY(grid.EditorMode());
    // The rectangles also assume an unscrolled grid. Opening an editor in row 14 must not scroll
    // the table, although that row does not fit completely.
    QCOMPARE(grid.TopRow(), 1);
    TInplaceEditEX* editor = grid.InplaceEditor();
    // The geometry of a child widget is relative to its parent, so the comparison with cell
    // coordinates holds only while the viewport is that parent.
    QCOMPARE(editor->parentWidget(), grid.viewport());
    QCOMPARE(editor->geometry(), expected);
    // Its whole area is the edit's: no cell colour shows in its margins.
    const QImage shown = grid.viewport()->grab().toImage();
    // QRect's right and bottom are the last pixels inside the rectangle, so the four corners
    // sampled belong to the editor and not to the frame lines around it.
    for (QPoint corner : {expected.topLeft(), expected.topRight(), expected.bottomLeft(), expected.bottomRight()})
      QCOMPARE(shown.pixelColor(corner), QColor(Qt::white));
    // A line break typed into it does not make it grow.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    // The text now has one more line than before. The geometry is compared again because an editor
    // that fits itself to its contents would have covered the row below.
    QTest::keyClicks(editor, "x");
    QCOMPARE(editor->geometry(), expected);
  }

  void lastRowKeepsTheWholeTableInView()
  {
    // The last row lacks one pixel of the client area; showing it whole
    // would scroll the first item row away and open an empty band.
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    Click(grid, 1, 13);
    // Row 14 ends at 15 * 28 = 420 while the client area is 419 high. A strict rule that the
    // current row must fit would scroll here, so the grid has to tolerate that missing pixel.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.Row(), 14);
    QCOMPARE(grid.TopRow(), 1);
    // A longer table still scrolls the next rows into view.
    grid.SetRowCount(30);
    // With 30 rows, row 14 is no longer the last one, so moving on to row 15 has to scroll until
    // that row lies wholly inside the viewport.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.Row(), 15);
    QVERIFY(grid.TopRow() > 1);
    QVERIFY(grid.CellRect(1, 15).bottom() < grid.viewport()->height());
  }

  void editorIsPlacedAgainOnEveryOpen()
  {
    // A quantity and a unit price typed in turn, as a user fills a row: the
    // editor is re-used and must move to each cell.
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    Click(grid, 2, 1);
    QTest::keyClicks(&grid, "3");
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    Click(grid, 3, 1);
    QTest::keyClicks(&grid, "1200");
    // This pointer is used again after the edit has been committed and another one opened. The
    // last check therefore also depends on the grid keeping one editor object instead of creating
    // one per edit.
    TInplaceEditEX* editor = grid.InplaceEditor();
    QCOMPARE(editor->geometry(), QRect(389, 29, 91, 27));
    QCOMPARE(editor->Text(), QString("1200"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(2, 1), QString("3"));
    QCOMPARE(grid.GetCellStr(3, 1), QString("1200"));
    Click(grid, 1, 7);
    QTest::keyClicks(&grid, "pen");
    // Row 7 begins at 7 * 28 = 196, so the editor must have moved to 197 and widened from 91 to
    // 283 pixels for the item name column.
    QCOMPARE(editor->geometry(), QRect(53, 197, 283, 27));
  }

  void editorStaysOnItsCellInAScrolledPage()
  {
    // The page scrolls inside its window; the grid and its editor move with it.
    QScrollArea area;
    area.resize(400, 300);
    auto* sheet = new QWidget;
    sheet->setFixedSize(700, 800);
    auto* grid = new XnsGrid(sheet);
    SetUpItemGrid(*grid);
    // The scroll area takes ownership of the sheet, and the sheet owns the grid, so all of them
    // are deleted together with the area.
    area.setWidget(sheet);
    area.show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    // Scrolled before the edit opens, so that a position computed from window coordinates instead
    // of viewport coordinates would show as an offset.
    area.horizontalScrollBar()->setValue(300);
    area.verticalScrollBar()->setValue(250);
    const QRect expected(389, 29, 91, 27);
    Click(*grid, 3, 1);
    QTest::keyClicks(grid, "12");
    TInplaceEditEX* editor = grid->InplaceEditor();
    QCOMPARE(editor->geometry(), expected);
    // Measures how far the editor's corner is from the cell's corner on the screen. Zero means
    // they coincide, wherever the page has been scrolled to.
    auto onScreen = [&] { return editor->mapToGlobal(QPoint(0, 0)) - grid->viewport()->mapToGlobal(expected.topLeft()); };
    QCOMPARE(onScreen(), QPoint(0, 0));
    // Scrolling and resizing with the editor open move the sheet under it. The geometry inside the
    // viewport stays the same while the screen position follows the cell.
    area.verticalScrollBar()->setValue(200);
    area.resize(500, 350);
    QCOMPARE(editor->geometry(), expected);
    QCOMPARE(onScreen(), QPoint(0, 0));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid->GetCellStr(3, 1), QString("12"));
  }

  void commitPoints_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("arrow down") << "down";
    QTest::newRow("click on another cell") << "click";
    QTest::newRow("focus to another control") << "focus";
  }

  void commitPoints()
  {
    QFETCH(QString, how);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    int calls = 0;
    QString committed;
    // A failed check in this callback returns from the callback alone, before the counter is
    // raised, so the count compared later fails too.
    grid.OnAfterEdit = [&](QObject* sender, int col, int row, QString& dispStr) {
      QCOMPARE(sender, &grid);
      QCOMPARE(row, 2);
      QCOMPARE(col, 1);
      // The editor has to be closed before the owner is told, so that a handler can change cells
      // or open another edit without meeting the one that is ending.
      QVERIFY(!grid.EditorMode());
      ++calls;
      committed = dispStr;
    };
    Click(grid, 1, 2);
    QTest::keyClicks(&grid, "ab");
    QVERIFY(grid.EditorMode());
    // Typing alone must not raise the event. It marks the end of an edit, not each change of the
    // text.
    QCOMPARE(calls, 0);
    if (how == "enter")
      QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    else if (how == "down")
      QTest::keyClick(grid.InplaceEditor(), Qt::Key_Down);
    else if (how == "click")
      Click(grid, 3, 5);
    else
      QTest::mouseClick(page.other, Qt::LeftButton);
    // Exactly one call, whichever way the edit ends. A click or focus change could otherwise
    // commit twice, once for leaving the editor and once for moving the current cell.
    QCOMPARE(calls, 1);
    QCOMPARE(committed, QString("ab"));
    QCOMPARE(grid.GetCellStr(1, 2), QString("ab"));
    QVERIFY(!grid.EditorMode());
    // Committing must not pull the focus back when the user has moved to another control. In the
    // other cases the closing editor has to hand the focus to the grid, or further keys would be
    // lost.
    if (how == "focus")
      QVERIFY(page.other->hasFocus());
    else
      QVERIFY(grid.hasFocus());
  }

  void enterReachesOwnerAfterTheEditCloses()
  {
    // The page moves to the next cell on Enter, but only when no edit is
    // open: the commit must come first.
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    QList<bool> editingAtEnter;
    grid.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
      if (key == Qt::Key_Return)
        editingAtEnter << grid.EditorMode();
    };
    Click(grid, 0, 1);
    QTest::keyClicks(&grid, "7");
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    // The list has one entry, which checks two things: the Enter pressed in the editor reaches the
    // owner once and not twice, and the editor is already closed when it arrives.
    QCOMPARE(editingAtEnter, QList<bool>{false});
  }

  void afterEditStoresOnlyAChangedText()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    // Like the page: normalise the cell itself and leave DispStr alone.
    grid.OnAfterEdit = [&](QObject*, int col, int row, QString& dispStr) {
      if (col == 2)
        grid.SetCellStr(col, row, dispStr == QString::fromUtf8("１２") ? "12" : dispStr);
      else if (col == 3)
        dispStr = "changed";
    };
    Click(grid, 2, 1);
    grid.BeginCellEdit(true);
    grid.InplaceEditor()->TypeText(QString::fromUtf8("１２"));
    grid.CommitCellEdit();
    // The handler left the string at its full-width digits. Storing it back regardless would
    // overwrite the normalised "12" that the handler had just put into the cell.
    QCOMPARE(grid.GetCellStr(2, 1), QString("12"));

    Click(grid, 3, 1);
    QTest::keyClicks(&grid, "9");
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(3, 1), QString("changed"));
  }

  void backspaceClears_data()
  {
    QTest::addColumn<bool>("canEdit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CanEdit on") << true << "";
    QTest::newRow("CanEdit off") << false << "keep";
  }

  void backspaceClears()
  {
    QFETCH(bool, canEdit);
    QFETCH(QString, expected);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCanEdit(canEdit);
    grid.SetCellStr(1, 3, "keep");
    QStringList edits;
    grid.OnSetEditText = [&](QObject*, int col, int row, const QString& value) {
      edits << QString("%1,%2=%3").arg(col).arg(row).arg(value);
    };
    Click(grid, 1, 3);
    QTest::keyClick(&grid, Qt::Key_Backspace);
    QCOMPARE(grid.GetCellStr(1, 3), expected);
    // Clearing counts as an edit for the owner and is reported once with an empty value, yet no
    // editor opens. With editing off there is neither a change nor a report.
    QCOMPARE(edits, canEdit ? QStringList{"1,3="} : QStringList{});
    QVERIFY(!grid.EditorMode());
  }

  void ctrlXCutsWithCopyOff()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetEnableCtrlC(false);  // the page copies; this grid does not
    grid.SetCellStr(2, 2, "3");
    grid.SetCellStr(3, 2, "1200");
    // Makes the displayed text differ from the stored one, so that the clipboard check shows which
    // of the two is copied.
    grid.OnDispCellStr = [](QObject*, int col, int, QString& text) {
      if (col == 3 && text == "1200")
        text = "1,200";
    };
    // A known text beforehand keeps a result left over from another test from passing as this
    // one's.
    QGuiApplication::clipboard()->setText("before");
    Click(grid, 2, 2);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    // Cutting works although Ctrl+C is switched off. It takes the displayed "1,200", not the
    // stored "1200", and joins the cells of a row with a tab.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("3\t1,200"));
    QCOMPARE(grid.GetCellStr(2, 2), QString());
    QCOMPARE(grid.GetCellStr(3, 2), QString());
    QVERIFY(!grid.EditorMode());
  }

  void ctrlCWithCopyOffOpensTheEditorAndKeepsTheText()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetEnableCtrlC(false);  // the page copies; this grid does not
    grid.SetCellStr(1, 1, "12");
    QGuiApplication::clipboard()->setText("before");
    Click(grid, 1, 1);
    // With copying off, the key falls through to opening the editor. It must do so without typing
    // a "c" over the cell's text and without touching the clipboard.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(grid.EditorMode());
    QCOMPARE(grid.InplaceEditor()->Text(), QString("12"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(1, 1), QString("12"));
  }

  void pasteTabText_data()
  {
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("line feeds") << "a\tb\nc";
    // The final line end closes the last row and does not begin another one. Taken as a further
    // row it would empty the cell at column 1, row 4, which is checked for that reason.
    QTest::newRow("spreadsheet copy ending in CR LF") << "a\tb\r\nc\r\n";
    QTest::newRow("carriage returns") << "a\tb\rc\r";
  }

  void pasteTabText()
  {
    QFETCH(QString, clipboard);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetEnableCtrlV(true);
    // These two cells border the pasted block: one lies below its last line, the other beside the
    // second line, which has one field where the first has two.
    grid.SetCellStr(1, 4, "untouched");
    grid.SetCellStr(2, 3, "old");
    QGuiApplication::clipboard()->setText(clipboard);
    Click(grid, 1, 2);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid.GetCellStr(1, 2), QString("a"));
    QCOMPARE(grid.GetCellStr(2, 2), QString("b"));
    QCOMPARE(grid.GetCellStr(1, 3), QString("c"));
    // A short line changes as many cells as it has fields. The missing second field of "c" does
    // not clear the cell beside it.
    QCOMPARE(grid.GetCellStr(2, 3), QString("old"));
    QCOMPARE(grid.GetCellStr(1, 4), QString("untouched"));
    QVERIFY(!grid.EditorMode());
  }

  void pasteAndCutEndLikeAnEdit()
  {
    // The owner normalises and recalculates after a paste or a cut as after
    // a typed edit; a DispStr it changes is stored.
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetEnableCtrlV(true);
    QStringList edits;
    grid.OnAfterEdit = [&](QObject*, int col, int row, QString& dispStr) {
      // Recorded before the comma is removed, so the log shows the text as pasted while the cell
      // shows what the handler made of it.
      edits << QString("%1,%2=%3").arg(col).arg(row).arg(dispStr);
      dispStr.remove(QLatin1Char(','));
    };
    QGuiApplication::clipboard()->setText("3\t1,200\r\n\t5\r\n");
    Click(grid, 2, 13);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    // The events come row by row, left to right. The empty field before the tab in the second line
    // is a real field, so column 2 of row 14 is reported with empty text.
    QCOMPARE(edits, (QStringList{"2,13=3", "3,13=1,200", "2,14=", "3,14=5"}));
    QCOMPARE(grid.GetCellStr(3, 13), QString("1200"));
    QVERIFY(!grid.EditorMode());

    edits.clear();
    // Shift+Right extends from column 2 of row 13, so this step also relies on the paste leaving
    // the current cell at its starting point.
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("3\t1200"));
    QCOMPARE(edits, (QStringList{"2,13=", "3,13="}));
  }

  void printableKeysOfOtherScriptsOpenTheEdit_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("hiragana") << 0x3042 << QString::fromUtf8("あ");
    QTest::newRow("kanji") << 0x5186 << QString::fromUtf8("円");
    QTest::newRow("full-width digit") << 0xFF11 << QString::fromUtf8("１");
    // The key code says nothing here, so the decision to open the editor has to come from the text
    // the event carries.
    QTest::newRow("no key code, half-width kana") << int(Qt::Key_unknown) << QString::fromUtf8("ｶ");
  }

  void printableKeysOfOtherScriptsOpenTheEdit()
  {
    QFETCH(int, key);
    QFETCH(QString, text);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCellStr(1, 3, "old");
    Click(grid, 1, 3);
    QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key(key), text, Qt::NoModifier);
    QVERIFY(grid.EditorMode());
    QCOMPARE(grid.InplaceEditor()->Text(), text);
    // The second key goes straight to the open editor and must be appended. The expected result is
    // the character twice, which shows that the opening key was neither lost nor doubled.
    QTest::sendKeyEvent(QTest::Click, grid.InplaceEditor(), Qt::Key(key), text, Qt::NoModifier);
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(1, 3), text + text);
  }

  void keysWithoutPrintableTextDoNotOpenTheEdit_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    // This event carries text, but the text is a space. Spaces of either width must not open the
    // editor and wipe the cell.
    QTest::newRow("ideographic space") << int(Qt::Key_unknown) << QString::fromUtf8("\u3000") << 0;
    QTest::newRow("space") << int(Qt::Key_Space) << " " << 0;
    // A character sent with Ctrl held is a command, not typing, even though the event contains
    // printable text.
    QTest::newRow("Ctrl with a kana key") << 0x3042 << QString::fromUtf8("あ") << int(Qt::ControlModifier);
    QTest::newRow("F5") << int(Qt::Key_F5) << "" << 0;
  }

  void keysWithoutPrintableTextDoNotOpenTheEdit()
  {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCellStr(1, 3, "old");
    Click(grid, 1, 3);
    QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QVERIFY(!grid.EditorMode());
    QCOMPARE(grid.GetCellStr(1, 3), QString("old"));
  }

  void pasteBeyondTheGridIsStoredNotShown()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    grid.SetEnableCtrlV(true);
    QGuiApplication::clipboard()->setText("x\ty\tz");
    // The arguments are row, then column, the reverse of the order used by GetCellStr. The paste
    // starts at column 3 of row 14, so "x", "y" and "z" go to columns 3, 4 and 5.
    grid.PasteCells(14, 3);
    QCOMPARE(grid.GetCellStr(4, 14), QString("y"));
    // Column 5 lies past the last column, 4. Its text can still be read back, so cell storage is
    // not limited by the visible size.
    QCOMPARE(grid.GetCellStr(5, 14), QString("z"));
  }

  void copyTwoByTwo()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetEnableCtrlC(true);
    grid.SetCellStr(1, 1, "a");
    grid.SetCellStr(2, 1, "b");
    grid.SetCellStr(1, 2, "c");
    grid.SetCellStr(2, 2, "d");
    grid.OnDispCellStr = [](QObject*, int, int, QString& text) { text = text.toUpper(); };
    Click(grid, 1, 1);
    // The two Shift+arrow keys keep the clicked cell as the anchor and move the opposite corner,
    // growing the selection from one cell to two by two.
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("A\tB\nC\tD"));
    QVERIFY(!grid.EditorMode());
    // The copy runs the texts through the display callback, which works on its own string. The
    // stored lower-case text must be unchanged afterwards.
    QCOMPARE(grid.GetCellStr(1, 1), QString("a"));
  }

  void inputKinds_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kind 0") << 0 << "x1-.a2";
    QTest::newRow("kind 1") << 1 << "x1-.a2";
    // Kinds 2 and 3 drop the letters of "x1-.a2" and keep digits, minus and point in the order
    // typed. No number is parsed, so "1-.2" passes as it is.
    QTest::newRow("kind 2") << 2 << "1-.2";
    QTest::newRow("kind 3") << 3 << "1-.2";
    QTest::newRow("kind 4") << 4 << "x1-.a2";
  }

  void inputKinds()
  {
    QFETCH(int, kind);
    QFETCH(QString, expected);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.GetColAttr(2, true)->inputKind = kind;
    Click(grid, 2, 1);
    // All the keys are sent to the grid, even after the first accepted one has opened the editor,
    // so the grid has to pass the later ones on for the text to gather there.
    QTest::keyClicks(&grid, "x1-.a2");
    QVERIFY(grid.EditorMode());
    QCOMPARE(grid.InplaceEditor()->Text(), expected);
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Backspace);
    // Follows the Backspace in the editor: "1-.2" becomes "1-.". The filter for typed characters
    // must not swallow editing keys.
    expected.chop(1);
    QCOMPARE(grid.InplaceEditor()->Text(), expected);
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(2, 1), expected);
  }

  void notEditableColumnDoesNotOpen()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.GetColAttr(4, true)->editable = false;
    grid.SetCellStr(4, 1, "100");
    Click(grid, 4, 1);
    QTest::keyClick(&grid, Qt::Key_5, Qt::NoModifier, '5');
    QVERIFY(!grid.EditorMode());
    QCOMPARE(grid.GetCellStr(4, 1), QString("100"));
  }

  void editorCaretUpDown_data()
  {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("caret");  // -1: the key left the cell
    // In "abc\r\nde" the line break takes two positions, 3 and 4, so the second line runs from 5
    // to 7. Column 3 does not exist there and the caret stops at its end, 7.
    QTest::newRow("down clamps to the shorter line") << 3 << int(Qt::Key_Down) << 7;
    // Position 7 is column 2 of the second line, which is position 2 on the first.
    QTest::newRow("up keeps the column") << 7 << int(Qt::Key_Up) << 2;
    QTest::newRow("up on the first line goes to the start") << 2 << int(Qt::Key_Up) << 0;
    QTest::newRow("down on the last line goes to the end") << 5 << int(Qt::Key_Down) << 7;
    // Up leaves the cell only from the very start of the text and Down only from the very end.
    // Elsewhere on the first or last line the key first moves the caret to that end.
    QTest::newRow("up at the start leaves") << 0 << int(Qt::Key_Up) << -1;
    QTest::newRow("down at the end leaves") << 7 << int(Qt::Key_Down) << -1;
  }

  void editorCaretUpDown()
  {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, caret);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCellStr(1, 5, "abc\r\nde");
    Click(grid, 1, 5);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 1, 5));
    QVERIFY(grid.EditorMode());
    TInplaceEditEX* editor = grid.InplaceEditor();
    QCOMPARE(editor->Text(), QString("abc\r\nde"));
    editor->SetSelStart(start);
    QCOMPARE(editor->SelStart(), start);
    QTest::keyClick(editor, Qt::Key(key));
    if (caret < 0) {
      QVERIFY(!grid.EditorMode());
      // Leaving moves the current row by one in the key's direction, from row 5 to 4 or 6, and
      // closes the editor with the text unchanged.
      QCOMPARE(grid.Row(), key == Qt::Key_Up ? 4 : 6);
      QCOMPARE(grid.GetCellStr(1, 5), QString("abc\r\nde"));
    } else {
      QVERIFY(grid.EditorMode());
      QCOMPARE(editor->SelStart(), caret);
      QCOMPARE(editor->SelLength(), 0);
      QCOMPARE(grid.Row(), 5);
    }
  }

  void ctrlEnterBreaksTheLine()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    int commits = 0;
    grid.OnAfterEdit = [&](QObject*, int, int, QString&) { ++commits; };
    Click(grid, 1, 1);
    QTest::keyClicks(&grid, "ab");
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(grid.EditorMode());
    QCOMPARE(commits, 0);
    QTest::keyClicks(grid.InplaceEditor(), "cd");
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    // The break is stored as CR LF, the same form that cells with two lines use when they are set
    // from code.
    QCOMPARE(grid.GetCellStr(1, 1), QString("ab\r\ncd"));
    QCOMPARE(commits, 1);
  }

  void startEditRaisesOnStartEdit()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCellStr(3, 2, "500");
    // The colour value keeps red in its lowest byte, so 0x000000FF is pure red. Read in the order
    // of a QRgb it would be blue.
    grid.SetEditBackColor(0x000000FF);
    QStringList seen;
    grid.OnStartEdit = [&](QObject*, int col, int row, QString& editStr, TImeMode& imode) {
      seen << QString("%1,%2:%3").arg(row).arg(col).arg(editStr);
      QCOMPARE(imode, imDontCare);
      imode = imDisable;
      // The handler uses the editor while the edit is still starting, so the editor has to exist
      // before the event is raised, and opening it must not reset the alignment afterwards.
      grid.InplaceEditor()->SetAlignment(Qt::AlignRight);
    };
    Click(grid, 3, 2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 3, 2));
    // One entry means that the double-click starts a single edit and that the plain click before
    // it starts none. The log writes the row first, then the column.
    QCOMPARE(seen, QStringList{"2,3:500"});
    TInplaceEditEX* editor = grid.InplaceEditor();
    // The mode the handler wrote into its reference argument must reach the editor, where
    // imDisable also switches off Qt's input-method attribute.
    QCOMPARE(editor->ImeMode(), imDisable);
    QVERIFY(!editor->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!test::TakesInputMethod(editor));
    QCOMPARE(editor->Alignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(Qt::red));
  }

  void inputMethodCompositionOpensAnEmptyEdit()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCellStr(2, 3, "5");
    Click(grid, 2, 3);
    QVERIFY(grid.hasFocus());
    // Qt asks a widget this before sending it compositions. The grid has to accept them itself,
    // because no editor exists yet when the first one arrives.
    QVERIFY(grid.inputMethodQuery(Qt::ImEnabled).toBool());

    QInputMethodEvent preedit(QString::fromUtf8("１"), {});
    QApplication::sendEvent(&grid, &preedit);
    QVERIFY(grid.EditorMode());
    TInplaceEditEX* editor = grid.InplaceEditor();
    // The composed character is not text until it is committed, so the editor opens empty. The old
    // "5" is already gone from the cell as well, as when typing replaces a text.
    QCOMPARE(editor->Text(), QString());
    QCOMPARE(grid.GetCellStr(2, 3), QString());
    QVERIFY(editor->hasFocus());

    QInputMethodEvent preeditMore(QString::fromUtf8("１２０"), {});
    // Opening the editor moved the focus in the middle of the composition. Later events follow the
    // focus, as the platform would send them, and not the grid that received the first one.
    QApplication::sendEvent(QApplication::focusWidget(), &preeditMore);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("１２０"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    QCOMPARE(editor->Text(), QString::fromUtf8("１２０"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(2, 3), QString::fromUtf8("１２０"));
  }

  void inputMethodCommitInADigitsColumnKeepsDigitsOnly()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.GetColAttr(2, true)->inputKind = 2;
    Click(grid, 2, 1);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("12個"));
    // A commit with no composition before it also opens the editor, and its text passes the
    // column's filter: "12個" is reduced to "12".
    QApplication::sendEvent(&grid, &commit);
    QVERIFY(grid.EditorMode());
    QCOMPARE(grid.InplaceEditor()->Text(), QString("12"));
  }

  void aCommitAfterAFocusChangeOpensNoEdit_data()
  {
    QTest::addColumn<bool>("pluginCommitsOnTheWay");
    QTest::newRow("the plugin commits into the cell left") << true;
    QTest::newRow("the composition is still open as the focus leaves") << false;
  }

  // Row 6's item name composed as "ringo", then a click on row 9's price:
  // the name lands in row 6 once; the copy the input method commits after
  // the focus moved opens no edit in row 9.
  void aCommitAfterAFocusChangeOpensNoEdit()
  {
    QFETCH(bool, pluginCommitsOnTheWay);
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCellStr(3, 9, "150");
    Click(grid, 1, 6);
    const QString ringo = QStringLiteral("りんご");
    test::Compose(&grid, QStringLiteral("り"));
    QVERIFY(grid.EditorMode());
    test::Compose(QApplication::focusWidget(), ringo);
    if (pluginCommitsOnTheWay)
      test::Commit(QApplication::focusWidget(), ringo);
    // Closes the edit in row 6. If the composition has not been committed by then, its text still
    // has to be stored, which is why both variants expect the same cell contents.
    Click(grid, 3, 9);
    QVERIFY(grid.hasFocus());
    // The late copy arrives at the grid, which has the focus again. It has to be dropped, or it
    // would open an edit over the "150" in row 9.
    test::Commit(QApplication::focusWidget(), ringo);
    QVERIFY(!grid.EditorMode());
    QCOMPARE(grid.GetCellStr(1, 6), ringo);
    QCOMPARE(grid.GetCellStr(3, 9), QString("150"));

    // Composing there afterwards opens the edit as ever.
    test::Compose(&grid, QStringLiteral("２"));
    // Ignoring the late commit must not outlast it. A new composition in the same cell has to open
    // the editor at once.
    QVERIFY(grid.EditorMode());
    test::Commit(QApplication::focusWidget(), QStringLiteral("２"));
    QCOMPARE(grid.InplaceEditor()->Text(), QStringLiteral("２"));
  }

  // "momo" cancelled with Escape in row 10, then a click on row 12: the text
  // the plugin kept is stored nowhere.
  void aCancelledCompositionInACellNeverComesBack()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    Click(grid, 1, 10);
    test::Compose(&grid, QStringLiteral("も"));
    QVERIFY(grid.EditorMode());
    test::Compose(QApplication::focusWidget(), QStringLiteral("もも"));
    test::HideComposition(QApplication::focusWidget());
    // The editor is still open and focused here, so it is the editor that has to discard this text
    // as belonging to the cancelled composition.
    test::Commit(QApplication::focusWidget(), QStringLiteral("もも"));  // the plugin, as the click moves the focus
    Click(grid, 1, 12);
    QVERIFY(!grid.EditorMode());
    QCOMPARE(grid.GetCellStr(1, 10), QString());
    QCOMPARE(grid.GetCellStr(1, 12), QString());
  }

  void escapeRestoresTheOpeningText()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetCellStr(1, 2, "desk");
    Click(grid, 1, 2);
    QTest::keyClicks(&grid, "chair");
    // The cell already follows the typing before Enter is pressed. Escape therefore has to put
    // back the text the edit began with, and merely closing the editor would leave "chair".
    QCOMPARE(grid.GetCellStr(1, 2), QString("chair"));
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Escape);
    QCOMPARE(grid.InplaceEditor()->Text(), QString("desk"));
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(1, 2), QString("desk"));
  }

  void longMouseUpComesBeforeMouseUp()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    QStringList events;
    grid.OnLongMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { events << "long"; };
    grid.OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { events << "up"; };
    const QPoint at = CellCentre(grid, 1, 2);

    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Without a long-press time set, releasing the button raises the ordinary event alone.
    QCOMPARE(events, QStringList{"up"});

    events.clear();
    grid.SetLongMouseUpTime(20);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Holding for 60 ms passes the 20 ms limit with a margin for timer inaccuracy. A shorter wait
    // would make the result depend on the machine's load.
    QTest::qWait(60);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(events, (QStringList{"long", "up"}));
  }

  void wheelBorlandMovesTheCurrentRow()
  {
    Page page;
    XnsGrid* grid = page.grid;
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    bool ownerEvents = false;
    grid->OnMouseWheelDown = [&](QObject*, Qt::KeyboardModifiers, QPoint, bool&) { ownerEvents = true; };
    grid->OnMouseWheelUp = [&](QObject*, Qt::KeyboardModifiers, QPoint, bool&) { ownerEvents = true; };
    grid->SetRow(13);
    const QPoint at = CellCentre(*grid, 1, 13);
    QVERIFY(SendWheel(grid->viewport(), at, -120));
    QCOMPARE(grid->Row(), 14);
    // At the last row the notch changes nothing but is still accepted, so the page around the grid
    // does not start to scroll when the table reaches its end.
    QVERIFY(SendWheel(grid->viewport(), at, -120));  // already on the last row
    QCOMPARE(grid->Row(), 14);
    grid->SetRow(2);
    // The pointer is still over the place of row 13 while row 2 is current. The wheel steps from
    // the current row and takes no account of the row under the pointer.
    QVERIFY(SendWheel(grid->viewport(), at, 120));
    QCOMPARE(grid->Row(), 1);
    QVERIFY(SendWheel(grid->viewport(), at, 120));  // never into the heading row
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(grid->TopRow(), 1);
    // In this wheel mode the grid handles the notch itself and the owner's wheel events are not
    // raised.
    QVERIFY(!ownerEvents);
  }

  void wheelBorlandCommitsAnOpenEdit()
  {
    Page page;
    XnsGrid* grid = page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    Click(*grid, 1, 4);
    QTest::keyClicks(grid, "pen");
    QVERIFY(grid->EditorMode());
    SendWheel(grid->viewport(), CellCentre(*grid, 1, 8), -120);
    QVERIFY(!grid->EditorMode());
    QCOMPARE(grid->GetCellStr(1, 4), QString("pen"));
    // One row below the edited row 4, although the pointer was over row 8. The edit is committed
    // before the current row moves, so "pen" stays in row 4.
    QCOMPARE(grid->Row(), 5);
  }

  void wheelNormalScrollsAndPassesOn()
  {
    Page page;
    XnsGrid* grid = page.grid;
    grid->SetRowCount(40);
    grid->SetWheelType(whNormal);
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    QCOMPARE(grid->TopRow(), 1);
    const QPoint at = CellCentre(*grid, 1, 3);
    // The event is left unaccepted even though the grid has scrolled, so the parent gets the same
    // notch too.
    QVERIFY(!SendWheel(grid->viewport(), at, -120));
    QCOMPARE(grid->TopRow(), 2);
    // This mode moves the view and leaves the current row where it was, the opposite of the other
    // wheel type.
    QCOMPARE(grid->Row(), 1);
    QVERIFY(!SendWheel(grid->viewport(), at, 120));
    QVERIFY(!SendWheel(grid->viewport(), at, 120));  // not above the first item row
    QCOMPARE(grid->TopRow(), 1);
  }

  void ctrlClickMarksRows()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    grid.SetMultiSelect(true);
    Click(grid, 1, 1);
    Click(grid, 1, 3, Qt::ControlModifier);
    QCOMPARE(grid.Row(), 3);
    // The first Ctrl+click also marks row 1, which was merely current until then. Without that,
    // the row the user started from would be missing from the set.
    QCOMPARE(grid.MarkedRows(), (std::set<int>{1, 3}));
    Click(grid, 2, 5, Qt::ControlModifier);
    QCOMPARE(grid.MarkedRows(), (std::set<int>{1, 3, 5}));
    QVERIFY(grid.IsRowMarked(3));
    // A second Ctrl+click on a marked row takes its mark away and leaves the others alone.
    Click(grid, 1, 3, Qt::ControlModifier);
    QCOMPARE(grid.MarkedRows(), (std::set<int>{1, 5}));
    // A right-click on a marked row keeps the marks; a plain click drops them.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::NoModifier, CellCentre(grid, 1, 1));
    // The right-click still makes its row current, so a menu opened there would refer to that row
    // while the marks remain.
    QCOMPARE(grid.Row(), 1);
    QVERIFY(grid.MarkedRows().count(5));
    Click(grid, 1, 7);
    QVERIFY(grid.MarkedRows().empty());
    // A Ctrl+click on the heading row does nothing.
    Click(grid, 1, 0, Qt::ControlModifier);
    QCOMPARE(grid.Row(), 7);
    QVERIFY(grid.MarkedRows().empty());
  }

  void startKeysFollowKeyCodes_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("starts");
    QTest::newRow("letter") << int(Qt::Key_Q) << true;
    QTest::newRow("digit") << int(Qt::Key_7) << true;
    QTest::newRow("minus") << int(Qt::Key_Minus) << true;
    QTest::newRow("at (Japanese keyboard)") << int(Qt::Key_At) << true;
    QTest::newRow("yen") << int(Qt::Key_yen) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << false;
    QTest::newRow("delete") << int(Qt::Key_Delete) << false;
    QTest::newRow("enter") << int(Qt::Key_Return) << false;
    QTest::newRow("F5") << int(Qt::Key_F5) << false;
    QTest::newRow("henkan") << int(Qt::Key_Henkan) << false;
  }

  void startKeysFollowKeyCodes()
  {
    QFETCH(int, key);
    QFETCH(bool, starts);
    // The function is static and judges the key code alone, without text, modifiers or column
    // settings, so no grid is needed here.
    QCOMPARE(XnsGrid::IsStartEditKey(key), starts);
  }

  // Typing in a column with entries offers those that hold what was typed;
  // Down and Enter take one as the cell's text, and the cell stays open
  // until Enter commits it as usual. Escape closes the offer and keeps the
  // typing; another column offers nothing.
  void typedTextOffersTheColumnsEntries()
  {
    Page page;
    XnsGrid& grid = *page.grid;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    QCompleter completer(QStringList{"Bolt M3", "Bolt M4", "Nut", "ボルト"});
    completer.setCaseSensitivity(Qt::CaseInsensitive);
    completer.setFilterMode(Qt::MatchContains);
    // Entries belong to one column, given by its index. The other columns go on without an offer.
    grid.SetColumnCompleter(1, &completer);

    Click(grid, 1, 2);
    QTest::keyClicks(&grid, "bo");
    QVERIFY(grid.EditorMode());
    // The popup may appear after the key has been handled, so the check polls for a while instead
    // of looking once.
    QTRY_VERIFY(completer.popup()->isVisible());
    QCOMPARE(completer.completionCount(), 2);
    // Opening the popup selects nothing. The first Down goes to "Bolt M3" and the second to "Bolt
    // M4", the two entries that contain "bo" when case is ignored.
    QTest::keyClick(KeyTarget(), Qt::Key_Down);
    QTest::keyClick(KeyTarget(), Qt::Key_Down);
    // This Enter belongs to the popup. It puts the entry into the editor and must not commit the
    // cell as well, which takes the second Enter.
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QVERIFY(!completer.popup()->isVisible());
    QVERIFY(grid.EditorMode());
    QCOMPARE(grid.InplaceEditor()->Text(), QString("Bolt M4"));
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QVERIFY(!grid.EditorMode());
    QCOMPARE(grid.GetCellStr(1, 2), QString("Bolt M4"));

    // Typing on while the offer is open narrows it; Escape closes it only.
    Click(grid, 1, 3);
    QTest::keyClicks(&grid, "n");
    QTRY_VERIFY(completer.popup()->isVisible());
    // The key is sent to the popup, yet its character has to end up in the editor behind the "n"
    // and update the offer.
    QTest::keyClick(KeyTarget(), Qt::Key_U);
    QCOMPARE(grid.InplaceEditor()->Text(), QString("nu"));
    QCOMPARE(completer.completionCount(), 1);
    QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    QVERIFY(!completer.popup()->isVisible());
    QVERIFY(grid.EditorMode());
    // The typed "nu" is stored as it stands. An offer that was closed must not complete it to
    // "Nut".
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QCOMPARE(grid.GetCellStr(1, 3), QString("nu"));

    // Japanese committed by an input method is offered alike.
    Click(grid, 1, 4);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 1, 4));
    QVERIFY(grid.EditorMode());
    // Committed text arrives as an input-method event and not as key presses, so the offer has to
    // react to the changed text rather than to keys.
    test::ComposeAndCommit(grid.InplaceEditor(), QStringLiteral("ボル"));
    QTRY_VERIFY(completer.popup()->isVisible());
    QTest::keyClick(KeyTarget(), Qt::Key_Down);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QCOMPARE(grid.InplaceEditor()->Text(), QStringLiteral("ボルト"));
    QTest::keyClick(KeyTarget(), Qt::Key_Return);

    // The quantity column has no entries.
    Click(grid, 2, 2);
    QTest::keyClicks(&grid, "1");
    QVERIFY(grid.EditorMode());
    QVERIFY(!completer.popup()->isVisible());
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
  }
};

// Supplies main() with a QApplication and runs the slots of the class. The moc include after it is
// needed because a class with Q_OBJECT is defined in a source file rather than a header.
QTEST_MAIN(XnsGridEditTest)
#include "XnsGridEditTest.moc"
