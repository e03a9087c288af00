#pragma once

#include "app/OnFirstUse.h"
#include "controls/XnsGridTypes.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QScrollArea;
class QWidget;

namespace kestrix {

class DocumentPage;
class Messages;
class PageCalculation;
class PageImages;
class PageSetup;
class TCalendarForm;
class TItemNameModifyForm;
class TLabelModifyForm;

// What the page's controls do while the user types, moves around and
// re-words captions and headings: the item grid's handlers, Enter and Up
// through the page, the amount boxes starting the calculation chain, the
// caption and heading editors, the date picker, clicks and the wheel on the
// page. Sender is the control the event belongs to; for the amount boxes that
// is the box, not its inner edit.
class PageEditing : public QObject {
  Q_OBJECT
public:
  PageEditing(QWidget* window, DocumentPage& page, QScrollArea* scrollBox, PageCalculation& calculation,
              PageSetup& pageSetup, PageImages& images, const Messages& messages);

  void GridAfterEdit(QObject* Sender, int ACol, int ARow, QString& DispStr);
  void GridDispCellStr(QObject* Sender, int ACol, int ARow, QString& DispStr);
  void GridStartEdit(QObject* Sender, int ACol, int ARow);
  void GridEnter(QObject* Sender);
  void GridExit(QObject* Sender);
  void GridKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  void GridMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void EditKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  void MoneyEditKeyPress(QObject* Sender, QChar& Key);
  void EditEnter(QObject* Sender);
  void EditExit(QObject* Sender);
  void SubtotalEditChange(QObject* Sender);
  void TaxEditChange(QObject* Sender);
  void TotalEditChange(QObject* Sender);
  void Modify2LabelClick(QObject* Sender);
  void YearEditDblClick(QObject* Sender);
  void MainPanelClick(QObject* Sender);
  void ScrollBoxClick(QObject* Sender);
  void ScrollBoxMouseWheelDown(QObject* Sender);
  void ScrollBoxMouseWheelUp(QObject* Sender);

  // The date picker (F5, the date button, a double-click on the date).
  void ShowCalendar();

  // The grid's popup menu entry (and F6 in the grid): marks the current row
  // as taxed at the reduced rate, or takes the mark off, and recomputes the
  // tax and total.
  void ReducedRateMenuClick();
  QMenu* GridPopupMenu() const { return m_gridPopupMenu; }
  QAction* ReducedRateMenu() const { return m_reducedRateMenu; }

  // Stops watching the page and the grey area; the window calls it before it
  // takes them down, since the scroll area is no longer one while its
  // children are destroyed and still send events.
  void StopWatchingPage();

protected:
  // Clicks and wheel turns on the page and the grey area around it.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BindPageEvents();
  // No cell of the item row holds text and it is not marked.
  bool IsEmptyRow(int row) const;
  // The next (or previous) tab stop of the window after sender, wrapping.
  QWidget* TabNeighbour(QWidget* sender, bool next) const;

  QWidget* m_window;
  DocumentPage& m_page;
  QScrollArea* m_scrollBox;
  PageCalculation& m_calculation;
  PageSetup& m_pageSetup;
  PageImages& m_images;
  const Messages& m_messages;
  // The dialogs live as long as the window and keep their contents between uses.
  OnFirstUse<TCalendarForm> m_calendarForm;
  OnFirstUse<TLabelModifyForm> m_labelModifyForm;
  OnFirstUse<TItemNameModifyForm> m_itemNameModifyForm;
  QMenu* m_gridPopupMenu;
  QAction* m_reducedRateMenu;
  int m_wheelRemainder = 0;
};

} // namespace kestrix
