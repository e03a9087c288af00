#include "app/PageEditing.h"

#include "app/CalendarForm.h"
#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "app/ItemNameModifyForm.h"
#include "app/LabelModifyForm.h"
#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/PageImages.h"
#include "app/PageSetup.h"
#include "app/PageShapeWidget.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "controls/InplaceEditEX.h"
#include "controls/XnsGrid.h"
#include "core/CalculationChain.h"
#include "core/Characters.h"
#include "core/Colors.h"
#include "core/Document.h"
#include "core/ItemTable.h"
#include "core/NumberText.h"
#include "core/PageLayout.h"
#include "core/WidthFolding.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace kestrix {

namespace {

constexpr int kLastColumn = kGridColumnCount - 1;
// The current cell while the grid has the focus: light cyan, so the user sees
// where typing goes; white otherwise.
constexpr uint32_t kGridFocusedCellColor = 0x00FFFF80;
constexpr uint32_t kGridIdleCellColor = colors::White;
constexpr int kWheelStep = 8;
constexpr int kWheelNotch = 120;
// Marks or unmarks the current row for the reduced rate; the F-keys before
// it are the window's commands.
constexpr int kReducedRateKey = Qt::Key_F6;

bool IsEnterKey(int key)
{
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PageEditing::PageEditing(QWidget* window, DocumentPage& page, QScrollArea* scrollBox, PageCalculation& calculation,
                         PageSetup& pageSetup, PageImages& images, const Messages& messages)
    : QObject(window), m_window(window), m_page(page), m_scrollBox(scrollBox), m_calculation(calculation),
      m_pageSetup(pageSetup), m_images(images), m_messages(messages), m_calendarForm([window] { return new TCalendarForm(window); }),
      m_labelModifyForm([window] { return new TLabelModifyForm(window); }),
      m_itemNameModifyForm([window] { return new TItemNameModifyForm(window); }),
      m_gridPopupMenu(new QMenu(window))
{
  m_gridPopupMenu->setObjectName(QStringLiteral("GridPopupMenu"));
  m_reducedRateMenu = m_gridPopupMenu->addAction(QStringLiteral("軽減税率の対象(※)"));
  m_reducedRateMenu->setObjectName(QStringLiteral("ReducedRateMenu"));
  m_reducedRateMenu->setCheckable(true);
  // Shown in the menu; the grid itself handles the key.
  m_reducedRateMenu->setShortcut(QKeySequence(kReducedRateKey));
  m_reducedRateMenu->setShortcutContext(Qt::WidgetShortcut);
  connect(m_reducedRateMenu, &QAction::triggered, this, [this] { ReducedRateMenuClick(); });
  BindPageEvents();
  m_page.installEventFilter(this);
  m_scrollBox->viewport()->installEventFilter(this);
}

void PageEditing::StopWatchingPage()
{
  m_page.removeEventFilter(this);
  m_scrollBox->viewport()->removeEventFilter(this);
}

void PageEditing::BindPageEvents()
{
  DocumentPage* page = &m_page;
  XnsGrid* grid = page->Grid;

  grid->OnAfterEdit = [this](QObject* sender, int col, int row, QString& text) { GridAfterEdit(sender, col, row, text); };
  grid->OnDispCellStr = [this](QObject* sender, int col, int row, QString& text) {
    GridDispCellStr(sender, col, row, text);
  };
  grid->OnStartEdit = [this](QObject* sender, int col, int row, QString&, TImeMode&) {
    GridStartEdit(sender, col, row);
  };
  grid->OnEnter = [this](QObject* sender) { GridEnter(sender); };
  grid->OnExit = [this](QObject* sender) { GridExit(sender); };
  grid->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { GridKeyDown(sender, key, shift); };
  grid->OnMouseDown = [this](QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    GridMouseDown(sender, button, shift, x, y);
  };

  auto keyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { EditKeyDown(sender, key, shift); };
  auto enter = [this](QObject* sender) { EditEnter(sender); };
  auto exit = [this](QObject* sender) { EditExit(sender); };
  auto dblClick = [this](QObject* sender) { YearEditDblClick(sender); };

  for (TBaseEdit* edit : {page->YearEdit, page->MonthEdit, page->DayEdit, page->NoEdit, page->NameEdit,
                          page->ItemEdit, page->MoneyEdit})
    edit->OnKeyDown = keyDown;
  for (TBaseEdit* edit : {page->YearEdit, page->MonthEdit, page->DayEdit})
    edit->OnDblClick = dblClick;
  for (TBaseEdit* edit : {page->MonthEdit, page->DayEdit, page->NoEdit, page->MoneyEdit}) {
    edit->OnEnter = enter;
    edit->OnExit = exit;
  }
  page->MoneyEdit->OnKeyPress = [this](QObject* sender, QChar& key) { MoneyEditKeyPress(sender, key); };

  for (TBorderEdit* box : {page->SubtotalEdit, page->TaxEdit, page->TotalEdit}) {
    // The box raises its key and change events with its inner edit as the
    // sender; the handlers want the box itself.
    box->OnKeyDown = [this, box](QObject*, int& key, Qt::KeyboardModifiers shift) { EditKeyDown(box, key, shift); };
    box->OnEnter = enter;
    box->OnExit = exit;
  }
  page->SubtotalEdit->OnChange = [this](QObject*) { SubtotalEditChange(m_page.SubtotalEdit); };
  page->TaxEdit->OnChange = [this](QObject*) { TaxEditChange(m_page.TaxEdit); };
  page->TotalEdit->OnChange = [this](QObject*) { TotalEditChange(m_page.TotalEdit); };

  for (CaptionLabel* label : page->Labels)
    if (label->IsClickable())
      label->OnClick = [this](CaptionLabel* sender) { Modify2LabelClick(sender); };
}

// ------------------------------------------------------------ the item grid

void PageEditing::GridAfterEdit(QObject*, int ACol, int ARow, QString& DispStr)
{
  if (!IsNumericColumn(ACol))
    return;
  // Full-width digits, commas and points from the input method count like
  // typed ones; whatever else was typed is brought to the stored form.
  const ExactAmount value = ReadExactAmount(ToHalfWidth(DispStr));
  m_page.Grid->SetCellStr(ACol, ARow, StoredText(value));
  if (ACol == kAmountColumn)
    RecalcSubtotal(m_calculation);  // a typed amount stands until its row's factors change
  else
    RecalcRowAmount(m_calculation, ARow);
  // DispStr stays as committed: the cell already holds its stored form.
}

void PageEditing::GridDispCellStr(QObject*, int ACol, int ARow, QString& DispStr)
{
  if (ARow < 1)
    return;
  // Drawn under the rule in force now, so a changed rule shows at the next
  // repaint; paper shows a document's cells by the same rule. A figure is
  // read from the cell's stored text.
  const QString stored = IsNumericColumn(ACol) ? m_page.Grid->GetCellStr(ACol, ARow) : DispStr;
  DispStr = ShownCellText(stored, ACol, m_page.ShowsReducedRateMark(ARow), m_calculation.Rules());
}

void PageEditing::GridStartEdit(QObject*, int ACol, int)
{
  TInplaceEditEX* editor = m_page.Grid->InplaceEditor();
  if (!editor)
    return;
  const Qt::Alignment vertical = editor->Alignment() & Qt::AlignVertical_Mask;
  editor->SetAlignment((IsNumericColumn(ACol) ? Qt::AlignRight : Qt::AlignLeft) | vertical);
}

void PageEditing::GridEnter(QObject*)
{
  m_page.Grid->SetActiveCellColor(kGridFocusedCellColor);
}

void PageEditing::GridExit(QObject*)
{
  m_page.Grid->SetActiveCellColor(kGridIdleCellColor);
}

void PageEditing::GridKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
  XnsGrid* grid = m_page.Grid;
  // Keys typed into an open edit are the editor's: it commits and moves itself.
  if (grid->EditorMode())
    return;
  const int col = grid->Col();
  const int row = grid->Row();
  switch (Key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Right:
    if (col < kLastColumn) {
      grid->SetCol(col + 1);
    } else if (row < m_page.ItemRowCount()) {
      grid->SetCol(0);
      grid->SetRow(row + 1);
    } else if (row < kMaxItemRowCount && !IsEmptyRow(row)) {
      // Typing on past the last row makes the table one row longer.
      m_page.SetItemRowCount(row + 1);
      grid->SetCol(0);
      grid->SetRow(row + 1);
    }
    Key = 0;
    break;
  case Qt::Key_Left:
    if (col > 0) {
      grid->SetCol(col - 1);
    } else if (row > 1) {
      grid->SetCol(kLastColumn);
      grid->SetRow(row - 1);
    }
    Key = 0;
    break;
  case Qt::Key_Up:
    if (row == 1) {
      m_page.MoneyEdit->setFocus(Qt::BacktabFocusReason);
      Key = 0;
    }
    break;
  case Qt::Key_Down:
    if (row == m_page.ItemRowCount()) {
      m_page.SubtotalEdit->setFocus(Qt::TabFocusReason);
      Key = 0;
    }
    break;
  case Qt::Key_Backspace:
  case Qt::Key_Delete: {
    QString empty;
    GridAfterEdit(Sender, col, row, empty);
    break;
  }
  case kReducedRateKey:
    ReducedRateMenuClick();
    Key = 0;
    break;
  default:
    if ((Shift & Qt::ShiftModifier) && (Shift & Qt::ControlModifier))
      grid->SetEditorMode(true);
    break;
  }
}

bool PageEditing::IsEmptyRow(int row) const
{
  for (int column = 0; column < kGridColumnCount; ++column)
    if (!m_page.CellText(column, row).isEmpty())
      return false;
  return !m_page.IsReducedRateRow(row);
}

void PageEditing::GridMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
  XnsGrid* grid = m_page.Grid;
  const TGridCoord cell = grid->MouseCoord(X, Y);
  if (cell.X < 0 || cell.X >= kGridColumnCount)
    return;
  if (cell.Y >= 1 && cell.Y <= m_page.ItemRowCount() && Button == Qt::RightButton && !grid->EditorMode()) {
    // The popup works on the row under the mouse, which becomes the current
    // one, or on the rows selected when the mouse is on one of them.
    const TGridRect selection = grid->Selection();
    if (selection.Top == selection.Bottom || cell.Y < selection.Top || cell.Y > selection.Bottom) {
      grid->SetCol(cell.X);
      grid->SetRow(cell.Y);
    }
    m_reducedRateMenu->setChecked(m_page.IsReducedRateRow(cell.Y));
    m_gridPopupMenu->popup(grid->mapToGlobal(QPoint(X, Y)));
    // Its first entry, the mark, is ready for Enter.
    m_gridPopupMenu->setActiveAction(m_reducedRateMenu);
    return;
  }
  if (cell.Y != 0)
    return;
  QString text = grid->GetCellStr(cell.X, 0);
  if (!m_itemNameModifyForm->Execute(text))
    return;
  const QString heading = text.trimmed();
  m_page.SetHeadingText(cell.X, heading.isEmpty() ? DefaultColumnHeading(cell.X) : heading);
  m_messages.Report(Attempt([this] { m_pageSetup.SavePageSetup(); }));
  m_page.RepaintGrid();
}

void PageEditing::ReducedRateMenuClick()
{
  const int row = m_page.Grid->Row();
  if (row < 1 || row > m_page.ItemRowCount())
    return;
  m_page.SetReducedRateRow(row, !m_page.IsReducedRateRow(row));
  // The subtotal does not change with a mark; the tax starts from it, so a
  // subtotal typed by hand stays.
  RecalcTax(m_calculation);
}

// ------------------------------------------------------ fields and boxes

QWidget* PageEditing::TabNeighbour(QWidget* sender, bool next) const
{
  for (QWidget* w = next ? sender->nextInFocusChain() : sender->previousInFocusChain(); w && w != sender;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    // A box's inner edit and the grid's editor belong to their control.
    if (sender->isAncestorOf(w) || w->window() != m_window)
      continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
      return w;
  }
  return nullptr;
}

void PageEditing::EditKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers)
{
  auto* sender = qobject_cast<QWidget*>(Sender);
  if (!sender)
    return;
  if (IsEnterKey(Key)) {
    if (QWidget* next = TabNeighbour(sender, true))
      next->setFocus(Qt::TabFocusReason);
    Key = 0;
  } else if (Key == Qt::Key_Up) {
    QWidget* previous = TabNeighbour(sender, false);
    // Up never jumps down the page (from the date to the totals, say).
    if (!previous || previous->mapToGlobal(QPoint(0, 0)).y() > sender->mapToGlobal(QPoint(0, 0)).y())
      return;
    previous->setFocus(Qt::BacktabFocusReason);
    Key = 0;
  }
}

void PageEditing::MoneyEditKeyPress(QObject*, QChar& Key)
{
  if (Key == QLatin1Char('\r')) {
    Key = QChar(0);
    return;
  }
  const bool passes = IsControlChar(Key) || IsAsciiDigit(Key) || Key == QLatin1Char(',') || Key == QLatin1Char('-') ||
                      Key == QLatin1Char('.');
  if (!passes)
    Key = QChar(0);
}

void PageEditing::EditEnter(QObject* Sender)
{
  if (Sender == m_page.MoneyEdit) {
    // From the money-box form (backslash, number, dash) to a plain number.
    TBaseEdit* edit = m_page.MoneyEdit;
    QString t = edit->text().trimmed();
    if (!t.isEmpty() && !IsAsciiDigit(t.front()))
      t.remove(0, 1);
    if (!t.isEmpty() && !IsAsciiDigit(t.back()))
      t.chop(1);
    if (t.isEmpty()) {
      edit->setText(QString());
      return;
    }
    edit->setText(FormatAmount(ReadExactAmount(t), 2, Omit, true));
    edit->selectAll();
  } else if (auto* edit = qobject_cast<TBaseEdit*>(Sender)) {
    edit->setEnterColor(colors::EditEnter);
  }
}

void PageEditing::EditExit(QObject* Sender)
{
  // A box's inner edit is already hidden here, so writing its text starts no
  // recalculation: the tax and total keep what was computed while typing.
  if (Sender == m_page.MoneyEdit) {
    TBaseEdit* edit = m_page.MoneyEdit;
    // Always two truncated decimals at most, whatever the total's rule says.
    edit->setText(MoneyBoxText(DisplayText(ReadExactAmount(edit->text().trimmed()), RoundingRule{2, Omit})));
  } else if (Sender == m_page.SubtotalEdit) {
    m_page.SubtotalEdit->setText(DisplayText(ReadExactAmount(m_page.SubtotalEdit->Text()), m_calculation.Rules().AmountRule));
  } else if (Sender == m_page.TaxEdit) {
    m_page.TaxEdit->setText(DisplayText(ReadExactAmount(m_page.TaxEdit->Text()), m_calculation.Rules().TaxRule));
  } else if (Sender == m_page.TotalEdit) {
    m_page.TotalEdit->setText(DisplayText(ReadExactAmount(m_page.TotalEdit->Text()), m_calculation.Rules().TotalRule));
  } else if (auto* edit = qobject_cast<TBaseEdit*>(Sender)) {
    edit->setExitColor(colors::EditExit);
  }
}

void PageEditing::SubtotalEditChange(QObject*)
{
  if (!m_calculation.WritingAmounts())
    RecalcTax(m_calculation);
}

void PageEditing::TaxEditChange(QObject*)
{
  if (!m_calculation.WritingAmounts())
    RecalcTotal(m_calculation);
}

void PageEditing::TotalEditChange(QObject*)
{
  if (!m_calculation.WritingAmounts())
    MirrorTotal(m_calculation);
}

// ---------------------------------------------- captions, date, background

void PageEditing::Modify2LabelClick(QObject* Sender)
{
  auto* label = qobject_cast<CaptionLabel*>(Sender);
  if (!label)
    return;
  // While the logo is being moved, a click anywhere only ends the move.
  if (m_images.MoveHandleVisible()) {
    m_images.EndImageMove();
    return;
  }
  QString caption = label->Caption();
  if (!m_labelModifyForm->Execute(caption))
    return;
  // Kept exactly as typed: blanks, and an empty caption, are the user's choice.
  label->SetCaption(caption);
  m_messages.Report(Attempt([this] { m_pageSetup.SavePageSetup(); }));
}

void PageEditing::YearEditDblClick(QObject*)
{
  ShowCalendar();
}

void PageEditing::ShowCalendar()
{
  m_images.EndImageMove();
  m_calendarForm->Execute(m_page.YearEdit, m_page.MonthEdit, m_page.DayEdit);
}

void PageEditing::MainPanelClick(QObject*)
{
  // No field keeps the focus (and its colour) after a click on the bare page.
  m_scrollBox->setFocus(Qt::MouseFocusReason);
  m_images.EndImageMove();
}

void PageEditing::ScrollBoxClick(QObject*)
{
  m_scrollBox->setFocus(Qt::MouseFocusReason);
}

void PageEditing::ScrollBoxMouseWheelDown(QObject*)
{
  QScrollBar* bar = m_scrollBox->verticalScrollBar();
  bar->setValue(bar->value() + kWheelStep);
}

void PageEditing::ScrollBoxMouseWheelUp(QObject*)
{
  QScrollBar* bar = m_scrollBox->verticalScrollBar();
  bar->setValue(bar->value() - kWheelStep);
}

bool PageEditing::eventFilter(QObject* watched, QEvent* event)
{
  QWidget* viewport = m_scrollBox->viewport();
  switch (event->type()) {
  case QEvent::MouseButtonRelease: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
      return false;
    const QPoint pos = mouse->position().toPoint();
    if (watched == &m_page && m_page.rect().contains(pos)) {
      // Only the bare page: fields, boxes, the grid, images and the captions
      // the user may re-word handle their own clicks (a press on them that
      // they leave unhandled still arrives here).
      QWidget* hit = m_page.childAt(pos);
      auto* label = qobject_cast<CaptionLabel*>(hit);
      if (!hit || qobject_cast<PageShapeWidget*>(hit) || (label && !label->IsClickable()))
        MainPanelClick(&m_page);
    } else if (watched == viewport && viewport->rect().contains(pos) &&
               !m_page.geometry().contains(pos)) {
      ScrollBoxClick(m_scrollBox);
    }
    return false;
  }
  case QEvent::Wheel: {
    // Every wheel turn over the page that no control took scrolls the page
    // by a fixed small step, one per notch.
    if (watched != viewport)
      return false;
    m_wheelRemainder += static_cast<QWheelEvent*>(event)->angleDelta().y();
    while (std::abs(m_wheelRemainder) >= kWheelNotch) {
      if (m_wheelRemainder < 0) {
        m_wheelRemainder += kWheelNotch;
        ScrollBoxMouseWheelDown(m_scrollBox);
      } else {
        m_wheelRemainder -= kWheelNotch;
        ScrollBoxMouseWheelUp(m_scrollBox);
      }
    }
    return true;
  }
  default:
    return false;
  }
}

} // namespace kestrix
