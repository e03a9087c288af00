#include "AppTestSupport.h"
#include "app/PageEditing.h"
#include "app/RowCommands.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "controls/JapaneseFonts.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"

#include <QScrollBar>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

class RowCommandsTest : public MainFormFixture {
  Q_OBJECT

private:
  // The item names of rows 1 … count.
  QStringList Names(int count = 4) const
  {
    QStringList names;
    for (int row = 1; row <= count; ++row)
      names << Page()->CellText(kItemNameColumn, row);
    return names;
  }

  QList<bool> Marks(int count = 4) const
  {
    QList<bool> marks;
    for (int row = 1; row <= count; ++row)
      marks << Page()->IsReducedRateRow(row);
    return marks;
  }

  // Rows a (1 × 100), b (2 × 200, marked), c (3 × 300).
  void TypeThreeRows()
  {
    const char* const names[] = {"a", "b", "c"};
    for (int row = 1; row <= 3; ++row) {
      TypeCell(kItemNameColumn, row, QString::fromLatin1(names[row - 1]));
      TypeCell(kQuantityColumn, row, QString::number(row));
      TypeCell(kUnitPriceColumn, row, QString::number(row * 100));
    }
    ClickCell(kItemNameColumn, 2);
    Press(Qt::Key_F6);
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("1,400"));
  }

  void ChooseFromGridPopup(int row, QAction* action)
  {
    ClickCell(kItemNameColumn, row, Qt::RightButton);
    QMenu* menu = m_form->Editing().GridPopupMenu();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(action->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init() { NewStore(); }
  void cleanup() { CloseWindowAndStore(); }

  void rowCommandsByKeyMoveWholeRowsAndUndoTheLast()
  {
    QVERIFY(Start());
    TypeThreeRows();

    // Ctrl+Insert: an empty row above the current one; the rows below keep
    // their amounts and marks.
    ClickCell(kItemNameColumn, 2);
    Press(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(Names(), (QStringList{"a", "", "b", "c"}));
    QCOMPARE(Marks(), (QList<bool>{false, false, true, false}));
    QCOMPARE(Page()->CellText(kAmountColumn, 3), QStringLiteral("400"));
    QCOMPARE(Grid()->Row(), 2);
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("1,400"));

    // Ctrl+Z takes the last row command back, once.
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Names(), (QStringList{"a", "b", "c", ""}));
    QCOMPARE(Marks(), (QList<bool>{false, true, false, false}));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Names(), (QStringList{"a", "b", "c", ""}));

    // Alt+Up and Alt+Down move the row, and the cursor with it.
    ClickCell(kItemNameColumn, 3);
    Press(Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(Names(), (QStringList{"a", "c", "b", ""}));
    QCOMPARE(Marks(), (QList<bool>{false, false, true, false}));
    QCOMPARE(Grid()->Row(), 2);
    Press(Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(Names(), (QStringList{"c", "a", "b", ""}));
    Press(Qt::Key_Up, Qt::AltModifier);  // already the first
    QCOMPARE(Names(), (QStringList{"c", "a", "b", ""}));
    Press(Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Names(), (QStringList{"a", "c", "b", ""}));

    // Ctrl+Delete takes the row out; the sums follow.
    Press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Names(), (QStringList{"a", "b", "", ""}));
    QCOMPARE(Page()->CellText(kAmountColumn, 2), QStringLiteral("400"));
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("500"));

    // Typing after a row command: undo no longer takes anything back, so
    // nothing typed since is lost.
    TypeCell(kItemNameColumn, 3, QStringLiteral("d"));
    ClickCell(kItemNameColumn, 3);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Names(), (QStringList{"a", "b", "d", ""}));
    QVERIFY(!m_form->Rows().CanUndo());

    // In an open cell edit the keys stay the editor's.
    ClickCell(kItemNameColumn, 1);
    TypeKeys("x");
    QVERIFY(Grid()->EditorMode());
    Press(Qt::Key_Delete, Qt::ControlModifier);
    Press(Qt::Key_Return);
    QCOMPARE(Names(3), (QStringList{"x", "b", "d"}));
  }

  void popupMenuWorksOnTheSelectedRows()
  {
    QVERIFY(Start());
    TypeThreeRows();
    RowCommands& rows = m_form->Rows();
    QCOMPARE(rows.InsertRowMenu()->text(), QStringLiteral("上に行を挿入"));
    QCOMPARE(rows.DeleteRowsMenu()->text(), QStringLiteral("行を削除"));
    QCOMPARE(rows.MoveRowsUpMenu()->text(), QStringLiteral("行を上へ移動"));
    QCOMPARE(rows.MoveRowsDownMenu()->text(), QStringLiteral("行を下へ移動"));
    QCOMPARE(rows.UndoRowCommandMenu()->text(), QStringLiteral("行の操作を元に戻す"));

    // Rows 1 and 2 selected with Shift and a click; the popup on one of them
    // keeps the selection and moves both.
    ClickCell(kItemNameColumn, 1);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Grid()->CellRect(kItemNameColumn, 2).center());
    QCOMPARE(Grid()->Selection(), (TGridRect{kItemNameColumn, 1, kItemNameColumn, 2}));
    ChooseFromGridPopup(2, rows.MoveRowsDownMenu());
    QCOMPARE(Names(), (QStringList{"c", "a", "b", ""}));
    QCOMPARE(Marks(), (QList<bool>{false, false, true, false}));
    QCOMPARE(Grid()->Selection(), (TGridRect{kItemNameColumn, 2, kItemNameColumn, 3}));

    ChooseFromGridPopup(3, rows.UndoRowCommandMenu());
    QCOMPARE(Names(), (QStringList{"a", "b", "c", ""}));

    // Both rows deleted at once.
    ClickCell(kItemNameColumn, 1);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Grid()->CellRect(kItemNameColumn, 2).center());
    ChooseFromGridPopup(1, rows.DeleteRowsMenu());
    QCOMPARE(Names(), (QStringList{"c", "", "", ""}));
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("900"));

    ChooseFromGridPopup(1, rows.InsertRowMenu());
    QCOMPARE(Names(), (QStringList{"", "c", "", ""}));

    // Nothing left to undo after typing: the entry is not offered.
    TypeCell(kItemNameColumn, 1, QStringLiteral("e"));
    ClickCell(kItemNameColumn, 1, Qt::RightButton);
    QMenu* menu = m_form->Editing().GridPopupMenu();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!rows.UndoRowCommandMenu()->isEnabled());
    menu->close();
  }

  // Typing on past the fourteenth row makes the table longer; the grid
  // scrolls to the row typed into, the sums take in every row, and the
  // document is stored whole and opens again as it was.
  void aLongDocumentGrowsAsTypedAndIsStoredWhole()
  {
    QVERIFY(Start());
    ClickCell(0, 1);
    for (int row = 1; row <= 16; ++row) {
      Press(Qt::Key_Return);  // to the item name
      TypeKeys(QStringLiteral("r%1").arg(row));
      Press(Qt::Key_Return);
      TypeKeys(QStringLiteral("1"));
      Press(Qt::Key_Return);
      TypeKeys(QString::number(row * 10));
      Press(Qt::Key_Return);
      Press(Qt::Key_Return);  // past the amount to the next row
    }
    QCOMPARE(Page()->ItemRowCount(), 17);
    QCOMPARE(Grid()->Row(), 17);
    QVERIFY(Grid()->TopRow() > 1);
    // The bar beside the table shows where the rows in view lie.
    QTRY_VERIFY(Page()->GridScrollBar->isVisible());
    QCOMPARE(Page()->GridScrollBar->maximum(), 17 - kItemRowCount);
    QTRY_COMPARE(Page()->GridScrollBar->value(), Grid()->TopRow() - 1);
    // A click on its upper end scrolls the table up a row.
    const int top = Grid()->TopRow();
    QTest::mouseClick(Page()->GridScrollBar, Qt::LeftButton, {}, QPoint(6, 3));
    QTRY_COMPARE(Grid()->TopRow(), top - 1);
    QCOMPARE(Page()->CellText(kAmountColumn, 16), QStringLiteral("160"));
    // 10 + 20 + … + 160
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("1,360"));
    // An empty last row does not grow the table further.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    QCOMPARE(Page()->ItemRowCount(), 17);

    Page()->NameEdit->setFocus();
    TypeKeys("Long");
    Press(Qt::Key_F3);
    const QString key = ReadSetting(kSystem, QStringLiteral("RECENT_REPORT"));
    const DocumentRecord saved = LoadDocument(key);
    QCOMPARE(saved.RowCount(), 16);
    QCOMPARE(saved.Cell(kItemNameColumn, 16), QStringLiteral("r16"));
    {
      QXHistRegIni hist;
      QVERIFY(hist.ValueExists(key, DocumentRowKey(16)));
      QVERIFY(!hist.ValueExists(key, DocumentRowKey(17)));
    }

    // A new page has fourteen rows again, and the saved one opens whole.
    Press(Qt::Key_F2);
    QCOMPARE(Page()->ItemRowCount(), kItemRowCount);
    QCOMPARE(Grid()->TopRow(), 1);
    QVERIFY(!Page()->GridScrollBar->isVisible());
    QCOMPARE(Page()->CellText(kItemNameColumn, 15), QString());
    m_form->History().LoadDocument(key);
    QCOMPARE(Page()->ItemRowCount(), 16);
    QCOMPARE(Page()->CellText(kItemNameColumn, 16), QStringLiteral("r16"));
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("1,360"));
  }
};

QTEST_MAIN(RowCommandsTest)
#include "RowCommandsTest.moc"
