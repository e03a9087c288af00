/*
 * Checks what a grid stores and reports without showing a widget: defaults, cell texts, attribute
 * records, reordering, row marks, images, fonts and column fitting. Each test slot builds its own
 * XnsGrid, so no grid state passes from one slot to the next. Values go in through setters and
 * come back through getters, while lambdas set as handlers rewrite texts, decide comparisons or
 * record calls.
 */
#include "GridTestSupport.h"

#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrix;

class XnsGridStoreTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls a slot of this name once, before the first test, so the fonts are in place
  // before text is measured.
  void initTestCase()
  {
    InstallJapaneseFonts();
  }

  void initialValues()
  {
    XnsGrid grid;
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.EnableCtrlC(), false);
    QCOMPARE(grid.EnableCtrlV(), false);
    QCOMPARE(grid.CanEdit(), false);
    QCOMPARE(grid.ActiveCellColor(), 0x00FF0000u);
    QCOMPARE(grid.SelectCellColor(), 0x00FF0000u);
    QCOMPARE(grid.EditBackColor(), 0x00FFFFFFu);
    QCOMPARE(grid.DefaultCellBackColor(), 0x00FFFFFFu);
    QCOMPARE(grid.CellBorderColor(), 0u);
    QCOMPARE(grid.DefaultCellX(), spLeft);
    QCOMPARE(grid.DefaultCellY(), spTop);
    QCOMPARE(grid.WheelType(), whBorland);
    QCOMPARE(grid.LongMouseUpTime(), 2000u);
    QCOMPARE(grid.ImeMode(), imDontCare);
    QVERIFY(!grid.InplaceEditor());
    // The mask tests the line options together; one set bit among them fails the check.
    QCOMPARE(grid.Options() & kGridLineOptions, 0u);
  }

  // The store itself is tested without a widget (GridCellsTest); here what
  // the grid adds: the display text through its owner, and the events of the
  // row operations.
  void displayTextsAndAttributesThroughTheGrid()
  {
    XnsGrid grid;
    QCOMPARE(grid.GetCellStr(7, 20), QString());
    // Indexes 0 to 7: the map covers column 7 after the read above, though nothing was written.
    QCOMPARE(grid.ColMap().size(), size_t(8));
    grid.SetCellStr(3, 2, "x");
    QCOMPARE(grid.Cells().Text(3, 2), QString("x"));
    // The text arrives by reference and is replaced for display; row is put before column, hence
    // "2/3:x" for cell (3, 2).
    grid.OnDispCellStr = [](QObject*, int col, int row, QString& text) { text = QString("%1/%2:%3").arg(row).arg(col).arg(text); };
    QCOMPARE(grid.GetDispCellStr(3, 2), QString("2/3:x"));
    // A record created by the grid starts with the grid's defaults.
    grid.SetDefaultCellX(spRight);
    // With true a missing record is created; with false the call only looks one up and may give
    // null.
    TCellAttrRec* rec = grid.GetCellAttr(1, 2, true);
    QCOMPARE(rec->col, 1);
    QCOMPARE(rec->row, 2);
    QCOMPARE(rec->PosX, spRight);
    QCOMPARE(grid.GetCellAttr(1, 2, false), rec);
    QVERIFY(!grid.GetCellAttr(2, 1, false));
    QCOMPARE(grid.GetCellAttr(0, 0, true)->BackColor, grid.FixedColor());
    QVERIFY(!grid.GetColAttr(2, false));
    QVERIFY(grid.GetColAttr(2, true)->editable);
  }

  void swapAndSortRaiseTheirEvents()
  {
    XnsGrid grid;
    // The empty first entry makes each list index equal its grid row.
    const QStringList names{"", "pear", "apple", "fig", "apple"};
    for (int r = 1; r < names.size(); ++r) {
      grid.SetCellStr(0, r, names[r]);
      // Column 1 keeps the starting row, which tells the two "apple" rows apart after sorting.
      grid.SetCellStr(1, r, QString::number(r));
    }
    QList<QPair<int, int>> swaps;
    grid.OnSwapRow = [&](QObject*, int r1, int r2) { swaps << qMakePair(r1, r2); };
    QVERIFY(grid.SwapRows(1, 2));
    QCOMPARE(grid.GetCellStr(0, 1), QString("apple"));
    QCOMPARE(grid.GetCellStr(0, 2), QString("pear"));
    QCOMPARE(swaps, (QList<QPair<int, int>>{{1, 2}}));

    swaps.clear();
    grid.OnSort = [&](QObject*, int r1, int r2, int& iSort) {
      iSort = QString::compare(grid.GetCellStr(0, r1), grid.GetCellStr(0, r2));
    };
    grid.SortRows(1, 4);
    QStringList order;
    for (int r = 1; r <= 4; ++r)
      order << grid.GetCellStr(0, r) + grid.GetCellStr(1, r);
    // Equal rows keep their order.
    QCOMPARE(order, (QStringList{"apple2", "apple4", "fig3", "pear1"}));
    // The sort starts from apple2, pear1, fig3, apple4; four rows can be put in order with at most
    // three exchanges.
    QVERIFY(swaps.size() > 0 && swaps.size() <= 3);

    // Positive for c1 < c2, so the columns change places and the row numbers move to column 0.
    grid.OnSortColumn = [&](QObject*, int c1, int c2, int& iSort) { iSort = c2 - c1; };
    grid.SortCols(0, 1);
    QCOMPARE(grid.GetCellStr(0, 1), QString("2"));
  }

  void markedRows()
  {
    XnsGrid grid;
    grid.SetRow(2);
    QVERIFY(grid.IsRowMarked(2));
    QVERIFY(!grid.IsRowMarked(3));
    grid.MarkedRows().insert(3);
    QVERIFY(grid.IsRowMarked(3));
    grid.SetRowCount(10);
    QVERIFY(grid.MarkedRows().empty());
    grid.SetSelection(TGridRect{1, 2, 1, 4});
    QVERIFY(!grid.IsRowMarked(2));
  }

  void images()
  {
    XnsGrid grid;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    const int first = grid.AddCellImage(image);
    const int second = grid.AddCellImage(image);
    // Numbers start at 1 because 0 reports a failed load.
    QVERIFY(first >= 1);
    QCOMPARE(second, first + 1);
    QCOMPARE(grid.CellImage(first)->bitmap.size(), QSize(4, 3));
    QCOMPARE(grid.AddCellImageFromFile("/nonexistent/stamp.bmp"), 0);
    QTemporaryDir dir;
    const QString file = dir.filePath("stamp.png");
    QVERIFY(image.save(file));
    // The failed load used up no number.
    QCOMPARE(grid.AddCellImageFromFile(file), second + 1);
    BitmapImgCL copy = *grid.CellImage(first);
    QCOMPARE(copy.ID, first);
  }

  void customFontsStartAsTheGridFont()
  {
    XnsGrid grid;
    QFont font("IPAGothic");
    font.setPixelSize(16);
    grid.setFont(font);
    QCOMPARE(grid.CustomFont2().pixelSize(), 16);
    QFont big = font;
    big.setPixelSize(30);
    grid.SetCustomFont(3, big);
    QCOMPARE(grid.CustomFont3().pixelSize(), 30);
    QCOMPARE(grid.CustomFont2().pixelSize(), 16);
  }

  void fitColWidthMeasuresStoredTexts()
  {
    XnsGrid grid;
    QFont font("IPAGothic");
    font.setPixelSize(16);
    grid.setFont(font);
    grid.SetCellStr(1, 2, "12345678");
    grid.SetCellStr(1, 9, "a much longer text beyond the rows");  // below RowCount: ignored
    // Fitting has to ignore this suffix, or the width below would be larger.
    grid.OnDispCellStr = [](QObject*, int, int, QString& text) { text += "display only"; };
    int notified = 0;
    grid.OnColWidthsChanged = [&](QObject*) { ++notified; };
    QVERIFY(grid.FitColWidth(1));
    QCOMPARE(grid.ColWidths(1), QFontMetrics(font).horizontalAdvance("12345678") + 6);
    QCOMPARE(notified, 1);
  }
};

// The Q_OBJECT class is declared in a .cpp file, so its moc output must be included here to be
// compiled.
QTEST_MAIN(XnsGridStoreTest)
#include "XnsGridStoreTest.moc"
