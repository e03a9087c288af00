#include "GridTestSupport.h"

#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrix;

class XnsGridStoreTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase()
  {
    InstallJapaneseFontSubstitutions();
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
    QCOMPARE(grid.Options() & kGridLineOptions, 0u);
  }

  void cellStoreGrowsOnDemand()
  {
    XnsGrid grid;
    QCOMPARE(grid.GetCellStr(7, 20), QString());
    QCOMPARE(grid.ColMap().size(), size_t(8));
    grid.SetCellStr(3, 2, "x");
    QCOMPARE(grid.GetCellStr(3, 2), QString("x"));
    QCOMPARE(grid.GetCellStr(-1, 2), QString());
    grid.OnDispCellStr = [](QObject*, int row, int col, QString& text) { text = QString("%1/%2:%3").arg(row).arg(col).arg(text); };
    QCOMPARE(grid.GetDispCellStr(2, 3), QString("2/3:x"));
  }

  void swapColsMovesTextsThroughTheMap()
  {
    XnsGrid grid;
    grid.SetCellStr(0, 1, "a");
    grid.SetCellStr(1, 1, "b");
    grid.GetCellAttr(1, 0, true)->FontNumber = 2;
    grid.GetColAttr(1, true)->inputKind = 3;
    QVERIFY(grid.SwapCols(0, 1));
    QCOMPARE(grid.GetCellStr(0, 1), QString("b"));
    QCOMPARE(grid.GetCellStr(1, 1), QString("a"));
    QCOMPARE(grid.ColMap()[0], 1);
    QCOMPARE(grid.GetCellAttr(1, 1, false)->FontNumber, 2);
    QVERIFY(!grid.GetCellAttr(1, 0, false));
    QCOMPARE(grid.GetColAttr(0, false)->inputKind, 3);
    // Writing after the swap goes to the mapped slot.
    grid.SetCellStr(0, 2, "c");
    QVERIFY(grid.SwapCols(0, 1));
    QCOMPARE(grid.GetCellStr(1, 2), QString("c"));
  }

  void insertRows()
  {
    XnsGrid grid;
    grid.SetCellStr(0, 2, "two");
    grid.GetCellAttr(2, 0, true)->FontNumber = 1;
    grid.GetCellAttr(0, 0, true)->FontNumber = 4;
    QVERIFY(!grid.InsertRows(-1, 1));
    QVERIFY(!grid.InsertRows(3, 1));  // only rows already stored
    QVERIFY(grid.InsertRows(1, 2));
    QCOMPARE(grid.GetCellStr(0, 4), QString("two"));
    QCOMPARE(grid.GetCellStr(0, 2), QString());
    QCOMPARE(grid.GetCellAttr(4, 0, false)->FontNumber, 1);
    QCOMPARE(grid.GetCellAttr(0, 0, false)->FontNumber, 4);
    QCOMPARE(grid.RowCount(), 5);
  }

  void copyRowAndSwapRows()
  {
    XnsGrid grid;
    grid.SetCellStr(0, 1, "a");
    grid.SetCellStr(1, 1, "b");
    grid.GetCellAttr(1, 1, true)->FontNumber = 3;
    QVERIFY(grid.CopyRow(1, 3));
    QCOMPARE(grid.GetCellStr(1, 3), QString("b"));
    QCOMPARE(grid.GetCellAttr(3, 1, false)->FontNumber, 3);

    grid.SetCells(0, 1, "base");
    QList<QPair<int, int>> swaps;
    grid.OnSwapRow = [&](QObject*, int r1, int r2) { swaps << qMakePair(r1, r2); };
    grid.SetCellStr(0, 2, "z");
    QVERIFY(grid.SwapRows(1, 2));
    QCOMPARE(grid.GetCellStr(0, 1), QString("z"));
    QCOMPARE(grid.GetCellStr(0, 2), QString("a"));
    QCOMPARE(grid.Cells(0, 2), QString("base"));
    QCOMPARE(grid.GetCellAttr(2, 1, false)->FontNumber, 3);
    QCOMPARE(swaps, (QList<QPair<int, int>>{{1, 2}}));
  }

  void sortRowsByOwnerOrder()
  {
    XnsGrid grid;
    const QStringList names{"", "pear", "apple", "fig", "apple"};
    for (int r = 1; r < names.size(); ++r) {
      grid.SetCellStr(0, r, names[r]);
      grid.SetCellStr(1, r, QString::number(r));
    }
    grid.OnSort = [&](QObject*, int r1, int r2, int& iSort) {
      iSort = QString::compare(grid.GetCellStr(0, r1), grid.GetCellStr(0, r2));
    };
    int swaps = 0;
    grid.OnSwapRow = [&](QObject*, int, int) { ++swaps; };
    grid.SortRows(1, 4);
    QStringList order;
    for (int r = 1; r <= 4; ++r)
      order << grid.GetCellStr(0, r) + grid.GetCellStr(1, r);
    // Equal rows keep their order.
    QCOMPARE(order, (QStringList{"apple2", "apple4", "fig3", "pear1"}));
    QVERIFY(swaps > 0 && swaps <= 3);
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
    QVERIFY(first >= 1);
    QCOMPARE(second, first + 1);
    QCOMPARE(grid.CellImage(first)->bitmap.size(), QSize(4, 3));
    QCOMPARE(grid.AddCellImageFromFile("/nonexistent/stamp.bmp"), 0);
    QTemporaryDir dir;
    const QString file = dir.filePath("stamp.png");
    QVERIFY(image.save(file));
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
    grid.OnDispCellStr = [](QObject*, int, int, QString& text) { text += "display only"; };
    int notified = 0;
    grid.OnColWidthsChanged = [&](QObject*) { ++notified; };
    QVERIFY(grid.FitColWidth(1));
    QCOMPARE(grid.ColWidths(1), QFontMetrics(font).horizontalAdvance("12345678") + 6);
    QCOMPARE(notified, 1);
  }
};

QTEST_MAIN(XnsGridStoreTest)
#include "XnsGridStoreTest.moc"
