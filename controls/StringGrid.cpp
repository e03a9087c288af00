/*
 * Runs a cell grid with fixed leading rows and columns, one current cell, a selection spanned from
 * an anchor to that cell, and a single in-place editor over it. Movement by key, click or wheel
 * goes through FocusCell, which clamps the target, asks SelectCell, moves the cell, scrolls and
 * repaints. Sizes and positions are stored here, while text comes from GetEditText and goes back
 * through SetEditText. CellRect, MouseCoord and paintEvent follow the same layout, fixed cells
 * first and then those from m_leftCol and m_topRow, so a change to one must be made in all three.
 */
#include "controls/StringGrid.h"

#include "controls/BgrColor.h"
#include "controls/InplaceEdit.h"
#include "core/Characters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kestrix {

StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
  // Scrolling goes by whole cells through m_leftCol and m_topRow, so Qt's scroll bars are not
  // used.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  viewport()->setAutoFillBackground(false);
  m_colWidths.assign(size_t(m_colCount), m_defaultColWidth);
  m_rowHeights.assign(size_t(m_rowCount), m_defaultRowHeight);
  SetBorderStyle(m_borderStyle);
  // Focus is watched for the whole application because it may lie in the editor instead of the
  // grid itself.
  connect(qApp, &QApplication::focusChanged, this, &StringGrid::OnFocusChanged);
}

StringGrid::~StringGrid() = default;

void StringGrid::SetColCount(int value)
{
  value = std::max(value, 1);
  m_colCount = value;
  m_colWidths.resize(size_t(value), m_defaultColWidth);
  // At least one column stays outside the fixed part, which keeps the clamping ranges below valid.
  // With 3 columns, 2 of them fixed, a cut to 2 leaves 1 fixed and puts the current column at 1.
  m_fixedCols = std::min(m_fixedCols, value - 1);
  m_col = Clamp(m_col, m_fixedCols, value - 1);
  m_anchorCol = Clamp(m_anchorCol, m_fixedCols, value - 1);
  ClampScroll();
  InvalidateGrid();
}

void StringGrid::SetRowCount(int value)
{
  value = std::max(value, 1);
  m_rowCount = value;
  m_rowHeights.resize(size_t(value), m_defaultRowHeight);
  // As with columns, one row always stays scrollable.
  m_fixedRows = std::min(m_fixedRows, value - 1);
  m_row = Clamp(m_row, m_fixedRows, value - 1);
  m_anchorRow = Clamp(m_anchorRow, m_fixedRows, value - 1);
  ClampScroll();
  InvalidateGrid();
}

void StringGrid::SetFixedCols(int value)
{
  m_fixedCols = Clamp(value, 0, m_colCount - 1);
  // The current cell and the anchor may not lie in the fixed part. They are pushed out directly,
  // without asking SelectCell.
  m_col = std::max(m_col, m_fixedCols);
  m_anchorCol = std::max(m_anchorCol, m_fixedCols);
  m_leftCol = m_fixedCols;  // scrolled back to the first column
  ClampScroll();
  InvalidateGrid();
}

void StringGrid::SetFixedRows(int value)
{
  m_fixedRows = Clamp(value, 0, m_rowCount - 1);
  m_row = std::max(m_row, m_fixedRows);
  m_anchorRow = std::max(m_anchorRow, m_fixedRows);
  m_topRow = m_fixedRows;  // scrolled back to the first row
  ClampScroll();
  InvalidateGrid();
}

void StringGrid::SetDefaultColWidth(int value)
{
  m_defaultColWidth = value;
  // Widths set one by one through SetColWidths are replaced here.
  m_colWidths.assign(size_t(m_colCount), value);
  ColWidthsChanged();
  InvalidateGrid();
}

void StringGrid::SetDefaultRowHeight(int value)
{
  m_defaultRowHeight = value;
  m_rowHeights.assign(size_t(m_rowCount), value);
  InvalidateGrid();
}

int StringGrid::ColWidths(int col) const
{
  // A column outside the grid reports the default width instead of failing.
  return col >= 0 && col < m_colCount ? m_colWidths[size_t(col)] : m_defaultColWidth;
}

void StringGrid::SetColWidths(int col, int width)
{
  if (col < 0 || col >= m_colCount)
    return;
  // A width of 0 hides the column: MouseCoord then passes over it, and CellRect gives an empty
  // rectangle.
  m_colWidths[size_t(col)] = std::max(width, 0);
  ColWidthsChanged();
  PlaceEditor();
  InvalidateGrid();
}

int StringGrid::RowHeights(int row) const
{
  return row >= 0 && row < m_rowCount ? m_rowHeights[size_t(row)] : m_defaultRowHeight;
}

void StringGrid::SetRowHeights(int row, int height)
{
  if (row < 0 || row >= m_rowCount)
    return;
  m_rowHeights[size_t(row)] = std::max(height, 0);
  PlaceEditor();
  InvalidateGrid();
}

void StringGrid::SetOptions(TGridOptions value)
{
  m_options = value;
  InvalidateGrid();
}

void StringGrid::SetFixedColor(uint32_t value)
{
  m_fixedColor = value;
  InvalidateGrid();
}

void StringGrid::SetColor(uint32_t value)
{
  m_color = value;
  InvalidateGrid();
}

void StringGrid::SetBorderStyle(GridBorderStyle value)
{
  m_borderStyle = value;
  if (value == bsSingle) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
}

void StringGrid::SetCol(int value)
{
  // Going through FocusCell lets SelectCell refuse the move and shrinks the selection to the new
  // cell.
  FocusCell(value, m_row, false);
}

void StringGrid::SetRow(int value)
{
  FocusCell(m_col, value, false);
}

TGridRect StringGrid::Selection() const
{
  // The anchor can lie on either side of the current cell, so the corners have to be put in order.
  return TGridRect{m_anchorCol, m_anchorRow, m_col, m_row}.Normalized();
}

void StringGrid::SetSelection(const TGridRect& value)
{
  // Left and Top become the anchor, Right and Bottom the current cell. SelectCell is not asked, so
  // a handler cannot refuse this change.
  m_anchorCol = Clamp(value.Left, m_fixedCols, m_colCount - 1);
  m_anchorRow = Clamp(value.Top, m_fixedRows, m_rowCount - 1);
  m_col = Clamp(value.Right, m_fixedCols, m_colCount - 1);
  m_row = Clamp(value.Bottom, m_fixedRows, m_rowCount - 1);
  ScrollInView(m_col, m_row);
  InvalidateGrid();
}

void StringGrid::SetTopRow(int value)
{
  const int old = m_topRow;
  m_topRow = value;
  ClampScroll();
  // Compared after clamping, so a value that ends at the same row costs no repaint.
  if (m_topRow != old) {
    PlaceEditor();
    InvalidateGrid();
  }
}

void StringGrid::SetLeftCol(int value)
{
  const int old = m_leftCol;
  m_leftCol = value;
  ClampScroll();
  if (m_leftCol != old) {
    PlaceEditor();
    InvalidateGrid();
  }
}

int StringGrid::VisibleRowCount() const
{
  int y = RowsHeight(0, m_fixedRows);
  int count = 0;
  // Counts only rows that fit whole. With a fixed row of 20, further rows of 20 and a viewport of
  // 70, the sums are 40, 60 and 80, so the count is 2.
  for (int r = m_topRow; r < m_rowCount; ++r) {
    y += RowHeights(r);
    if (y > viewport()->height())
      break;
    ++count;
  }
  // At least 1, so Page Up and Page Down still move when not even one row fits.
  return std::max(count, 1);
}

int StringGrid::VisibleColCount() const
{
  int x = 0;
  for (int c = 0; c < m_fixedCols; ++c)
    x += ColWidths(c);
  int count = 0;
  for (int c = m_leftCol; c < m_colCount; ++c) {
    x += ColWidths(c);
    if (x > viewport()->width())
      break;
    ++count;
  }
  return std::max(count, 1);
}

int StringGrid::RowsHeight(int first, int end) const
{
  int height = 0;
  // The range is half open: the row at end is not counted, and an empty range gives 0.
  for (int r = first; r < end; ++r)
    height += RowHeights(r);
  return height;
}

bool StringGrid::RowPartlyInView(int row) const
{
  if (row < m_topRow)
    return false;
  // The sum is the row's top edge, so one visible pixel is enough. It holds for scrollable rows
  // only, since the fixed ones are added separately.
  return RowsHeight(0, m_fixedRows) + RowsHeight(m_topRow, row) < viewport()->height();
}

bool StringGrid::RowsFillClientFrom(int top) const
{
  // True when the rows from top to the last reach the bottom edge. The lower bound keeps fixed
  // rows from being counted twice.
  return RowsHeight(0, m_fixedRows) + RowsHeight(std::max(top, m_fixedRows), m_rowCount) >= viewport()->height();
}

void StringGrid::ClampScroll()
{
  // The upper limit is the last row itself, so the grid can be scrolled until only that row
  // follows the fixed ones.
  m_topRow = Clamp(m_topRow, m_fixedRows, m_rowCount - 1);
  m_leftCol = Clamp(m_leftCol, m_fixedCols, m_colCount - 1);
}

void StringGrid::ScrollInView(int col, int row)
{
  if (row >= m_fixedRows) {
    if (row < m_topRow) {
      m_topRow = row;
    } else if (row >= m_topRow + VisibleRowCount()) {
      // A row cut by the bottom edge is left where it is when showing it
      // whole would only open an empty band below the last row: the page's
      // grid shows all its rows that way and must not lose its first one.
      const int wanted = row - VisibleRowCount() + 1;
      // Take one fixed row and four others, all 20 high, in a viewport of 90 with m_topRow at 1.
      // Three scrollable rows fit whole, so row 4 asks for 2. It already shows from 80 on, and
      // from row 2 the rows would end at 80, short of 90, so m_topRow stays 1.
      if (!RowPartlyInView(row) || RowsFillClientFrom(wanted))
        m_topRow = wanted;
    }
  }
  // Columns have no such exception: one cut by the right edge always scrolls the grid.
  if (col >= m_fixedCols) {
    if (col < m_leftCol)
      m_leftCol = col;
    else if (col >= m_leftCol + VisibleColCount())
      m_leftCol = col - VisibleColCount() + 1;
  }
  ClampScroll();
}

QRect StringGrid::CellRect(int col, int row) const
{
  if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount)
    return {};
  // Scrolled past, so hidden behind the fixed cells. A cell only cut by the right or bottom edge
  // still gets its full size below.
  if ((col >= m_fixedCols && col < m_leftCol) || (row >= m_fixedRows && row < m_topRow))
    return {};
  int x = 0;
  for (int c = 0; c < std::min(col, m_fixedCols); ++c)
    x += ColWidths(c);
  // Adds nothing for a fixed column, as m_leftCol is never less than m_fixedCols. With widths of
  // 50, one fixed column and m_leftCol at 3, column 4 starts at 50 + 50 = 100.
  for (int c = m_leftCol; c < col; ++c)
    x += ColWidths(c);
  int y = 0;
  for (int r = 0; r < std::min(row, m_fixedRows); ++r)
    y += RowHeights(r);
  for (int r = m_topRow; r < row; ++r)
    y += RowHeights(r);
  if (x >= viewport()->width() || y >= viewport()->height())
    return {};
  return QRect(x, y, ColWidths(col), RowHeights(row));
}

QRect StringGrid::BoxRect(const TGridRect& range) const
{
  const TGridRect r = range.Normalized();
  QRect box;
  // Cells out of view give null rectangles, which united() ignores, so the box covers just the
  // part in view.
  for (int row = r.Top; row <= r.Bottom; ++row)
    for (int col = r.Left; col <= r.Right; ++col)
      box = box.united(CellRect(col, row));
  return box;
}

TGridCoord StringGrid::MouseCoord(int x, int y) const
{
  TGridCoord coord;
  if (x < 0 || y < 0)
    return coord;
  int left = 0;
  for (int c = 0; c < m_colCount; ++c) {
    // Columns scrolled away take no space. With widths of 50, one fixed column and m_leftCol at 3,
    // x = 60 falls in column 3.
    if (c >= m_fixedCols && c < m_leftCol)
      continue;
    if (x < left + ColWidths(c)) {
      coord.X = c;
      break;
    }
    left += ColWidths(c);
  }
  int top = 0;
  for (int r = 0; r < m_rowCount; ++r) {
    if (r >= m_fixedRows && r < m_topRow)
      continue;
    if (y < top + RowHeights(r)) {
      coord.Y = r;
      break;
    }
    top += RowHeights(r);
  }
  // A point beyond the last column or row belongs to no cell, even if the other coordinate was
  // found.
  if (coord.X < 0 || coord.Y < 0)
    return {};
  return coord;
}

void StringGrid::MouseToCell(int x, int y, int& col, int& row) const
{
  const TGridCoord coord = MouseCoord(x, y);
  col = coord.X;
  row = coord.Y;
}

void StringGrid::InvalidateCell(int col, int row)
{
  const QRect rect = CellRect(col, row);
  if (!rect.isEmpty())
    viewport()->update(rect.adjusted(0, 0, 1, 1));  // the frame lies on the next pixel
}

void StringGrid::InvalidateGrid()
{
  viewport()->update();
}

bool StringGrid::EditorMode() const
{
  // The editor's visibility is the state itself; there is no separate flag. The editor object
  // stays alive, hidden, between uses.
  return m_editor && m_editor->isVisible();
}

void StringGrid::SetEditorMode(bool value)
{
  if (value)
    ShowEditor();
  else
    HideEditor();
}

void StringGrid::ShowEditor()
{
  if (!(m_options & goEditing) || EditorMode())
    return;
  // Created at the first use, so a grid that is never edited has no editor.
  if (!m_editor) {
    m_editor = CreateEditor();
    m_editor->hide();
  }
  m_fillingEditor = true;
  UpdateEditorContents();
  m_fillingEditor = false;
  m_editor->MarkOpened();
  // Placed before it shows: a widget shown without a geometry of its own
  // takes its size hint where it happens to be.
  ApplyEditorGeometry();
  m_editor->show();
  m_editor->selectAll();
  // The editor takes the focus only from the grid, so opening it from code leaves another
  // control's focus alone.
  if (hasFocus())
    m_editor->setFocus(m_editorFocusReason);
}

void StringGrid::HideEditor()
{
  if (!EditorMode())
    return;
  // The editor's text reaches the cell one last time as it closes.
  SetEditText(m_col, m_row, m_editor->Text());
  // The focus goes back to the grid before hiding, since Qt would otherwise pass it from the
  // hidden editor to another widget.
  if (m_editor->hasFocus())
    setFocus(Qt::OtherFocusReason);
  m_editor->hide();
  InvalidateCell(m_col, m_row);
}

void StringGrid::PlaceEditor()
{
  if (m_editor && m_editor->isVisible())
    ApplyEditorGeometry();
}

void StringGrid::ApplyEditorGeometry()
{
  const QRect rect = EditorRect(m_col, m_row);
  // When its cell is out of view the editor is parked far outside instead of hidden, so it keeps
  // its text and focus and EditorMode() stays true.
  m_editor->setGeometry(rect.isEmpty() ? QRect(-1000, -1000, 10, 10) : rect);
}

QRect StringGrid::EditorRect(int col, int row) const
{
  const QRect rect = CellRect(col, row);
  if (rect.isEmpty())
    return {};
  // Inside the cell's grid lines, which stay visible around the editor.
  return rect.adjusted(0, 0, -1, -1).intersected(viewport()->rect());
}

void StringGrid::UpdateEditorContents()
{
  m_editor->SetText(GetEditText(m_col, m_row));
}

InplaceEdit* StringGrid::CreateEditor()
{
  return new InplaceEdit(this);
}

QString StringGrid::GetEditText(int, int)
{
  // The base grid has no text of its own: without an override its cells draw empty and its editor
  // opens blank.
  return {};
}

void StringGrid::SetEditText(int col, int row, const QString& value)
{
  if (OnSetEditText)
    OnSetEditText(this, col, row, value);
}

bool StringGrid::SelectCell(int col, int row)
{
  // Without a handler every cell can be selected; a handler refuses by clearing the flag.
  bool canSelect = true;
  if (OnSelectCell)
    OnSelectCell(this, col, row, canSelect);
  return canSelect;
}

void StringGrid::FocusCell(int col, int row, bool extend)
{
  // Clamping lets callers pass positions beyond the edge: from row 2, a page of 5 up asks for row
  // -3 and ends at the first scrollable row.
  col = Clamp(col, m_fixedCols, m_colCount - 1);
  row = Clamp(row, m_fixedRows, m_rowCount - 1);
  // SelectCell is asked only about a real change. A call for the current cell still goes on, so a
  // plain click there collapses the selection.
  if ((col != m_col || row != m_row) && !SelectCell(col, row))
    return;
  m_col = col;
  m_row = row;
  // When extending, the anchor stays behind and the selection stretches from it to the new cell.
  if (!extend) {
    m_anchorCol = col;
    m_anchorRow = row;
  }
  const int oldTop = m_topRow;
  const int oldLeft = m_leftCol;
  ScrollInView(col, row);
  if (oldTop != m_topRow || oldLeft != m_leftCol)
    PlaceEditor();
  InvalidateGrid();
}

void StringGrid::MoveRow(int fromIndex, int toIndex)
{
  if (fromIndex < 0 || fromIndex >= m_rowCount || toIndex < 0 || toIndex >= m_rowCount || fromIndex == toIndex)
    return;
  const int height = m_rowHeights[size_t(fromIndex)];
  m_rowHeights.erase(m_rowHeights.begin() + fromIndex);
  // toIndex counts after the removal: moving index 0 to 2 in A B C D gives B C A D.
  m_rowHeights.insert(m_rowHeights.begin() + toIndex, height);
  // Heights are already in their new order when the hook runs. The current row keeps its index and
  // does not travel with the moved row.
  RowMoved(fromIndex, toIndex);
  InvalidateGrid();
}

// The base has only heights to move; rows with data of their own need an override that follows.
void StringGrid::RowMoved(int, int) {}

void StringGrid::ColWidthsChanged() {}

void StringGrid::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
  if (OnKeyDown)
    OnKeyDown(this, key, shift);
  // A handler swallows the key by setting it to 0. The typed text of the same event still goes its
  // own way in keyPressEvent.
  if (key == 0)
    return;
  const bool extend = (shift & Qt::ShiftModifier) && (m_options & goRangeSelect);
  const bool ctrl = shift & Qt::ControlModifier;
  switch (key) {
  case Qt::Key_Up:
    FocusCell(m_col, m_row - 1, extend);
    break;
  case Qt::Key_Down:
    FocusCell(m_col, m_row + 1, extend);
    break;
  case Qt::Key_Left:
    FocusCell(m_col - 1, m_row, extend);
    break;
  case Qt::Key_Right:
    FocusCell(m_col + 1, m_row, extend);
    break;
  case Qt::Key_Home:
    FocusCell(m_fixedCols, ctrl ? m_fixedRows : m_row, extend);
    break;
  case Qt::Key_End:
    FocusCell(m_colCount - 1, ctrl ? m_rowCount - 1 : m_row, extend);
    break;
  case Qt::Key_PageUp:
    FocusCell(m_col, m_row - VisibleRowCount(), extend);
    break;
  case Qt::Key_PageDown:
    FocusCell(m_col, m_row + VisibleRowCount(), extend);
    break;
  case Qt::Key_Tab:
    // Past the last column Tab goes on at the first scrollable one of the next row: with 4
    // columns, 1 fixed, column 3 of row 2 leads to column 1 of row 3. In the last cell it does
    // nothing.
    if (m_col < m_colCount - 1)
      FocusCell(m_col + 1, m_row, false);
    else if (m_row < m_rowCount - 1)
      FocusCell(m_fixedCols, m_row + 1, false);
    break;
  case Qt::Key_Backtab:
    // Backtab usually comes with Shift held, yet it passes false so that it does not extend the
    // selection.
    if (m_col > m_fixedCols)
      FocusCell(m_col - 1, m_row, false);
    else if (m_row > m_fixedRows)
      FocusCell(m_colCount - 1, m_row - 1, false);
    break;
  case Qt::Key_F2:
    SetEditorMode(true);
    // Without goEditing the editor has not opened, and m_editor may still be null.
    if (m_editor && m_editor->isVisible())
      m_editor->SetSelStart(m_editor->Text().size());
    break;
  default:
    break;
  }
}

void StringGrid::KeyPress(QChar& key)
{
  if (OnKeyPress)
    OnKeyPress(this, key);
  // A typed character opens the editor with that character as its text.
  if (!IsControlChar(key) && (m_options & goEditing) && !EditorMode()) {
    ShowEditor();
    if (EditorMode()) {
      // ShowEditor has just loaded the cell's text, which the typed character is to replace.
      m_editor->SetText(QString());
      m_editor->TypeText(QString(key));
    }
    // Zero tells the caller that the character has been used.
    key = QChar(0);
  }
}

void StringGrid::EditorTab(bool backward)
{
  if (m_options & goTabs) {
    // The key takes the grid's own path, so OnKeyDown sees it and can swallow it.
    int key = backward ? int(Qt::Key_Backtab) : int(Qt::Key_Tab);
    KeyDown(key, backward ? Qt::ShiftModifier : Qt::NoModifier);
    return;
  }
  // The grid takes the focus first, so the next control is looked for from the grid and not from
  // its editor.
  setFocus(Qt::OtherFocusReason);
  focusNextPrevChild(!backward);
}

bool StringGrid::focusNextPrevChild(bool next)
{
  // On false, Qt delivers Tab as an ordinary key press, which brings it to KeyDown.
  if (m_options & goTabs)
    return false;  // Tab moves between cells
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
  int key = event->key();
  KeyDown(key, event->modifiers());
  // The characters go wherever the focus is now: an editor opened by the key
  // receives them like any typing.
  const QString text = GridTypedText(event);
  if (EditorMode() && m_editor->hasFocus()) {
    m_editor->TypeText(text);
  } else {
    for (QChar ch : text)
      KeyPress(ch);
  }
  // Accepted even when unused, so no key press goes on to the parent.
  event->accept();
}

void StringGrid::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
  if (button == Qt::LeftButton) {
    const TGridCoord cell = MouseCoord(x, y);
    // A click on a fixed cell or beyond the cells moves nothing but still raises OnMouseDown.
    if (cell.X >= m_fixedCols && cell.Y >= m_fixedRows) {
      const bool extend = (shift & Qt::ShiftModifier) && (m_options & goRangeSelect);
      FocusCell(cell.X, cell.Y, extend);
      // Dragging starts only if FocusCell reached the clicked cell. After a refusal by SelectCell
      // a drag would otherwise stretch the selection from the old cell.
      m_tracking = (m_options & goRangeSelect) && m_col == cell.X && m_row == cell.Y;
    }
  }
  if (OnMouseDown)
    OnMouseDown(this, button, shift, x, y);
}

void StringGrid::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
  m_tracking = false;
  if (OnMouseUp)
    OnMouseUp(this, button, shift, x, y);
}

void StringGrid::DblClick()
{
  if (OnDblClick)
    OnDblClick(this);
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
  // An editor that has the focus keeps it when the grid is clicked.
  if (focusPolicy() != Qt::NoFocus && !hasFocus() && !(m_editor && m_editor->hasFocus()))
    setFocus(Qt::MouseFocusReason);
  const QPoint pos = event->position().toPoint();
  MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
  event->accept();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
  if (!m_tracking || !(event->buttons() & Qt::LeftButton))
    return;
  const QPoint pos = event->position().toPoint();
  const TGridCoord cell = MouseCoord(pos.x(), pos.y());
  // Moves within one cell are ignored, so SelectCell and the repaint come once per cell entered.
  // Over fixed cells the selection stays as it is.
  if (cell.X >= m_fixedCols && cell.Y >= m_fixedRows && (cell.X != m_col || cell.Y != m_row))
    FocusCell(cell.X, cell.Y, true);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
  const QPoint pos = event->position().toPoint();
  MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
  event->accept();
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
  // Qt sends the second press as this event, and it is not passed to MouseDown, so OnMouseDown is
  // not raised for it.
  if (event->button() == Qt::LeftButton)
    DblClick();
  event->accept();
}

bool StringGrid::DoMouseWheelDown(Qt::KeyboardModifiers shift, QPoint pos)
{
  bool handled = false;
  if (OnMouseWheelDown)
    OnMouseWheelDown(this, shift, pos, handled);
  // A step moves the current cell, and the view follows only when that cell would leave it. The
  // result is true whether the handler or the grid took the step.
  if (!handled) {
    FocusCell(m_col, m_row + 1, false);
    handled = true;
  }
  return handled;
}

bool StringGrid::DoMouseWheelUp(Qt::KeyboardModifiers shift, QPoint pos)
{
  bool handled = false;
  if (OnMouseWheelUp)
    OnMouseWheelUp(this, shift, pos, handled);
  if (!handled) {
    FocusCell(m_col, m_row - 1, false);
    handled = true;
  }
  return handled;
}

void StringGrid::wheelEvent(QWheelEvent* event)
{
  // One step per notch (120); finer wheels and touch pads add up to a notch.
  m_wheelRemainder += event->angleDelta().y();
  const QPoint pos = event->position().toPoint();
  bool handled = false;
  // Three deltas of 50 add up to 150: one step up, with 30 kept for later. A single -240 makes two
  // steps down.
  while (std::abs(m_wheelRemainder) >= 120) {
    const int delta = m_wheelRemainder > 0 ? 120 : -120;
    m_wheelRemainder -= delta;
    bool stepHandled = false;
    if (OnMouseWheel)
      OnMouseWheel(this, event->modifiers(), delta, pos, stepHandled);
    // OnMouseWheel comes first; if it handles the step, the handlers for up and down are not
    // called.
    if (!stepHandled)
      stepHandled = delta < 0 ? DoMouseWheelDown(event->modifiers(), pos) : DoMouseWheelUp(event->modifiers(), pos);
    handled = handled || stepHandled;
  }
  // An event that completes no notch stays unaccepted, so Qt offers it to the parent.
  event->setAccepted(handled);
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
  QAbstractScrollArea::resizeEvent(event);
  // The editor is clipped to the viewport, so a new size can change its rectangle.
  PlaceEditor();
}

QVariant StringGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
  switch (query) {
  case Qt::ImEnabled:
    return testAttribute(Qt::WA_InputMethodEnabled);
  case Qt::ImCursorRectangle:
  case Qt::ImAnchorRectangle: {
    // The candidate window opens next to the current cell.
    const QRect rect = CellRect(m_col, m_row);
    // CellRect counts from the viewport, while Qt expects coordinates of the grid, which the frame
    // shifts.
    return QRect(viewport()->mapTo(this, rect.topLeft()), rect.size());
  }
  case Qt::ImSurroundingText:
  case Qt::ImCurrentSelection:
    // The grid reports no text and a cursor at 0, which fit together; text being edited belongs to
    // the editor.
    return QString();
  case Qt::ImCursorPosition:
  case Qt::ImAnchorPosition:
    return 0;
  default:
    return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void StringGrid::DoEnter()
{
  if (OnEnter)
    OnEnter(this);
}

void StringGrid::DoExit()
{
  if (OnExit)
    OnExit(this);
}

bool StringGrid::IsWithin(const QWidget* widget) const
{
  return widget && (widget == this || isAncestorOf(widget));
}

void StringGrid::OnFocusChanged(QWidget*, QWidget* now)
{
  // The grid and its editor count as one control: moving between them is
  // neither an enter nor an exit. Losing the window (now == null) is not an
  // exit either; the focus comes back to the same place.
  if (IsWithin(now)) {
    // The flag makes OnEnter come once, however often the focus moves between grid and editor.
    if (!m_focusWithin) {
      m_focusWithin = true;
      // The current cell is drawn with gdFocused only while the flag is set, so it must be
      // repainted.
      InvalidateGrid();
      DoEnter();
    }
  } else if (now && m_focusWithin) {
    m_focusWithin = false;
    InvalidateGrid();
    DoExit();
  }
}

void StringGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state)
{
  QColor back = BgrColor((state & gdFixed) ? m_fixedColor : m_color);
  // Selection overrides the cell colour; paintEvent never sets it together with gdFixed.
  if (state & gdSelected)
    back = palette().color(QPalette::Highlight);
  painter.fillRect(rect, back);
  const QString text = GetEditText(col, row);
  if (!text.isEmpty())
    painter.drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, text);
}

void StringGrid::paintEvent(QPaintEvent* event)
{
  QPainter painter(viewport());
  const QRect area = event->rect();
  // Covers the space beyond the last column and row too, which no cell paints and the viewport
  // does not fill by itself.
  painter.fillRect(area, BgrColor(m_color));
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::Text));
  const TGridRect sel = Selection();
  const int width = viewport()->width();
  const int height = viewport()->height();
  auto paintRow = [&](int row, int y) {
    int x = 0;
    auto paintCell = [&](int col) {
      const QRect rect(x, y, ColWidths(col), RowHeights(row));
      // Advanced before the test below, since a cell that needs no painting still takes up its
      // width.
      x += rect.width();
      // Tested one pixel larger to the right and below, to match the area that InvalidateCell
      // marks.
      if (!rect.intersects(area) && !rect.adjusted(0, 0, 1, 1).intersects(area))
        return;
      TGridDrawState state = 0;
      const bool fixed = col < m_fixedCols || row < m_fixedRows;
      // The current cell is left out of the highlight: with columns 1 to 3 selected and the
      // current one at 3, only 1 and 2 are highlighted.
      const bool current = col == m_col && row == m_row;
      if (fixed)
        state |= gdFixed;
      else if (sel.Contains(col, row) && !current)
        state |= gdSelected;
      if (current && m_focusWithin)
        state |= gdFocused;
      DrawCell(painter, col, row, rect, state);
      const TGridOptions lines = fixed ? (m_options & (goFixedVertLine | goFixedHorzLine))
                                       : (m_options & (goVertLine | goHorzLine));
      if (lines) {
        // The text pen is set once for the whole paint, so the line pen must not stay for the next
        // cell.
        painter.save();
        painter.setPen(BgrColor(0x00C0C0C0));
        // Lines lie on the cell's last pixels and are drawn after its content. EditorRect leaves
        // out the same pixels.
        if (lines & (goFixedVertLine | goVertLine))
          painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        if (lines & (goFixedHorzLine | goHorzLine))
          painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        painter.restore();
      }
    };
    for (int c = 0; c < m_fixedCols && x < width; ++c)
      paintCell(c);
    // x goes on from the fixed columns, so the scrolled ones start right beside them, and the loop
    // ends at the viewport's edge.
    for (int c = m_leftCol; c < m_colCount && x < width; ++c)
      paintCell(c);
  };
  int y = 0;
  for (int r = 0; r < m_fixedRows && y < height; ++r) {
    paintRow(r, y);
    y += RowHeights(r);
  }
  // Scrolled rows follow directly below the fixed ones in the same way.
  for (int r = m_topRow; r < m_rowCount && y < height; ++r) {
    paintRow(r, y);
    y += RowHeights(r);
  }
}

} // namespace kestrix
