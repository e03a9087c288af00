/*
 * Changes the item table by whole rows and keeps one step of undo. A command goes through Run,
 * which commits open edits, lets the edit change a copy of the rows, shows the result and then
 * remembers the rows from before and after. The rows are read afresh from the page at the start of
 * a command, so nothing here has to follow typing. Undo goes the same way back through ShowState,
 * provided the page still holds the remembered result.
 */
#include "app/RowCommands.h"

#include "app/DocumentBinding.h"
#include "app/DocumentPage.h"
#include "app/PageCalculation.h"
#include "controls/XnsGrid.h"
#include "core/CalculationChain.h"
#include "core/ItemRowEdits.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace kestrix {

RowCommands::RowCommands(QWidget* window, DocumentPage& page, DocumentBinding& binding, PageCalculation& calculation,
                         QMenu* gridPopupMenu)
    : QObject(window), m_window(window), m_page(page), m_binding(binding), m_calculation(calculation)
{
  gridPopupMenu->addSeparator();
  m_insertRow = AddAction(gridPopupMenu, "InsertRowMenu", QStringLiteral("上に行を挿入"),
                          QKeySequence(Qt::CTRL | Qt::Key_Insert));
  m_deleteRows = AddAction(gridPopupMenu, "DeleteRowsMenu", QStringLiteral("行を削除"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete));
  m_moveUp = AddAction(gridPopupMenu, "MoveRowsUpMenu", QStringLiteral("行を上へ移動"),
                       QKeySequence(Qt::ALT | Qt::Key_Up));
  m_moveDown = AddAction(gridPopupMenu, "MoveRowsDownMenu", QStringLiteral("行を下へ移動"),
                         QKeySequence(Qt::ALT | Qt::Key_Down));
  gridPopupMenu->addSeparator();
  m_undo = AddAction(gridPopupMenu, "UndoRowCommandMenu", QStringLiteral("行の操作を元に戻す"),
                     QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(m_insertRow, &QAction::triggered, this, [this] { InsertRowClick(); });
  connect(m_deleteRows, &QAction::triggered, this, [this] { DeleteRowsClick(); });
  connect(m_moveUp, &QAction::triggered, this, [this] { MoveRowsUpClick(); });
  connect(m_moveDown, &QAction::triggered, this, [this] { MoveRowsDownClick(); });
  connect(m_undo, &QAction::triggered, this, [this] { UndoRowCommandClick(); });
  connect(gridPopupMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
}

QAction* RowCommands::AddAction(QMenu* menu, const char* objectName, const QString& text, const QKeySequence& key)
{
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcut(key);
  // The keys act while the grid itself has the focus; in an open cell edit
  // they stay the editor's.
  action->setShortcutContext(Qt::WidgetShortcut);
  // A widget shortcut fires for the widgets its action was added to, so without this the keys
  // would not work in the grid.
  m_page.Grid->addAction(action);
  return action;
}

// Rows count from 1 here, so a selection that touches row 0 is pulled down: 0 to 3 becomes 1 to 3.
RowCommands::RowsState RowCommands::CurrentState() const
{
  const XnsGrid* grid = m_page.Grid;
  const TGridRect selection = grid->Selection();
  RowsState state;
  state.rows = m_binding.ShownDocument().rows;
  state.row = std::max(selection.Top, 1);
  state.lastRow = std::max(selection.Bottom, state.row);
  state.col = grid->Col();
  return state;
}

// The rows must be shown first, as the row count below is that of the new page. It caps the
// selection: with 5 rows, a state of 6 to 6 selects row 5.
void RowCommands::ShowState(const RowsState& state)
{
  m_binding.ShowRows(state.rows);
  // The sums follow the rows; a page without any amount keeps its boxes
  // blank, as after clearing a cell.
  RecalcSubtotal(m_calculation);
  XnsGrid* grid = m_page.Grid;
  const int last = std::min(state.lastRow, m_page.ItemRowCount());
  const int first = std::min(state.row, last);
  grid->SetRow(first);
  grid->SetSelection(TGridRect{state.col, first, state.col, last});
  m_page.RepaintGrid();
}

template <typename Edit>
void RowCommands::Run(Edit edit, int selectedRows)
{
  // Text still in an open editor has to be in the rows before they are copied, or the command
  // would lose it.
  m_page.CommitEdits();
  const RowsState before = CurrentState();
  RowsState after = before;
  const std::optional<int> first = edit(after.rows, before.row, before.lastRow);
  // Nothing was shown yet, so the page and the earlier undo step both stay.
  if (!first)
    return;
  after.row = *first;
  // Both ends count: first row 4 with 2 rows selected gives 4 to 5.
  after.lastRow = *first + selectedRows - 1;
  ShowState(after);
  m_before = before;
  // Read back from the page, since CanUndo compares with what the page gives and not with what was
  // handed to it.
  m_after = m_binding.ShownDocument().rows;
}

void RowCommands::InsertRowClick()
{
  Run([](std::vector<DocumentRow>& rows, int row, int) { return InsertRowAbove(rows, row); }, 1);
}

void RowCommands::DeleteRowsClick()
{
  Run([](std::vector<DocumentRow>& rows, int first, int last) { return DeleteRows(rows, first, last); }, 1);
}

void RowCommands::MoveRowsUpClick()
{
  const TGridRect selection = m_page.Grid->Selection();
  Run([](std::vector<DocumentRow>& rows, int first, int last) { return MoveRows(rows, first, last, -1); },
      selection.Bottom - selection.Top + 1);
}

void RowCommands::MoveRowsDownClick()
{
  const TGridRect selection = m_page.Grid->Selection();
  Run([](std::vector<DocumentRow>& rows, int first, int last) { return MoveRows(rows, first, last, 1); },
      selection.Bottom - selection.Top + 1);
}

bool RowCommands::CanUndo() const
{
  // Compares contents, so a cell changed and then typed back to its old value makes undo possible
  // again.
  return m_before && m_binding.ShownDocument().rows == m_after;
}

void RowCommands::UndoRowCommandClick()
{
  // Committing comes before the check, so text left in an open editor counts as a change and stops
  // the undo.
  m_page.CommitEdits();
  if (!CanUndo())
    return;
  ShowState(*m_before);
  // ShowState reads the state inside m_before, so it is cleared only afterwards.
  m_before.reset();
  m_after.clear();
}

void RowCommands::UpdateActions()
{
  m_undo->setEnabled(CanUndo());
}

} // namespace kestrix
