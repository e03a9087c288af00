#pragma once

#include "controls/GridTypes.h"

#include <QAbstractScrollArea>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace kestrix {

class InplaceEdit;

// The small string grid the item grid is built on: rows and columns with
// fixed rows and columns at the top and left, their widths and heights, the
// current cell and a selection rectangle, scrolling by top row and left
// column, the cell-drawing loop, an in-place editor placed on the current
// cell, cursor keys, Tab and paging. It has no scroll bars: the page shows
// all of its rows. It keeps no cells of its own: the texts it draws and edits
// come from GetEditText and go to SetEditText, which the grid on top of it
// answers from its one store.
//
// Events are plain callables with the sender first; an unset one is skipped.
class StringGrid : public QAbstractScrollArea {
public:
  explicit StringGrid(QWidget* parent = nullptr);
  ~StringGrid() override;

  // Shape.
  int ColCount() const { return m_colCount; }
  void SetColCount(int value);
  int RowCount() const { return m_rowCount; }
  virtual void SetRowCount(int value);
  int FixedCols() const { return m_fixedCols; }
  void SetFixedCols(int value);
  int FixedRows() const { return m_fixedRows; }
  void SetFixedRows(int value);
  int DefaultColWidth() const { return m_defaultColWidth; }
  void SetDefaultColWidth(int value);   // also resets every column width
  int DefaultRowHeight() const { return m_defaultRowHeight; }
  void SetDefaultRowHeight(int value);  // also resets every row height
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  TGridOptions Options() const { return m_options; }
  void SetOptions(TGridOptions value);
  // Background of fixed cells and of the area beyond the cells ($00BBGGRR).
  uint32_t FixedColor() const { return m_fixedColor; }
  void SetFixedColor(uint32_t value);
  uint32_t Color() const { return m_color; }
  void SetColor(uint32_t value);
  GridBorderStyle BorderStyle() const { return m_borderStyle; }
  void SetBorderStyle(GridBorderStyle value);

  // Current cell and selection. Moving the current cell asks SelectCell first.
  int Col() const { return m_col; }
  void SetCol(int value);
  int Row() const { return m_row; }
  void SetRow(int value);
  TGridRect Selection() const;
  // Left/top becomes the anchor and right/bottom the current cell, as given
  // (no SelectCell check; the corners need not be ordered).
  void SetSelection(const TGridRect& value);
  int TopRow() const { return m_topRow; }
  void SetTopRow(int value);
  int LeftCol() const { return m_leftCol; }
  void SetLeftCol(int value);
  int VisibleRowCount() const;
  int VisibleColCount() const;

  // Geometry in client (viewport) coordinates; an empty rectangle for a cell
  // scrolled out of view.
  QRect CellRect(int col, int row) const;
  QRect BoxRect(const TGridRect& range) const;
  TGridCoord MouseCoord(int x, int y) const;
  void MouseToCell(int x, int y, int& col, int& row) const;
  void InvalidateCell(int col, int row);
  void InvalidateGrid();

  // Editor. Switching the mode on shows the editor only while goEditing is set.
  bool EditorMode() const;
  void SetEditorMode(bool value);
  InplaceEdit* Editor() const { return m_editor; }

  // Moves a row's height to another index, shifting the rows between; the
  // grid on top moves what belongs to the row (RowMoved).
  void MoveRow(int fromIndex, int toIndex);

  std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
  std::function<void(QObject* Sender, QChar& Key)> OnKeyPress;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseDown;
  std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseUp;
  std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
  std::function<void(QObject* Sender, int ACol, int ARow, const QString& Value)> OnSetEditText;
  std::function<void(QObject* Sender)> OnDblClick;
  std::function<void(QObject* Sender)> OnEnter;
  std::function<void(QObject* Sender)> OnExit;
  std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled)> OnMouseWheel;
  std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, QPoint MousePos, bool& Handled)> OnMouseWheelDown;
  std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, QPoint MousePos, bool& Handled)> OnMouseWheelUp;

  // Entry points the in-place editor uses to hand keys and characters on.
  virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
  virtual void KeyPress(QChar& key);
  // Tab pressed in the editor: moves the cell with goTabs, else the focus.
  void EditorTab(bool backward);

  // The input method places its candidate window at the current cell.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
  virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state);
  virtual bool SelectCell(int col, int row);
  virtual QString GetEditText(int col, int row);
  virtual void SetEditText(int col, int row, const QString& value);
  virtual InplaceEdit* CreateEditor();
  // Where the editor of a cell goes, in client coordinates: the part of the
  // cell inside its lines; empty for a cell scrolled out of view.
  virtual QRect EditorRect(int col, int row) const;
  // Fills the editor each time it is placed on the current cell.
  virtual void UpdateEditorContents();
  virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  virtual void DblClick();
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool DoMouseWheelDown(Qt::KeyboardModifiers shift, QPoint pos);
  virtual bool DoMouseWheelUp(Qt::KeyboardModifiers shift, QPoint pos);
  virtual void RowMoved(int fromIndex, int toIndex);
  virtual void ColWidthsChanged();

  // Moves the current cell (after SelectCell agrees); extend keeps the anchor.
  void FocusCell(int col, int row, bool extend);
  // True while the grid or its editor holds the keyboard focus.
  bool HasFocusWithin() const { return m_focusWithin; }
  void ShowEditor();
  void HideEditor();
  // The reason ShowEditor gives when it moves the focus into the editor. A
  // popup reason leaves the input context alone, so a composition the user
  // has begun on the grid carries on in the editor (any other reason makes
  // Qt commit it half-typed).
  void SetEditorFocusReason(Qt::FocusReason reason) { m_editorFocusReason = reason; }

  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

private:
  void ClampScroll();
  void ScrollInView(int col, int row);
  // The heights of rows first to end (not included) added up.
  int RowsHeight(int first, int end) const;
  // Whether the rows from top to the last one reach the client area's bottom.
  bool RowsFillClientFrom(int top) const;
  bool RowPartlyInView(int row) const;
  void PlaceEditor();
  void ApplyEditorGeometry();
  void OnFocusChanged(QWidget* old, QWidget* now);
  bool IsWithin(const QWidget* widget) const;
  static int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

  int m_colCount = 5;
  int m_rowCount = 5;
  int m_fixedCols = 1;
  int m_fixedRows = 1;
  int m_defaultColWidth = 64;
  int m_defaultRowHeight = 24;
  std::vector<int> m_colWidths;
  std::vector<int> m_rowHeights;
  TGridOptions m_options = kGridLineOptions | goRangeSelect;
  uint32_t m_fixedColor = 0x00F0F0F0;
  uint32_t m_color = 0x00FFFFFF;
  GridBorderStyle m_borderStyle = bsSingle;
  int m_col = 1;
  int m_row = 1;
  int m_anchorCol = 1;
  int m_anchorRow = 1;
  int m_topRow = 1;
  int m_leftCol = 1;
  InplaceEdit* m_editor = nullptr;
  bool m_fillingEditor = false;
  Qt::FocusReason m_editorFocusReason = Qt::OtherFocusReason;
  bool m_focusWithin = false;
  bool m_tracking = false;
  int m_wheelRemainder = 0;

  friend class InplaceEdit;
};

} // namespace kestrix
