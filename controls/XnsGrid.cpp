/*
 * Draws, edits and rearranges a grid whose texts and attributes sit in m_cells and whose pictures
 * sit in m_images, while callbacks let the owner change what is shown or stored. Painting runs
 * from DrawCell through ResolveCellAttr to PaintRange, which lays down background, text or
 * picture, and frame in that order. Editing starts from a key, an input method or a double-click,
 * and CommitCellEdit ends it by handing the cell to AfterEdit. Moving the current cell passes
 * through SelectCell, which commits an open edit and drops the row marks, so code that moves the
 * cell and wants to keep the marks has to save them first.
 */
#include "controls/XnsGrid.h"

#include "controls/BgrColor.h"
#include "controls/FontFit.h"
#include "controls/WrapCellText.h"
#include "core/Characters.h"
#include "core/TextFit.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace kestrix {

namespace {

// Shared by all grids in the process and raised before use, so the first picture gets 1 and 0
// stays free to mean that no picture was added.
int g_lastImageId = 0;

// Milliseconds on a 32-bit clock that wraps, like the system tick count;
// differences are taken in unsigned arithmetic.
uint32_t TickCount()
{
  // The clock starts at the first call, so a value means something only when subtracted from
  // another one.
  static QElapsedTimer clock;
  if (!clock.isValid())
    clock.start();
  return uint32_t(clock.elapsed());
}

// Clipboard lines end at CR, LF or CR LF; a final line break adds no line.
QStringList ClipboardLines(const QString& text)
{
  // Empty lines inside the text are kept, because PasteCells turns a line's index into a row
  // offset: "a", LF, LF, "b" gives three lines, while "a", CR LF, "b", LF gives two.
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
      lines << line;
      line.clear();
      if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        ++i;
    } else {
      line += ch;
    }
  }
  if (!line.isEmpty())
    lines << line;
  return lines;
}

// How much of one pasted line is taken: longer lines and more fields than
// any item table could hold are cut off rather than grown into the store.
constexpr int kPasteLineLimit = 8191;
constexpr int kPasteFieldLimit = 1024;

// PaintText uses this to pass over wrapped lines that would put no ink on the cell.
bool IsBlankOrControl(QChar ch)
{
  return ch.isSpace() || IsControlChar(ch);
}

} // namespace

BitmapImgCL::BitmapImgCL()
    : ID(++g_lastImageId)
{
}

XnsGrid::XnsGrid(QWidget* parent)
    : StringGrid(parent)
{
  // The cell frames take the place of the base's grid lines.
  SetOptions(Options() & ~kGridLineOptions);
}

XnsGrid::~XnsGrid()
{
  for (auto& font : m_customFonts)
    font.reset();
}

// The number is clamped to 1-4, so 0 reaches the first slot and 9 the last. A slot is created on
// first use as a copy of the grid's font at that moment and does not follow later changes of that
// font. Writing through the returned reference repaints nothing; SetCustomFont does both.
QFont& XnsGrid::CustomFont(int number)
{
  auto& slot = m_customFonts.at(size_t(std::clamp(number, 1, 4) - 1));
  if (!slot)
    slot = std::make_unique<QFont>(font());
  return *slot;
}

void XnsGrid::SetCustomFont(int number, const QFont& value)
{
  CustomFont(number) = value;
  InvalidateGrid();
}

void XnsGrid::SetActiveCellColor(uint32_t value)
{
  m_activeCellColor = value;
  InvalidateGrid();
}

void XnsGrid::SetSelectCellColor(uint32_t value)
{
  m_selectCellColor = value;
  InvalidateGrid();
}

void XnsGrid::SetDefaultCellBackColor(uint32_t value)
{
  m_defaultCellBackColor = value;
  InvalidateGrid();
}

void XnsGrid::SetCellBorderColor(uint32_t value)
{
  m_cellBorderColor = value;
  InvalidateGrid();
}

void XnsGrid::SetShrinkToFit(bool value)
{
  m_shrinkToFit = value;
  InvalidateGrid();
}

// Marks are plain row indices, so they are dropped before the count changes rather than left
// pointing at rows that may be gone. This happens even when the new count equals the old one.
void XnsGrid::SetRowCount(int value)
{
  m_markedRows.clear();
  StringGrid::SetRowCount(value);
}

void XnsGrid::SetImeMode(TImeMode value)
{
  m_imeMode = value;
  ApplyImeMode(this, value);
}

// The cast holds because CreateEditor makes a TInplaceEditEX; an override of CreateEditor has to
// return that type or one derived from it. The result is null as long as the base has no editor.
TInplaceEditEX* XnsGrid::InplaceEditor() const
{
  return static_cast<TInplaceEditEX*>(Editor());
}

// ---------------------------------------------------------------- cells

QString XnsGrid::GetCellStr(int ACol, int ARow)
{
  return m_cells.Text(ACol, ARow);
}

void XnsGrid::SetCellStr(int ACol, int ARow, const QString& Value)
{
  m_cells.SetText(ACol, ARow, Value);
}

// The text as shown: OnDispCellStr may rewrite the copy, and the store keeps its own. CopyCells
// takes this form, while the editor is filled from the stored one.
QString XnsGrid::GetDispCellStr(int ACol, int ARow)
{
  QString text = GetCellStr(ACol, ARow);
  if (OnDispCellStr)
    OnDispCellStr(this, ACol, ARow, text);
  return text;
}

TCellAttrRec XnsGrid::DefaultCellAttr(int col, int row) const
{
  TCellAttrRec rec;
  rec.row = row;
  rec.col = col;
  rec.BackColor = (row < FixedRows() || col < FixedCols()) ? FixedColor() : m_defaultCellBackColor;
  rec.PosX = m_defaultCellX;
  rec.PosY = m_defaultCellY;
  return rec;
}

// With Create false a cell without a record yields null and the store stays as it was, which lets
// painting and measuring look at every cell without filling the store with default records.
TCellAttrRec* XnsGrid::GetCellAttr(int ACol, int ARow, bool Create)
{
  if (TCellAttrRec* rec = m_cells.CellAttr(ACol, ARow))
    return rec;
  return Create ? m_cells.AddCellAttr(DefaultCellAttr(ACol, ARow)) : nullptr;
}

TColAttrRec* XnsGrid::GetColAttr(int ACol, bool Create)
{
  if (TColAttrRec* rec = m_cells.ColAttr(ACol))
    return rec;
  return Create ? m_cells.AddColAttr(ACol) : nullptr;
}

// A row counts as marked when it is in the set or when the whole selection lies within it. A
// selection over rows 2 to 4 therefore marks none of them by itself, while a selection inside row
// 3 marks row 3.
bool XnsGrid::IsRowMarked(int ARow) const
{
  const TGridRect sel = Selection();
  return (sel.Top == ARow && sel.Bottom == ARow) || m_markedRows.count(ARow) > 0;
}

// ---------------------------------------------------------------- images

int XnsGrid::AddCellImage(const QImage& Bitmap)
{
  BitmapImgCL image;
  // A deep copy, so later drawing into the caller's image does not change the picture in the grid.
  image.bitmap = Bitmap.copy();
  const int id = image.ID;
  m_images.insert_or_assign(id, image);
  return id;
}

// Returns the new picture's number, or 0 when the file cannot be read as an image; real numbers
// start at 1.
int XnsGrid::AddCellImageFromFile(const QString& FileName)
{
  const QImage loaded(FileName);
  if (loaded.isNull())
    return 0;
  return AddCellImage(loaded);
}

int XnsGrid::AddCellImageFromClipboard()
{
  const QImage image = QGuiApplication::clipboard()->image();
  if (image.isNull())
    return 0;
  return AddCellImage(image);
}

const BitmapImgCL* XnsGrid::CellImage(int ImgID) const
{
  const auto it = m_images.find(ImgID);
  return it == m_images.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- row and column operations

bool XnsGrid::InsertRows(int ARow, int Count)
{
  return m_cells.InsertRows(ARow, Count);
}

bool XnsGrid::CopyRow(int SourceRow, int TargetRow)
{
  return m_cells.CopyRow(SourceRow, TargetRow);
}

bool XnsGrid::SwapRows(int Row1, int Row2)
{
  // The owner hears of the swap only after the store has carried it out, so a handler that swaps
  // its own data along stays in step with the grid.
  if (!m_cells.SwapRows(Row1, Row2))
    return false;
  if (OnSwapRow)
    OnSwapRow(this, Row1, Row2);
  InvalidateGrid();
  return true;
}

bool XnsGrid::SwapCols(int Col1, int Col2)
{
  if (!m_cells.SwapCols(Col1, Col2))
    return false;
  InvalidateGrid();
  return true;
}

void XnsGrid::SortRows(int FirstRow, int LastRow)
{
  // The result starts at 0, so without an OnSort handler all rows compare as equal. The handler
  // gets row numbers, not texts, and reads what it needs itself.
  const auto compare = [this](int a, int b) {
    int iSort = 0;
    if (OnSort)
      OnSort(this, a, b, iSort);
    return iSort;
  };
  const auto swapped = [this](int a, int b) {
    if (OnSwapRow)
      OnSwapRow(this, a, b);
  };
  m_cells.SortRows(FirstRow, LastRow, compare, swapped);
  InvalidateGrid();
}

void XnsGrid::SortCols(int FirstCol, int LastCol)
{
  const auto compare = [this](int a, int b) {
    int iSort = 0;
    if (OnSortColumn)
      OnSortColumn(this, a, b, iSort);
    return iSort;
  };
  m_cells.SortCols(FirstCol, LastCol, compare, nullptr);
  InvalidateGrid();
}

// Measures the stored text of every row, fixed rows included, each in its own font. The 6 added
// pixels are the margins PaintRange leaves, 4 on the left and 2 on the right: a widest text of 50
// gives a column of 56. A column without any text becomes 6 wide.
bool XnsGrid::FitColWidth(int ACol)
{
  int widest = 0;
  for (int row = 0; row < RowCount(); ++row) {
    const TCellAttrRec* rec = GetCellAttr(ACol, row, false);
    const QFontMetrics metrics(FontOf(rec ? rec->FontNumber : 0));
    widest = std::max(widest, metrics.horizontalAdvance(GetCellStr(ACol, row)));
  }
  SetColWidths(ACol, widest + 6);
  return true;
}

void XnsGrid::RowMoved(int fromIndex, int toIndex)
{
  m_cells.MoveRowAttrs(fromIndex, toIndex);
}

void XnsGrid::ColWidthsChanged()
{
  if (OnColWidthsChanged)
    OnColWidthsChanged(this);
}

// ---------------------------------------------------------------- drawing

const QFont& XnsGrid::FontOf(int number) const
{
  // Unlike CustomFont this creates nothing: number 0, a number outside 1-4 and a slot not yet used
  // all fall back to the grid's own font.
  if (number >= 1 && number <= 4 && m_customFonts[size_t(number - 1)])
    return *m_customFonts[size_t(number - 1)];
  return font();
}

// Colours are settled in rising order of priority: the stored or default one, then the selection's
// or the current cell's, then whatever OnCellAttr sets. The handler runs last, so it sees the
// colour chosen so far and can overrule it.
TCellAttrRec XnsGrid::ResolveCellAttr(int col, int row, bool selected)
{
  // Drawing works on a copy: the selection and current-cell colours and what
  // OnCellAttr sets are for this painting only, so a stored record keeps its
  // own colour (and its half-white mark) for the next one.
  const TCellAttrRec* stored = GetCellAttr(col, row, false);
  TCellAttrRec attr = stored ? *stored : DefaultCellAttr(col, row);
  if (selected)
    attr.BackColor = m_selectCellColor;
  else if (col == Col() && row == Row())
    attr.BackColor = m_activeCellColor;
  if (OnCellAttr) {
    // The two flags travel through the callback as -1 for true and 0 for false. Only -1 is read
    // back as true, so a handler that sets 1 switches the flag off.
    int16_t merge = attr.CellMerge ? -1 : 0;
    int16_t image = attr.ImgView ? -1 : 0;
    OnCellAttr(this, col, row, attr.BackColor, attr.FontNumber, attr.PosX, attr.PosY, merge, attr.cmLeft,
               attr.cmRight, attr.cmTop, attr.cmBottom, image, attr.ImgID);
    attr.CellMerge = merge == -1;
    attr.ImgView = image == -1;
  }
  return attr;
}

void XnsGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state)
{
  const TCellAttrRec attr = ResolveCellAttr(col, row, state & gdSelected);
  // The handlers called below can reach the painter through m_canvas; it is set just before them
  // and cleared after the last draw event.
  m_canvas = &painter;
  bool defaultDraw = true;
  if (OnUserDrawCell)
    OnUserDrawCell(this, defaultDraw, col, row, rect, state);
  if (defaultDraw)
    PaintRange(painter, col, row, rect, attr);
  if (OnAfterDrawCell)
    OnAfterDrawCell(this, col, row, rect, state);
  m_canvas = nullptr;
  // Asked only after the cell has been painted, since a yes removes the picture from m_images and
  // PaintText looks it up there.
  if (attr.ImgView && OnImageFree) {
    bool isFree = false;
    OnImageFree(this, attr.ImgID, isFree);
    if (isFree)
      m_images.erase(attr.ImgID);
  }
}

// Paints one cell, or the whole merged range the cell belongs to. Text, attributes and frame then
// all come from the range rather than from the cell being drawn.
void XnsGrid::PaintRange(QPainter& painter, int col, int row, const QRect& cellRect, const TCellAttrRec& cellAttr)
{
  TGridRect range{col, row, col, row};
  QRect rect = cellRect;
  TCellAttrRec attr = cellAttr;
  if (cellAttr.CellMerge) {
    range = TGridRect{cellAttr.cmLeft, cellAttr.cmTop, cellAttr.cmRight, cellAttr.cmBottom}.Normalized();
    rect = BoxRect(range);
    // When the range yields no rectangle, the cell's own one is used so that something is still
    // painted.
    if (rect.isEmpty())
      rect = cellRect;
    // Whichever of its cells is drawn, the range paints with the attributes
    // of its top-left cell, so every cell of it paints the same picture.
    if (range.Left != col || range.Top != row) {
      const TGridRect sel = Selection();
      // The current cell is left out of the selected state here, so that ResolveCellAttr gives it
      // the active colour instead of the selection colour.
      const bool selected = sel.Contains(range.Left, range.Top) && !(range.Left == Col() && range.Top == Row());
      attr = ResolveCellAttr(range.Left, range.Top, selected);
      // The top-left cell's own attributes may say nothing of a merge or name other bounds, so the
      // range being painted is written back into them.
      attr.CellMerge = true;
      attr.cmLeft = range.Left;
      attr.cmRight = range.Right;
      attr.cmTop = range.Top;
      attr.cmBottom = range.Bottom;
    }
  }
  const QFont savedFont = painter.font();
  const QPen savedPen = painter.pen();
  // Callbacks run inside this block and may throw. The catch branch puts the font and pen back and
  // still draws the frame before passing the exception on, so the painter is fit for the next
  // cell.
  try {
    PaintBackground(painter, range, rect, attr);
    QString text = GetCellStr(range.Left, range.Top);
    if (OnDispCellStr)
      OnDispCellStr(this, range.Left, range.Top, text);
    // QRect includes its second corner, hence the extra -1. A cell at 0,0 of 64 by 24 gives an
    // inner box from 4,2 to 61,21, which is 58 wide and 20 high.
    const QRect inner(QPoint(rect.x() + 4, rect.y() + 2),
                      QPoint(rect.x() + rect.width() - 2 - 1, rect.y() + rect.height() - 2 - 1));
    painter.setFont(FontOf(attr.FontNumber));
    PaintText(painter, text, inner, attr);
  } catch (...) {
    painter.setFont(savedFont);
    painter.setPen(savedPen);
    PaintFrame(painter, range, rect);
    throw;
  }
  painter.setFont(savedFont);
  painter.setPen(savedPen);
  PaintFrame(painter, range, rect);
}

void XnsGrid::PaintBackground(QPainter& painter, const TGridRect& range, const QRect& rect, const TCellAttrRec& attr)
{
  uint32_t color = attr.BackColor;
  // A top byte of 0x08 is a mark and not part of the colour: 0x08C0C0C0 paints the cell in
  // 0x00C0C0C0 and then covers its lower right half in white. The byte is masked off before the
  // value is used as a colour.
  const bool halfWhite = (color >> 24) == 0x08;
  if (halfWhite)
    color &= 0x00FFFFFF;

  const TGridRect sel = Selection();
  const bool holdsCurrent = range.Contains(Col(), Row());
  const bool cornerSelected = sel.Contains(range.Left, range.Top) || sel.Contains(range.Right, range.Bottom);
  uint32_t brush = color;
  if (holdsCurrent || cornerSelected) {
    if (attr.CellMerge) {
      // A selection touching a merged range takes in all of it, keeping
      // the current cell where it is.
      TGridRect box{std::min(sel.Left, range.Left), std::min(sel.Top, range.Top), std::max(sel.Right, range.Right),
                    std::max(sel.Bottom, range.Bottom)};
      // SetSelection makes right/bottom the current cell, so the corners are swapped until the
      // current cell stands there. With the current cell in column 2 and a range over columns 2 to
      // 4, Left becomes 4 and Right becomes 2.
      if (Col() != box.Right)
        std::swap(box.Left, box.Right);
      if (Row() != box.Bottom)
        std::swap(box.Top, box.Bottom);
      // This runs during painting, so the selection is set only if it really differs; a paint that
      // finds it already widened leaves it alone.
      if (box.Normalized() != sel || box.Right != Col() || box.Bottom != Row())
        SetSelection(box);
    }
  } else if (IsRowMarked(range.Top) && range.Left >= FixedCols()) {
    // Row marks colour only cells outside the fixed columns that do not touch the selection; the
    // others keep the colour ResolveCellAttr chose.
    brush = m_selectCellColor;
  }
  painter.fillRect(rect, BgrColor(brush));

  if (halfWhite) {
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    const QPoint triangle[] = {{right, top}, {left, bottom}, {right, bottom}};
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawPolygon(triangle, 3);
    // PaintRange restores the font and pen but not the brush, so the white brush is taken off
    // here; otherwise shapes drawn later with this painter would come out filled.
    painter.setBrush(Qt::NoBrush);
  }
}

void XnsGrid::PaintText(QPainter& painter, const QString& text, const QRect& inner, const TCellAttrRec& attr)
{
  const QFontMetrics metrics(painter.font());
  const int W = inner.width();
  const int H = inner.height();

  // A picture cell never shows its text: if the picture's number is no longer known, the cell
  // stays blank.
  const BitmapImgCL* image = attr.ImgView ? CellImage(attr.ImgID) : nullptr;
  int contentWidth = 0;
  int contentHeight = 0;
  if (attr.ImgView) {
    if (image) {
      contentWidth = image->bitmap.width();
      contentHeight = image->bitmap.height();
    }
  } else {
    contentWidth = metrics.horizontalAdvance(text);
    contentHeight = metrics.height();
  }
  // Never negative, so content too large for the box starts at its left or top edge. With 58
  // pixels of room and a text of 30 there are 28 free: centred text starts at 14, right-aligned
  // text at 28.
  const int freeWidth = std::max(W - contentWidth, 0);
  const int freeHeight = std::max(H - contentHeight, 0);
  int dx = 0;
  switch (attr.PosX) {
  case spCenter:
  case spCenterWrap:
    dx = freeWidth / 2;
    break;
  case spRight:
  case spRightWrap:
    dx = freeWidth;
    break;
  default:
    break;
  }
  int dy = 0;
  if (attr.PosY == spMiddle)
    dy = freeHeight / 2;
  else if (attr.PosY == spBottom)
    dy = freeHeight;

  if (attr.ImgView) {
    if (image)
      painter.drawImage(inner.x() + dx, inner.y() + dy, image->bitmap);
    return;
  }

  painter.setPen(palette().color(QPalette::Text));
  if (m_shrinkToFit) {
    PaintWholeText(painter, text, inner, attr);
    return;
  }
  const bool wraps = attr.PosX == spLeftWrap || attr.PosX == spRightWrap || attr.PosX == spCenterWrap;
  const bool hasLineFeed = text.contains(QLatin1Char('\n'));
  // One line is enough when the alignment does not wrap, or when the text fits and holds no line
  // feed. The wrapping alignments share the offsets above for this case.
  if (!wraps || (W >= contentWidth && !hasLineFeed)) {
    if (!text.isEmpty())
      painter.drawText(inner.x() + dx, inner.y() + dy + metrics.ascent(), text);
    return;
  }

  const auto measure = [&metrics](const QString& piece) { return metrics.horizontalAdvance(piece); };
  QStringList lines;
  if (!hasLineFeed) {
    lines = WrapCellText(text, W, measure);
  } else {
    // Each line of the text is wrapped by itself. Empty ones are left out, so they take no height
    // in the cell.
    for (const QString& piece : ShownLines(text))
      if (!piece.isEmpty())
        lines << WrapCellText(piece, W, measure);
  }
  // Only whole lines that fit are drawn, but at least one, and surplus lines drop off the end.
  // With a height of 50 and lines of 15, three are drawn as a block of 45, starting at 2 when
  // centred and at 5 at the bottom.
  const int L = metrics.height();
  const int fit = L < 1 ? 1 : std::max(H / L, 1);
  const int drawn = std::min(fit, int(lines.size()));
  const int block = drawn * L;
  int blockTop = 0;
  if (attr.PosY == spMiddle)
    blockTop = (H - block) / 2;
  else if (attr.PosY == spBottom)
    blockTop = H - block;
  for (int k = 0; k < drawn; ++k) {
    const QString& line = lines[k];
    // A blank line is not drawn but still uses up its k, so the lines below it keep their places.
    if (std::all_of(line.begin(), line.end(), IsBlankOrControl))
      continue;
    const int lineWidth = metrics.horizontalAdvance(line);
    int x = inner.x();
    if (attr.PosX == spCenterWrap)
      x += (W - lineWidth) / 2;
    else if (attr.PosX == spRightWrap)
      x += W - lineWidth;
    painter.drawText(x, inner.y() + blockTop + k * L + metrics.ascent(), line);
  }
}

QRect XnsGrid::FrameLines(const TGridRect& range, const QRect& rect) const
{
  // Right and bottom lie on the next cell's first pixel, so neighbours share
  // one line; on the last row and column they move inside so they show.
  int right = rect.x() + rect.width();
  int bottom = rect.y() + rect.height();
  // A cell at x 0 with width 64 has its right line at 64, or at 63 in the last column. The last
  // row's line is also held within the viewport's height, so it shows even when the row reaches
  // past the bottom.
  if (range.Bottom >= RowCount() - 1)
    bottom = std::min(bottom - 1, viewport()->height() - 1);
  if (range.Right >= ColCount() - 1)
    right -= 1;
  return QRect(QPoint(rect.x(), rect.y()), QPoint(right, bottom));
}

void XnsGrid::PaintWholeText(QPainter& painter, const QString& text, const QRect& inner, const TCellAttrRec& attr)
{
  if (text.isEmpty())
    return;
  const int W = inner.width();
  const int H = inner.height();
  // The rule the printed page follows too, so the cell shows what will print.
  const FittedCellText fitted = FitCellTextToFont(painter.font(), text, QSize(W, H));
  const QStringList& lines = fitted.lines;
  // Text is measured and drawn with the fitted font from here on; PaintRange puts the former font
  // back afterwards.
  painter.setFont(fitted.font);
  const QFontMetrics metrics(painter.font());
  // One character height apart, as the rule measured them.
  const int L = fitted.font.pixelSize() > 0 ? fitted.font.pixelSize() : metrics.height();
  const int drawn = int(lines.size());
  // The block is placed by its ink's reach: the last line takes the font's
  // full height, so a single line sits where an unshrunk one does.
  const int block = (drawn - 1) * L + metrics.height();
  int blockTop = 0;
  if (attr.PosY == spMiddle)
    blockTop = std::max(H - block, 0) / 2;
  else if (attr.PosY == spBottom)
    blockTop = std::max(H - block, 0);
  for (int k = 0; k < drawn; ++k) {
    const QString& line = lines[k];
    // Wrapping and plain alignments are treated alike here, because the fitting rule has already
    // broken the text into lines.
    const int free = std::max(W - metrics.horizontalAdvance(line), 0);
    int x = inner.x();
    if (attr.PosX == spCenter || attr.PosX == spCenterWrap)
      x += free / 2;
    else if (attr.PosX == spRight || attr.PosX == spRightWrap)
      x += free;
    painter.drawText(x, inner.y() + blockTop + k * L + metrics.ascent(), line);
  }
}

void XnsGrid::PaintFrame(QPainter& painter, const TGridRect& range, const QRect& rect)
{
  // Four bands one pixel wide: the pixels a one-pixel outline covers, without
  // the line stroker, which took more than the rest of the cell's painting.
  const QRect lines = FrameLines(range, rect);
  const QColor colour = BgrColor(m_cellBorderColor);
  painter.fillRect(QRect(lines.left(), lines.top(), lines.width(), 1), colour);
  painter.fillRect(QRect(lines.left(), lines.bottom(), lines.width(), 1), colour);
  painter.fillRect(QRect(lines.left(), lines.top(), 1, lines.height()), colour);
  painter.fillRect(QRect(lines.right(), lines.top(), 1, lines.height()), colour);
}

// A cell at 0,0 of 64 by 24, not in the last row or column, has frame lines at 0 and 64 across and
// 0 and 24 down, so the editor covers 1 to 63 by 1 to 23. The part outside the viewport is cut
// off.
QRect XnsGrid::EditorRect(int col, int row) const
{
  const QRect rect = CellRect(col, row);
  if (rect.isEmpty())
    return {};
  // Exactly the inside of the cell's frame, so the frame stays in view.
  return FrameLines(TGridRect{col, row, col, row}, rect).adjusted(1, 1, -1, -1).intersected(viewport()->rect());
}

// ---------------------------------------------------------------- editing

int XnsGrid::ColumnInputKind() const
{
  // GetColAttr is not const because it can create records; with Create false it only looks one up,
  // so the cast changes nothing in the grid.
  auto* self = const_cast<XnsGrid*>(this);
  const TColAttrRec* rec = self->GetColAttr(Selection().Left, false);
  return rec ? rec->inputKind : 0;
}

// Does nothing when editing is off, an edit is already open or the column is not editable. Clear
// empties the stored text directly, so this step does not raise OnSetEditText.
void XnsGrid::BeginCellEdit(bool Clear)
{
  if (!m_canEdit || EditorMode())
    return;
  const TColAttrRec* rec = GetColAttr(Selection().Left, false);
  if (rec && !rec->editable)
    return;
  // Has to come before SetEditorMode, which shows the editor only while goEditing is set.
  SetOptions(Options() | goEditing);
  SetEditorMode(true);
  if (Clear)
    SetCellStr(Col(), Row(), QString());
}

// Does nothing without an open editor, so it can be called ahead of any move. It must run while
// Col and Row still name the edited cell, which is why SelectCell calls it before the base decides
// on the move.
void XnsGrid::CommitCellEdit()
{
  if (!EditorMode())
    return;
  SetOptions(Options() & ~goEditing);
  SetEditorMode(false);
  AfterEdit(Col(), Row());
}

// OnAfterEdit may normalise the text, for instance "1000" to "1,000", and the result is written
// back only if it differs. The handler is called even when the edit changed nothing.
void XnsGrid::AfterEdit(int col, int row)
{
  const QString stored = GetCellStr(col, row);
  QString dispStr = stored;
  if (OnAfterEdit)
    OnAfterEdit(this, col, row, dispStr);
  if (dispStr != stored)
    SetCellStr(col, row, dispStr);
  InvalidateCell(col, row);
}

void XnsGrid::AfterEdits(const TGridRect& range)
{
  // Cells pasted or cut are edits of the user's like typed ones: the owner
  // normalises them and recalculates. Cells beyond the grid are only stored.
  const TGridRect r = range.Normalized();
  for (int row = std::max(r.Top, FixedRows()); row <= std::min(r.Bottom, RowCount() - 1); ++row)
    for (int col = std::max(r.Left, FixedCols()); col <= std::min(r.Right, ColCount() - 1); ++col)
      AfterEdit(col, row);
}

// Tells the owner of each cell through OnSetEditText before emptying it. It neither repaints nor
// calls AfterEdit; callers that need these do them afterwards.
void XnsGrid::ClearCells(const TGridRect& Range)
{
  const TGridRect r = Range.Normalized();
  for (int row = r.Top; row <= r.Bottom; ++row) {
    for (int col = r.Left; col <= r.Right; ++col) {
      if (OnSetEditText)
        OnSetEditText(this, col, row, QString());
      SetCellStr(col, row, QString());
    }
  }
}

// Copies the shown texts, with a tab between fields and a line feed between rows, the same
// separators PasteCells splits at.
void XnsGrid::CopyCells(const TGridRect& Range)
{
  const TGridRect r = Range.Normalized();
  QStringList rows;
  for (int row = r.Top; row <= r.Bottom; ++row) {
    QStringList fields;
    for (int col = r.Left; col <= r.Right; ++col)
      fields << GetDispCellStr(col, row);
    rows << fields.join(QLatin1Char('\t'));
  }
  QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
}

// Line i of the clipboard goes to row TopRow + i, and an empty line leaves its row untouched but
// still counts. Pasting "a", tab, "b", then an empty line, then "c" at row 3, column 2 fills
// columns 2 and 3 of row 3 and column 2 of row 5.
void XnsGrid::PasteCells(int TopRow, int LeftCol)
{
  const QStringList lines = ClipboardLines(QGuiApplication::clipboard()->text());
  TGridRect pasted{LeftCol, TopRow, LeftCol - 1, TopRow - 1};
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].left(kPasteLineLimit);
    if (line.isEmpty())
      continue;
    const QStringList fields = line.split(QLatin1Char('\t'));
    const int count = std::min(int(fields.size()), kPasteFieldLimit);
    pasted.Right = std::max(pasted.Right, LeftCol + count - 1);
    pasted.Bottom = TopRow + i;
    for (int j = 0; j < count; ++j) {
      const int col = LeftCol + j;
      const int row = TopRow + i;
      if (OnSetEditText)
        OnSetEditText(this, col, row, fields[j]);
      SetCellStr(col, row, fields[j]);
      InvalidateCell(col, row);
    }
  }
  // Follows only after all cells are stored, so a handler that recalculates sees the complete
  // block and not half of it.
  AfterEdits(pasted);
}

void XnsGrid::CutCells(const TGridRect& Range)
{
  CopyCells(Range);
  const TGridRect cleared = Selection();
  ClearCells(cleared);
  AfterEdits(cleared);
  InvalidateGrid();
}

// Qt's key codes for these keys equal their Latin-1 character codes, which is why plain range
// tests work. Arrow, function and other special keys have far higher codes and start no edit, and
// neither does space.
bool XnsGrid::IsStartEditKey(int key)
{
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return true;
  // Punctuation and keypad operators: every printable ASCII key but space,
  // and the Latin-1 keys (the yen key of a Japanese keyboard among them).
  return (key >= Qt::Key_Exclam && key <= Qt::Key_AsciiTilde) || (key >= Qt::Key_exclamdown && key <= Qt::Key_ydiaeresis);
}

void XnsGrid::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
  // While an edit is open the shortcuts below are off and keys go straight to the base.
  if (EditorMode()) {
    StringGrid::KeyDown(key, shift);
    return;
  }
  const bool ctrl = shift & Qt::ControlModifier;
  // The shortcuts are tested before IsStartEditKey because C, V and X are start keys themselves:
  // without the early returns, copying would open an edit and empty the cell.
  if (ctrl && key == Qt::Key_C && m_enableCtrlC) {
    CopyCells(Selection());
    return;
  }
  if (ctrl && key == Qt::Key_V && m_enableCtrlV) {
    const TGridRect sel = Selection();
    PasteCells(sel.Top, sel.Left);
    return;
  }
  if (ctrl && key == Qt::Key_X && m_canEdit) {
    CutCells(Selection());
    return;
  }
  if (key == Qt::Key_Backspace && m_canEdit) {
    ClearCells(TGridRect{Col(), Row(), Col(), Row()});
    InvalidateGrid();
  }
  if (IsStartEditKey(key))
    BeginCellEdit(true);
  StringGrid::KeyDown(key, shift);
}

void XnsGrid::keyPressEvent(QKeyEvent* event)
{
  m_inputMethod.KeyPressed();
  // Keys that arrive as plain presses with a character of another script
  // (kana, kanji, full-width digits, from some keyboard layouts and input
  // methods) have no key code the start test knows. Like a Latin letter they
  // open the edit, which then receives their character.
  const QString typed = GridTypedText(event);
  const bool printable = !typed.isEmpty() && typed.front().isPrint() && !typed.front().isSpace();
  if (printable && !EditorMode() && !IsStartEditKey(event->key()))
    BeginCellEdit(true);
  StringGrid::keyPressEvent(event);
}

// The owner's handler sees the character first and may replace it or refuse it by setting it to
// null. During an edit, columns of input kind 2 or 3 then take only ASCII digits, minus and point:
// "5" passes, "a" becomes null.
void XnsGrid::KeyPress(QChar& key)
{
  if (OnKeyPress)
    OnKeyPress(this, key);
  if (!EditorMode() || key.isNull())
    return;
  // Control characters such as backspace leave before the numeric filter, which would otherwise
  // refuse them.
  if (IsControlChar(key))
    return;
  const int kind = ColumnInputKind();
  if ((kind == 2 || kind == 3) && !IsAsciiDigit(key) && key != QLatin1Char('-') && key != QLatin1Char('.'))
    key = QChar(0);
}

void XnsGrid::inputMethodEvent(QInputMethodEvent* event)
{
  // The input method has begun composing on the grid itself: open an empty
  // edit on the current cell and let the composition continue there, so that
  // text typed through the input method lands in the cell.
  // A commit that only repeats what the control losing the focus committed
  // never opens an edit.
  if (!EditorMode() && !m_inputMethod.Takes(*event)) {
    event->accept();
    return;
  }
  m_inputMethod.HandOver();
  const bool composing = !event->preeditString().isEmpty() || !event->commitString().isEmpty();
  if (composing && !EditorMode()) {
    // The popup reason applies to this one opening only and is put back at once, so edits opened
    // by other means move the focus with the usual reason.
    SetEditorFocusReason(Qt::PopupFocusReason);
    BeginCellEdit(true);
    SetEditorFocusReason(Qt::OtherFocusReason);
    // The editor was filled with the cell's old text when it opened, before the store was emptied,
    // so that text is removed here and the composition starts in an empty field.
    if (m_canEdit && InplaceEditor())
      InplaceEditor()->SetText(QString());
  }
  if (EditorMode()) {
    QCoreApplication::sendEvent(InplaceEditor(), event);
    return;
  }
  // No edit could open: the committed characters go through the key press
  // like typed ones.
  for (QChar ch : event->commitString())
    KeyPress(ch);
  event->accept();
}

void XnsGrid::focusInEvent(QFocusEvent* event)
{
  // Coming back to the window is not a move from another control, so the input method state is
  // left as it was.
  if (event->reason() != Qt::ActiveWindowFocusReason)
    m_inputMethod.FocusIn();
  StringGrid::focusInEvent(event);
}

void XnsGrid::focusOutEvent(QFocusEvent* event)
{
  // The popup reason is the one inputMethodEvent uses when it moves the focus into the editor in
  // the middle of a composition; that move must not count as leaving the grid.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    m_inputMethod.FocusOut();  // every composition went on to the editor
  StringGrid::focusOutEvent(event);
}

QString XnsGrid::GetEditText(int col, int row)
{
  return GetCellStr(col, row);
}

void XnsGrid::SetEditText(int col, int row, const QString& value)
{
  if (OnSetEditText)
    OnSetEditText(this, col, row, value);
  SetCellStr(col, row, value);
}

InplaceEdit* XnsGrid::CreateEditor()
{
  return new TInplaceEditEX(this);
}

// OnStartEdit may change the text offered for editing and the input mode, so both reach the editor
// only after the call. Its change of the text goes to the editor, not directly to the store.
void XnsGrid::UpdateEditorContents()
{
  TInplaceEditEX* editor = InplaceEditor();
  editor->SetBackColor(m_editBackColor);
  editor->setFont(font());
  QString editStr = GetCellStr(Col(), Row());
  TImeMode imode = imDontCare;
  if (OnStartEdit)
    OnStartEdit(this, Col(), Row(), editStr, imode);
  editor->SetImeMode(imode);
  editor->SetText(editStr);
  editor->SetCompleter(Col() == m_completerColumn ? m_completer.data() : nullptr);
}

// Only one column can have a completer, and a second call replaces the first. A null completer
// sets the column to -1. The change reaches the editor the next time it is filled.
void XnsGrid::SetColumnCompleter(int col, QCompleter* completer)
{
  m_completerColumn = completer ? col : -1;
  m_completer = completer;
}

// Commits the edit and drops the marks even if the base then refuses the new cell.
bool XnsGrid::SelectCell(int col, int row)
{
  CommitCellEdit();
  if (!m_markedRows.empty()) {
    m_markedRows.clear();
    InvalidateGrid();
  }
  return StringGrid::SelectCell(col, row);
}

void XnsGrid::DoExit()
{
  CommitCellEdit();
  StringGrid::DoExit();
}

void XnsGrid::DblClick()
{
  if (m_canEdit && !EditorMode()) {
    SetOptions(Options() | goEditing);
    SetEditorMode(true);
    // Keeps the text for a correction: the caret goes to its end.
    if (EditorMode())
      InplaceEditor()->SetSelStart(InplaceEditor()->Text().size());
    return;
  }
  StringGrid::DblClick();
}

void XnsGrid::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
  const TGridCoord cell = MouseCoord(x, y);
  // A negative coordinate, for a point outside the cells, counts as fixed as well.
  const bool fixed = cell.X < FixedCols() || cell.Y < FixedRows();
  // Takes the marked rows together with the selected ones before the current cell moves, because
  // SetRow and SetCol go through SelectCell, which empties m_markedRows.
  auto collectRows = [this] {
    std::set<int> rows = m_markedRows;
    const TGridRect sel = Selection();
    for (int r = sel.Top; r <= sel.Bottom; ++r)
      rows.insert(r);
    return rows;
  };
  if (button == Qt::LeftButton) {
    m_pressTime = TickCount();
    if (m_multiSelect && (shift & Qt::ControlModifier)) {
      if (!fixed) {
        const std::set<int> rows = collectRows();
        if (IsRowMarked(cell.Y)) {
          m_markedRows.erase(cell.Y);
        } else {
          // With row 3 current and no marks, a Ctrl-click on row 5 first saves row 3, then moves
          // the cell, then marks 3 and 5. Inserting the marks before the move would lose them.
          SetRow(cell.Y);
          SetCol(cell.X);
          m_markedRows.insert(rows.begin(), rows.end());
          m_markedRows.insert(cell.Y);
        }
      }
      InvalidateGrid();
      return;
    }
    StringGrid::MouseDown(button, shift, x, y);
    return;
  }
  if (m_multiSelect && cell.X >= 0 && !fixed && IsRowMarked(cell.Y)) {
    // A right-click on a marked row keeps every mark for a context menu.
    const std::set<int> rows = collectRows();
    SetRow(cell.Y);
    SetCol(cell.X);
    StringGrid::MouseDown(button, shift, x, y);
    // The marks go back in last, after the base's handling, since that may move the current cell
    // too and so clear them.
    m_markedRows.insert(rows.begin(), rows.end());
    InvalidateGrid();
    return;
  }
  StringGrid::MouseDown(button, shift, x, y);
}

void XnsGrid::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
  // Unsigned subtraction stays right when the clock wraps: a press at 0xFFFFFFF0 and a release at
  // 0x00000010 are 32 milliseconds apart.
  const uint32_t elapsed = TickCount() - m_pressTime;
  if (elapsed > m_longMouseUpTime && OnLongMouseUp)
    OnLongMouseUp(this, button, shift, x, y);
  StringGrid::MouseUp(button, shift, x, y);
}

// With whBorland the wheel moves the current cell, stopping at the last row, and reports true.
// Otherwise it scrolls the view by one row, leaves the current cell alone and reports false.
bool XnsGrid::DoMouseWheelDown(Qt::KeyboardModifiers, QPoint)
{
  if (m_wheelType == whBorland) {
    if (Row() < RowCount() - 1)
      SetRow(Row() + 1);
    return true;
  }
  if (TopRow() < RowCount() - 1)
    SetTopRow(TopRow() + 1);
  return false;
}

bool XnsGrid::DoMouseWheelUp(Qt::KeyboardModifiers, QPoint)
{
  if (m_wheelType == whBorland) {
    // Stops at the first row below the fixed ones, so the wheel never makes a heading row current.
    if (Row() > FixedRows())
      SetRow(Row() - 1);
    return true;
  }
  if (TopRow() > FixedRows())
    SetTopRow(TopRow() - 1);
  return false;
}

} // namespace kestrix
