#pragma once

#include "core/Document.h"

#include <QObject>

#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kestrix {

class DocumentBinding;
class DocumentPage;
class PageCalculation;

// The item table's row commands, in the grid's popup menu and on keys while
// the grid has the focus (not while a cell is being typed into): insert a row
// above the current one (Ctrl+Insert), delete the selected rows
// (Ctrl+Delete), move them up or down (Alt+Up, Alt+Down), and undo the last
// of these (Ctrl+Z). A row moves whole, with its cells and reduced-rate mark;
// the sums and the lines by rate follow. Undo is offered while the rows are
// still as the last command left them, so it never takes back typing done
// since.
class RowCommands : public QObject {
  Q_OBJECT
public:
  RowCommands(QWidget* window, DocumentPage& page, DocumentBinding& binding, PageCalculation& calculation,
              QMenu* gridPopupMenu);

  void InsertRowClick();
  void DeleteRowsClick();
  void MoveRowsUpClick();
  void MoveRowsDownClick();
  void UndoRowCommandClick();
  // Whether undo would change anything now.
  bool CanUndo() const;

  QAction* InsertRowMenu() const { return m_insertRow; }
  QAction* DeleteRowsMenu() const { return m_deleteRows; }
  QAction* MoveRowsUpMenu() const { return m_moveUp; }
  QAction* MoveRowsDownMenu() const { return m_moveDown; }
  QAction* UndoRowCommandMenu() const { return m_undo; }

private:
  struct RowsState {
    std::vector<DocumentRow> rows;
    int row = 1;  // the current cell's row and the selection's rows
    int lastRow = 1;
    int col = 0;
  };
  QAction* AddAction(QMenu* menu, const char* objectName, const QString& text, const QKeySequence& key);
  RowsState CurrentState() const;
  void ShowState(const RowsState& state);
  // Runs a change of the rows; what it returns is the first row it worked
  // on, where the selection goes (nothing: the rows stayed as they were).
  template <typename Edit>
  void Run(Edit edit, int selectedRows);
  void UpdateActions();

  QWidget* m_window;
  DocumentPage& m_page;
  DocumentBinding& m_binding;
  PageCalculation& m_calculation;
  QAction* m_insertRow;
  QAction* m_deleteRows;
  QAction* m_moveUp;
  QAction* m_moveDown;
  QAction* m_undo;
  // The rows before and after the last row command.
  std::optional<RowsState> m_before;
  std::vector<DocumentRow> m_after;
};

} // namespace kestrix
