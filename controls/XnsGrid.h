#pragma once

#include "controls/GridCells.h"
#include "controls/InplaceEditEX.h"
#include "controls/InputMethodGuard.h"
#include "controls/StringGrid.h"
#include "controls/XnsGridTypes.h"

#include <QFont>
#include <QImage>
#include <QCompleter>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QFontMetrics;

namespace kestrix {

// An image a cell can show, numbered from one process-wide counter. A copy
// keeps the number of its source.
class BitmapImgCL {
public:
  BitmapImgCL();  // takes the next number
  QImage bitmap;
  int ID;
};

// The item grid of the page: a widget over its cells (GridCells, the one
// store of texts and attributes). It paints every cell itself from the
// attributes, which its owner may adjust through OnCellAttr, and edits in
// place: typing replaces a cell, a double-click keeps its text, Enter, a cell
// move or leaving the grid commits through OnAfterEdit.
//
// Colours are $00BBGGRR values. Every function and event with cell arguments
// takes the column before the row.
class XnsGrid : public StringGrid {
public:
  explicit XnsGrid(QWidget* parent = nullptr);
  ~XnsGrid() override;

  // Properties.
  bool EnableCtrlC() const { return m_enableCtrlC; }
  void SetEnableCtrlC(bool value) { m_enableCtrlC = value; }
  bool EnableCtrlV() const { return m_enableCtrlV; }
  void SetEnableCtrlV(bool value) { m_enableCtrlV = value; }
  bool CanEdit() const { return m_canEdit; }
  void SetCanEdit(bool value) { m_canEdit = value; }
  // Created on first use as a copy of the grid's font.
  QFont& CustomFont(int number);  // number 1-4
  void SetCustomFont(int number, const QFont& font);
  QFont& CustomFont1() { return CustomFont(1); }
  QFont& CustomFont2() { return CustomFont(2); }
  QFont& CustomFont3() { return CustomFont(3); }
  QFont& CustomFont4() { return CustomFont(4); }
  uint32_t ActiveCellColor() const { return m_activeCellColor; }
  void SetActiveCellColor(uint32_t value);
  uint32_t SelectCellColor() const { return m_selectCellColor; }
  void SetSelectCellColor(uint32_t value);
  uint32_t EditBackColor() const { return m_editBackColor; }
  void SetEditBackColor(uint32_t value) { m_editBackColor = value; }
  uint32_t DefaultCellBackColor() const { return m_defaultCellBackColor; }
  void SetDefaultCellBackColor(uint32_t value);
  uint32_t CellBorderColor() const { return m_cellBorderColor; }
  void SetCellBorderColor(uint32_t value);
  StrPosX DefaultCellX() const { return m_defaultCellX; }
  void SetDefaultCellX(StrPosX value) { m_defaultCellX = value; }
  StrPosY DefaultCellY() const { return m_defaultCellY; }
  void SetDefaultCellY(StrPosY value) { m_defaultCellY = value; }
  bool MultiSelect() const { return m_multiSelect; }
  void SetMultiSelect(bool value) { m_multiSelect = value; }
  void SetRowCount(int value) override;  // empties MarkedRows first
  TWheelType WheelType() const { return m_wheelType; }
  void SetWheelType(TWheelType value) { m_wheelType = value; }
  uint32_t LongMouseUpTime() const { return m_longMouseUpTime; }
  void SetLongMouseUpTime(uint32_t milliseconds) { m_longMouseUpTime = milliseconds; }
  // Every cell shows its text whole, by the rule the printed page follows
  // (FitCellText): a line feed starts a new line (at any PosX), lines wider
  // or higher than the cell are drawn in a smaller size of their font, down
  // to half of it, and a line too wide even then is broken between
  // characters. Off, texts draw as described for PosX and may be cut.
  bool ShrinkToFit() const { return m_shrinkToFit; }
  void SetShrinkToFit(bool value);
  TImeMode ImeMode() const { return m_imeMode; }
  void SetImeMode(TImeMode value);
  // Null until the first edit opens.
  TInplaceEditEX* InplaceEditor() const;
  // Entries offered while a cell of the column is edited (InplaceEdit::
  // SetCompleter); null for none. The grid does not own it.
  void SetColumnCompleter(int col, QCompleter* completer);

  // Events.
  std::function<void(QObject* Sender, int Row1, int Row2, int& iSort)> OnSort;
  std::function<void(QObject* Sender, int Col1, int Col2, int& iSort)> OnSortColumn;
  // CellMerge and ImgView travel as -1 (true) or 0; only -1 counts as true.
  std::function<void(QObject* Sender, int ACol, int ARow, uint32_t& BackColor, int& FontNumber, StrPosX& PosX,
                     StrPosY& PosY, int16_t& CellMerge, int& cmLeft, int& cmRight, int& cmTop, int& cmBottom,
                     int16_t& ImgView, int& ImgID)>
      OnCellAttr;
  std::function<void(QObject* Sender, int ACol, int ARow, QString& DispStr)> OnDispCellStr;
  std::function<void(QObject* Sender, int ACol, int ARow, const QRect& ARect, TGridDrawState AState)> OnAfterDrawCell;
  std::function<void(QObject* Sender)> OnColWidthsChanged;
  std::function<void(QObject* Sender, int ImgID, bool& IsFree)> OnImageFree;
  std::function<void(QObject* Sender, int ACol, int ARow, QString& EditStr, TImeMode& imode)> OnStartEdit;
  std::function<void(QObject* Sender, int ACol, int ARow, QString& DispStr)> OnAfterEdit;
  // Draws on Canvas(); leaving DefaultDraw true lets the grid paint as usual.
  std::function<void(QObject* Sender, bool& DefaultDraw, int ACol, int ARow, const QRect& ARect, TGridDrawState AState)>
      OnUserDrawCell;
  std::function<void(QObject* Sender, int Row1, int Row2)> OnSwapRow;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> OnLongMouseUp;

  // The cells the grid shows and edits.
  GridCells& Cells() { return m_cells; }
  // Reading or writing a cell grows the store to hold it.
  QString GetCellStr(int ACol, int ARow);
  void SetCellStr(int ACol, int ARow, const QString& Value);  // no repaint
  QString GetDispCellStr(int ACol, int ARow);                 // through OnDispCellStr
  const std::vector<int>& ColMap() const { return m_cells.ColMap(); }

  // Attribute tables: the stored record, a new one with the defaults when
  // create is set, else null.
  TCellAttrRec* GetCellAttr(int ACol, int ARow, bool Create);
  TColAttrRec* GetColAttr(int ACol, bool Create);

  std::set<int>& MarkedRows() { return m_markedRows; }
  bool IsRowMarked(int ARow) const;

  // Images cells can show; each call takes the next number (0: nothing stored).
  int AddCellImage(const QImage& Bitmap);
  int AddCellImageFromFile(const QString& FileName);
  int AddCellImageFromClipboard();
  const BitmapImgCL* CellImage(int ImgID) const;

  bool InsertRows(int ARow, int Count);
  bool CopyRow(int SourceRow, int TargetRow);
  bool SwapRows(int Row1, int Row2);
  bool SwapCols(int Col1, int Col2);
  void SortRows(int FirstRow, int LastRow);
  void SortCols(int FirstCol, int LastCol);
  bool FitColWidth(int ACol);

  // Editing.
  void BeginCellEdit(bool Clear);
  void CommitCellEdit();
  void ClearCells(const TGridRect& Range);
  void CopyCells(const TGridRect& Range);
  // Pasting and cutting end like a committed edit: OnAfterEdit is raised for
  // every changed cell inside the grid, top row first.
  void PasteCells(int TopRow, int LeftCol);
  void CutCells(const TGridRect& Range);
  // Whether a key starts an edit when no edit is open: letters, digits, the
  // keypad and the punctuation keys (of any keyboard layout).
  static bool IsStartEditKey(int key);

  // The painter while a cell is drawn (for OnUserDrawCell), else null.
  QPainter* Canvas() const { return m_canvas; }

  void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
  void KeyPress(QChar& key) override;

protected:
  void DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state) override;
  bool SelectCell(int col, int row) override;
  QString GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const QString& value) override;
  InplaceEdit* CreateEditor() override;
  QRect EditorRect(int col, int row) const override;
  void UpdateEditorContents() override;
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
  void DblClick() override;
  void DoExit() override;
  bool DoMouseWheelDown(Qt::KeyboardModifiers shift, QPoint pos) override;
  bool DoMouseWheelUp(Qt::KeyboardModifiers shift, QPoint pos) override;
  void RowMoved(int fromIndex, int toIndex) override;
  void ColWidthsChanged() override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  TCellAttrRec DefaultCellAttr(int col, int row) const;
  // The attributes a cell draws with: its record (or the defaults), the
  // selection or current-cell colour, then OnCellAttr.
  TCellAttrRec ResolveCellAttr(int col, int row, bool selected);
  const QFont& FontOf(int number) const;
  void PaintRange(QPainter& painter, int col, int row, const QRect& cellRect, const TCellAttrRec& attr);
  void PaintBackground(QPainter& painter, const TGridRect& range, const QRect& rect, const TCellAttrRec& attr);
  void PaintText(QPainter& painter, const QString& text, const QRect& inner, const TCellAttrRec& attr);
  void PaintWholeText(QPainter& painter, const QString& text, const QRect& inner, const TCellAttrRec& attr);
  void PaintFrame(QPainter& painter, const TGridRect& range, const QRect& rect);
  // The frame of a range: the coordinates of its four lines.
  QRect FrameLines(const TGridRect& range, const QRect& rect) const;
  int ColumnInputKind() const;
  // OnAfterEdit for one cell (storing a changed DispStr), or for the cells of
  // a range that lie inside the grid.
  void AfterEdit(int col, int row);
  void AfterEdits(const TGridRect& range);

  // Input-method text the grid itself receives (no edit open).
  InputMethodGuard m_inputMethod;
  bool m_enableCtrlC = false;
  bool m_enableCtrlV = false;
  bool m_canEdit = false;
  std::array<std::unique_ptr<QFont>, 4> m_customFonts;
  uint32_t m_activeCellColor = 0x00FF0000;
  uint32_t m_selectCellColor = 0x00FF0000;
  uint32_t m_editBackColor = 0x00FFFFFF;
  int m_completerColumn = -1;
  QPointer<QCompleter> m_completer;
  uint32_t m_defaultCellBackColor = 0x00FFFFFF;
  uint32_t m_cellBorderColor = 0x00000000;
  StrPosX m_defaultCellX = spLeft;
  StrPosY m_defaultCellY = spTop;
  bool m_multiSelect = false;
  bool m_shrinkToFit = false;
  TWheelType m_wheelType = whBorland;
  uint32_t m_longMouseUpTime = 2000;
  TImeMode m_imeMode = imDontCare;
  uint32_t m_pressTime = 0;

  GridCells m_cells;
  std::set<int> m_markedRows;
  std::map<int, BitmapImgCL> m_images;
  QPainter* m_canvas = nullptr;
};

} // namespace kestrix
