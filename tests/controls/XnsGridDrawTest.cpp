/*
 * Paints an item grid off screen and checks single pixels and the extent of drawn text against the
 * cell rectangles the grid reports. Each test gets a fresh grid with neutral colours, sets texts
 * and per-cell attributes through UseAttrs, grabs the cells with Paint and examines them with Is
 * and Ink. Rows and columns must be set before Paint, since the image is a snapshot. Expected
 * positions rest on the sizes from SetUpItemGrid, such as 28-pixel rows and a 52-pixel column 0,
 * so a change there moves the numbers here.
 */
#include "GridTestSupport.h"

#include "controls/BgrColor.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kestrix;

namespace {

// Ink ignores this colour, so frame lines never count as text.
constexpr uint32_t kBorder = 0x00808080;
constexpr uint32_t kCell = 0x00FFFFFF;

// The cells as painted (viewport coordinates).
QImage Paint(XnsGrid& grid)
{
  // Grabbing the viewport instead of the whole grid leaves out the outer border, so image
  // positions match CellRect directly.
  return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool Is(const QImage& image, QPoint at, uint32_t bgr)
{
  return image.pixelColor(at) == BgrColor(bgr);
}

// Columns (or rows) of the rectangle holding a pixel that is neither the
// background nor the frame colour: where text was drawn.
QRect Ink(const QImage& image, const QRect& area, uint32_t background)
{
  // Stays empty when nothing was drawn, which callers test with isEmpty(). The area must lie
  // inside the image: pixelColor returns an invalid colour outside it, and that would count as
  // ink.
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c != BgrColor(background) && c != BgrColor(kBorder))
        ink = ink.united(QRect(x, y, 1, 1));
    }
  return ink;
}

// Attributes handed out by OnCellAttr for one cell.
struct CellAttr {
  // Row comes before column here, while CellRect and SetCellStr take the column first.
  int row = -1;
  int col = -1;
  StrPosX posX = spLeft;
  StrPosY posY = spTop;
  uint32_t back = 0xFFFFFFFF;  // unchanged
  // -1 joins the cells of the range, 1 does not; mergedRange tries both.
  int16_t merge = 0;
  // The merged range as inclusive column (left, right) and row (top, bottom) numbers.
  int left = 0, right = 0, top = 0, bottom = 0;
  int16_t imgView = 0;
  int imgId = 0;
};

// Replaces any earlier handler. The list is copied into the lambda because callers pass a
// temporary that is gone by the time the grid paints.
void UseAttrs(XnsGrid& grid, const QList<CellAttr>& attrs)
{
  grid.OnCellAttr = [attrs](QObject*, int col, int row, uint32_t& back, int&, StrPosX& posX, StrPosY& posY,
                            int16_t& merge, int& left, int& right, int& top, int& bottom, int16_t& imgView, int& imgId) {
    for (const CellAttr& a : attrs) {
      // Cells not listed keep the values the grid passed in. There is no break, so for a cell
      // listed twice the later entry wins.
      if (a.row != row || a.col != col)
        continue;
      posX = a.posX;
      posY = a.posY;
      // Only the background has an "unchanged" value. The other fields overwrite the grid's values
      // even when the test left them at their defaults.
      if (a.back != 0xFFFFFFFF)
        back = a.back;
      merge = a.merge;
      left = a.left;
      right = a.right;
      top = a.top;
      bottom = a.bottom;
      imgView = a.imgView;
      imgId = a.imgId;
    }
  };
}

} // namespace

class XnsGridDrawTest : public QObject {
  Q_OBJECT

  XnsGrid* m_grid = nullptr;

private slots:
  void initTestCase()
  {
    InstallJapaneseFonts();
  }

  // Runs before every test and every data row, so row heights, texts and handlers do not carry
  // over.
  void init()
  {
    m_grid = new XnsGrid;
    SetUpItemGrid(*m_grid);
    // The grid's own drawing rules: each test sets the placement it draws
    // with, and shrinking where it is tried.
    m_grid->OnCellAttr = nullptr;
    m_grid->SetShrinkToFit(false);
    // Away from the cells under test, in the heading row's neighbour.
    m_grid->SetActiveCellColor(kCell);
    // With both highlight colours equal to the plain cell colour, the current row does not count
    // as ink and row 14 can be probed for kCell.
    m_grid->SetSelectCellColor(kCell);
    m_grid->SetRow(14);
    m_grid->SetCol(0);
  }

  void cleanup()
  {
    delete m_grid;
    m_grid = nullptr;
  }

  // The last column is the number of text-line bands that must hold ink, at most the four that
  // wrapping() looks at.
  void wrapping_data()
  {
    QTest::addColumn<int>("posX");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    const QString longText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QTest::newRow("left: one line") << int(spLeft) << longText << 1;
    // Far more lines than the four that fit: the first four show.
    QTest::newRow("left wrap: breaks by characters") << int(spLeftWrap) << longText << 4;
    QTest::newRow("left: line feed not interpreted") << int(spLeft) << "a\nb" << 1;
    QTest::newRow("left wrap: line feed breaks") << int(spLeftWrap) << "a\nb" << 2;
    QTest::newRow("left wrap: editor line break") << int(spLeftWrap) << "a\r\nb" << 2;
    QTest::newRow("left wrap: final line feed adds nothing") << int(spLeftWrap) << "a\n" << 1;
  }

  void wrapping()
  {
    QFETCH(int, posX);
    QFETCH(QString, text);
    QFETCH(int, lines);
    // Column 0 is 52 wide; a tall row gives room for four lines.
    m_grid->SetRowHeights(2, 80);
    m_grid->SetCellStr(0, 2, text);
    UseAttrs(*m_grid, {{2, 0, StrPosX(posX), spTop}});
    const QImage image = Paint(*m_grid);
    const QRect cell = m_grid->CellRect(0, 2);
    // Rows 0 and 1 keep 28 pixels, so row 2 starts at 56. With 16-pixel lines, four end at 2 + 64
    // = 66, and a fifth would need 82 of the 80 pixels.
    QCOMPARE(cell, QRect(0, 2 * 28, 52, 80));
    const int L = QFontMetrics(m_grid->font()).height();
    int inked = 0;
    for (int k = 0; k < 4; ++k) {
      // Band k starts where spTop places line k, two pixels below the cell's top. The sides are
      // drawn in by one pixel to leave out the frame.
      const QRect band(cell.x() + 1, cell.y() + 2 + k * L, cell.width() - 2, L);
      if (!Ink(image, band, kCell).isEmpty())
        ++inked;
    }
    QCOMPARE(inked, lines);
  }

  void wrappedTextKeepsTheLinesThatFit()
  {
    // 28-pixel rows hold one 16-pixel line: the rest are dropped, the first
    // line stays.
    m_grid->SetCellStr(0, 3, "ABCDEFGHIJKLMNOP");
    UseAttrs(*m_grid, {{3, 0, spLeftWrap, spMiddle}});
    const QImage image = Paint(*m_grid);
    const QRect cell = m_grid->CellRect(0, 3);
    const QRect ink = Ink(image, cell.adjusted(1, 1, -1, -1), kCell);
    QVERIFY(!ink.isEmpty());
    // The last pixel column searched must be blank: a wrapped line ends before the edge, while an
    // unwrapped one would run into it.
    QVERIFY(ink.right() < cell.right() - 1);
  }

  void placement_data()
  {
    QTest::addColumn<int>("posX");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expect");
    QTest::newRow("right, fits: ends at the inner right edge") << int(spRight) << "123" << "right";
    QTest::newRow("right, too wide: starts at the inner left edge") << int(spRight) << "1234567890123" << "left";
    QTest::newRow("left, too wide: starts at the inner left edge") << int(spLeft) << "1234567890123" << "left";
    QTest::newRow("centre") << int(spCenter) << "1" << "centre";
  }

  void placement()
  {
    QFETCH(int, posX);
    QFETCH(QString, text);
    QFETCH(QString, expect);
    m_grid->SetCellStr(2, 4, text);  // column 2 is 52 wide
    UseAttrs(*m_grid, {{4, 2, StrPosX(posX), spMiddle}});
    const QImage image = Paint(*m_grid);
    const QRect cell = m_grid->CellRect(2, 4);
    const QRect ink = Ink(image, cell.adjusted(1, 1, -1, -1), kCell);
    QVERIFY(!ink.isEmpty());
    // The text box runs from 4 pixels inside the left edge to 3 before the cell's end: x + 4 to x
    // + 49 in this 52-pixel column, 46 pixels in all.
    const int innerLeft = cell.x() + 4;
    const int innerRight = cell.x() + cell.width() - 2;  // first pixel past the box
    QVERIFY2(ink.left() >= innerLeft, "text starts left of the box");
    QVERIFY2(ink.right() < cell.x() + cell.width(), "text leaks into the next cell");
    // The few pixels of tolerance allow for the blank margin that glyphs carry at their sides.
    if (expect == "right")
      QVERIFY(ink.right() >= innerRight - 3);
    else if (expect == "left")
      QVERIFY(ink.left() <= innerLeft + 2);
    else
      QVERIFY(std::abs(ink.center().x() - (innerLeft + innerRight) / 2) <= 3);
    // Middle: the ink is vertically around the centre.
    QVERIFY(std::abs(ink.center().y() - cell.center().y()) <= 4);
  }

  void shrinkToFitShowsAWideNumberWhole_data()
  {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::newRow("99,999 in the quantity column") << 2 << "99,999";
    QTest::newRow("a large amount") << 4 << "1,234,567,890";
  }

  void shrinkToFitShowsAWideNumberWhole()
  {
    QFETCH(int, col);
    QFETCH(QString, text);
    m_grid->SetCellStr(col, 4, text);
    UseAttrs(*m_grid, {{4, col, spRight, spMiddle}});
    const QRect cell = m_grid->CellRect(col, 4);
    const int innerLeft = cell.x() + 4;
    // The last pixel inside the box, one less than innerRight in placement(), which is the first
    // pixel past it.
    const int innerRight = cell.x() + cell.width() - 3;
    // Guards the test itself: if a font change made the text fit, nothing would shrink and the
    // checks below would mean nothing.
    QVERIFY(QFontMetrics(m_grid->font()).horizontalAdvance(text) > innerRight - innerLeft + 1);

    // As described for spRight, a text too wide starts at the left and is cut.
    QImage image = Paint(*m_grid);
    const QRect cut = Ink(image, cell.adjusted(1, 1, -1, -1), kCell);
    QVERIFY(cut.left() <= innerLeft + 2);

    m_grid->SetShrinkToFit(true);
    image = Paint(*m_grid);
    const QRect whole = Ink(image, cell.adjusted(1, 1, -1, -1), kCell);
    QVERIFY(!whole.isEmpty());
    QVERIFY2(whole.left() > innerLeft && whole.right() <= innerRight, "the number is not inside its cell");
    QVERIFY(whole.right() >= innerRight - 2);  // still right-aligned
    QVERIFY(whole.height() < cut.height());    // in a smaller size
    // The text may not shrink much further than needed: it must still cover over three quarters of
    // the width the cut text had.
    QVERIFY(whole.width() > cut.width() * 3 / 4);
  }

  void shrinkToFitKeepsATextThatFits()
  {
    m_grid->SetCellStr(3, 4, "1,200");
    m_grid->SetCellStr(1, 5, "desk");
    UseAttrs(*m_grid, {{4, 3, spRight, spMiddle}, {5, 1, spLeft, spMiddle}});
    const QImage plain = Paint(*m_grid);
    m_grid->SetShrinkToFit(true);
    const QImage fitted = Paint(*m_grid);
    // Compares the whole picture, so a text that already fits may not move or change size by a
    // single pixel.
    QCOMPARE(fitted, plain);
  }

  void shrinkToFitShowsEveryLine_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("editor line break") << "ab\r\ncd" << 2;
    QTest::newRow("line feed") << "ab\ncd" << 2;
    QTest::newRow("final line break adds no line") << "ab\r\n" << 1;
  }

  void shrinkToFitShowsEveryLine()
  {
    QFETCH(QString, text);
    QFETCH(int, lines);
    m_grid->SetCellStr(1, 6, text);
    UseAttrs(*m_grid, {{6, 1, spLeft, spMiddle}});
    // A 28-pixel row holds one 16-pixel line, so two lines show only if the size is reduced.
    m_grid->SetShrinkToFit(true);
    const QImage image = Paint(*m_grid);
    const QRect cell = m_grid->CellRect(1, 6);
    // Runs of pixel rows holding ink, each a line of text.
    int runs = 0;
    bool inRun = false;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
      const bool inked = !Ink(image, QRect(cell.left() + 1, y, cell.width() - 2, 1), kCell).isEmpty();
      // Counts a line at each step from a blank pixel row to an inked one: blank, ink, ink, blank,
      // ink gives 2. A line made only of letters like "i" would count twice, because the dot
      // stands apart from the stem.
      runs += inked && !inRun ? 1 : 0;
      inRun = inked;
    }
    QCOMPARE(runs, lines);
    const QRect ink = Ink(image, cell.adjusted(1, 1, -1, -1), kCell);
    // A blank pixel row at the top shows that the first line is not cut off there.
    QVERIFY(ink.top() > cell.top() + 1 && ink.bottom() < cell.bottom());
  }

  void framesOfLastRowAndColumnStayInside()
  {
    const QImage image = Paint(*m_grid);
    const int width = m_grid->viewport()->width();
    const int height = m_grid->viewport()->height();
    QCOMPARE(width, 572);   // 574 less a one-pixel border either side
    QCOMPARE(height, 419);  // 15 rows of 28 are one pixel taller: the last is cut
    // Column 4 and row 14 have no next cell whose first pixel could carry their line, so it is
    // drawn inside them.
    const QRect last = m_grid->CellRect(4, 14);
    QCOMPARE(last.x() + last.width(), 572);
    // Last column: its right line one pixel inside the cell.
    QVERIFY(Is(image, QPoint(571, m_grid->CellRect(4, 5).center().y()), kBorder));
    QVERIFY(Is(image, QPoint(570, m_grid->CellRect(4, 5).center().y()), kCell));
    // Last row: its bottom line on the control's last pixel row.
    QVERIFY(Is(image, QPoint(m_grid->CellRect(1, 14).center().x(), height - 1), kBorder));
    QVERIFY(Is(image, QPoint(m_grid->CellRect(1, 14).center().x(), height - 2), kCell));
    // Inner cells share one line on the next cell's first pixel.
    const QRect inner = m_grid->CellRect(1, 5);
    QVERIFY(Is(image, QPoint(inner.x() + inner.width(), inner.center().y()), kBorder));
    QVERIFY(Is(image, QPoint(inner.x() + inner.width() - 1, inner.center().y()), kCell));
  }

  void halfWhiteMark()
  {
    // The low 24 bits are the colour and the 0x08 in the top byte is the mark. The left side is
    // painted red and the right side stays white, probed 3 pixels in from each corner to miss the
    // frame.
    UseAttrs(*m_grid, {{3, 1, spLeft, spTop, 0x080000FF}});  // red with the mark
    const QImage image = Paint(*m_grid);
    const QRect cell = m_grid->CellRect(1, 3);
    QVERIFY(Is(image, cell.topLeft() + QPoint(3, 3), 0x000000FF));
    QVERIFY(Is(image, QPoint(cell.right() - 3, cell.bottom() - 3), kCell));
    QVERIFY(Is(image, QPoint(cell.left() + 3, cell.bottom() - 3), 0x000000FF));
    QVERIFY(Is(image, QPoint(cell.right() - 3, cell.top() + 3), kCell));
  }

  void storedHalfWhiteMarkSurvivesRepaints()
  {
    m_grid->GetCellAttr(1, 3, true)->BackColor = 0x0800FF00;
    // Two passes, because a paint that stored the colour back without its mark would look right
    // the first time and fail only on the second.
    for (int pass = 0; pass < 2; ++pass) {
      const QImage image = Paint(*m_grid);
      const QRect cell = m_grid->CellRect(1, 3);
      QVERIFY(Is(image, cell.topLeft() + QPoint(3, 3), 0x0000FF00));
      QVERIFY(Is(image, QPoint(cell.right() - 3, cell.bottom() - 3), kCell));
    }
    QCOMPARE(m_grid->GetCellAttr(1, 3, false)->BackColor, 0x0800FF00u);
  }

  void mergedRange_data()
  {
    QTest::addColumn<int>("merge");
    QTest::addColumn<bool>("merged");
    QTest::newRow("-1 merges") << -1 << true;
    QTest::newRow("1 does not") << 1 << false;
  }

  void mergedRange()
  {
    QFETCH(int, merge);
    QFETCH(bool, merged);
    m_grid->SetCellStr(1, 2, "merged heading text");
    // Row 2, column 1, with a range of columns 1 to 2 in row 2 alone.
    const CellAttr range{2, 1, spCenter, spMiddle, 0xFFFFFFFF, int16_t(merge), 1, 2, 2, 2};
    // Every cell of the range reports the same range, so column 2 gets a copy that differs only in
    // its own position.
    CellAttr second = range;
    second.col = 2;
    UseAttrs(*m_grid, {range, second});
    const QImage image = Paint(*m_grid);
    const QRect left = m_grid->CellRect(1, 2);
    const QRect right = m_grid->CellRect(2, 2);
    const int shared = right.x();
    // The line between the two cells is gone inside the range only.
    const QPoint onLine(shared, left.y() + 3);
    // The dividing line lies on the first pixel of the right-hand cell. It must vanish when merged
    // and stay otherwise, while row 3 below keeps it in both cases.
    QCOMPARE(Is(image, onLine, kBorder), !merged);
    QVERIFY(Is(image, QPoint(shared, m_grid->CellRect(1, 3).y() + 3), kBorder));
    // Centred over both cells.
    const QRect ink = Ink(image, left.united(right).adjusted(1, 1, -1, -1), kCell);
    const int centre = (left.x() + right.x() + right.width()) / 2;
    if (merged)
      QVERIFY(std::abs(ink.center().x() - centre) <= 4);
    else
      QVERIFY(ink.right() < right.x());
  }

  void currentRowTakesTheSelectionColour()
  {
    m_grid->SetSelectCellColor(0x00FF0000);
    m_grid->SetActiveCellColor(0x0000FF00);
    m_grid->SetRow(3);
    m_grid->SetCol(1);
    const QImage image = Paint(*m_grid);
    // The current cell takes the active colour (green), the rest of its row the selection colour
    // (blue), and row 4 stays white.
    QVERIFY(Is(image, m_grid->CellRect(1, 3).topLeft() + QPoint(3, 3), 0x0000FF00));
    QVERIFY(Is(image, m_grid->CellRect(3, 3).topLeft() + QPoint(3, 3), 0x00FF0000));
    QVERIFY(Is(image, m_grid->CellRect(3, 4).topLeft() + QPoint(3, 3), kCell));
    // Fixed headings keep the fixed colour.
    QVERIFY(Is(image, m_grid->CellRect(3, 0).topLeft() + QPoint(3, 3), m_grid->FixedColor()));
  }

  void imageFreedAfterItsFirstDrawing()
  {
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const int id = m_grid->AddCellImage(red);
    QVERIFY(id > 0);
    UseAttrs(*m_grid, {{5, 1, spLeft, spTop, 0xFFFFFFFF, 0, 0, 0, 0, 0, -1, id}});
    int frees = 0;
    // Setting isFree lets the grid drop the image. The captured counter and id are locals, so
    // painting has to happen within this test.
    m_grid->OnImageFree = [&](QObject*, int imgId, bool& isFree) {
      QCOMPARE(imgId, id);
      ++frees;
      isFree = true;
    };
    const QRect cell = m_grid->CellRect(1, 5);
    QImage image = Paint(*m_grid);
    // The text box starts at (4, 2) in the cell, and 2 pixels further is well inside the 10 by 10
    // image. It must be visible although it is released during this same paint.
    QVERIFY(Is(image, cell.topLeft() + QPoint(4 + 2, 2 + 2), 0x000000FF));
    QVERIFY(frees >= 1);
    QVERIFY(!m_grid->CellImage(id));
    // The attributes still name the released id, and the cell must then show its plain background.
    image = Paint(*m_grid);
    QVERIFY(Is(image, cell.topLeft() + QPoint(4 + 2, 2 + 2), kCell));
  }

  void userDrawCellReplacesTheDefault()
  {
    m_grid->SetCellStr(1, 6, "not drawn");
    QStringList order;
    m_grid->OnUserDrawCell = [&](QObject*, bool& defaultDraw, int col, int row, const QRect& rect, TGridDrawState) {
      if (col == 1 && row == 6) {
        order << "user";
        m_grid->Canvas()->fillRect(rect, Qt::blue);
        // Turns off the grid's own drawing of this cell; OnAfterDrawCell is still expected to
        // follow.
        defaultDraw = false;
      }
    };
    m_grid->OnAfterDrawCell = [&](QObject*, int col, int row, const QRect&, TGridDrawState) {
      if (col == 1 && row == 6)
        order << "after";
    };
    const QImage image = Paint(*m_grid);
    QVERIFY(Is(image, m_grid->CellRect(1, 6).center(), 0x00FF0000));
    // Only the first two entries are compared, so a cell painted more than once does not fail the
    // test.
    QCOMPARE(order.mid(0, 2), (QStringList{"user", "after"}));
  }
};

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(XnsGridDrawTest)
#include "XnsGridDrawTest.moc"
