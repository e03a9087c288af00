/*
 * Offers the listed item names in the grid's name column and copies a chosen item onto a row. A
 * choice reaches PickItem by two ways: from the completer, as a name looked up in m_list, or from
 * the list dialog, as an index into its entries. The completer works on m_names, a copy of the
 * names, so ShowNames has to follow a change of m_list. The list is read again whenever the grid
 * takes the focus.
 */
#include "app/ItemListCommand.h"

#include "app/DocumentPage.h"
#include "app/ListEditForm.h"
#include "app/KeptListEditing.h"
#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/Result.h"
#include "controls/XnsGrid.h"
#include "core/CalculationChain.h"
#include "core/ItemTable.h"

#include <QCompleter>
#include <QEvent>
#include <QStringListModel>

namespace kestrix {

ItemListCommand::ItemListCommand(QWidget* window, DocumentPage& page, PageCalculation& calculation,
                                 const Messages& messages)
    : QObject(window), m_window(window), m_page(page), m_calculation(calculation), m_messages(messages),
      m_names(new QStringListModel(this)), m_completer(new QCompleter(m_names, this)),
      m_form([this] {
        return new TListEditForm(m_window, QStringLiteral("ItemListForm"), QStringLiteral("品目リスト"),
                                 {QStringLiteral("品目"), ListedItem::CsvHeadings(), CheckListedItemFields},
                                 m_messages);
      })
{
  m_completer->setObjectName(QStringLiteral("ItemCompleter"));
  m_completer->setCaseSensitivity(Qt::CaseInsensitive);
  m_completer->setFilterMode(Qt::MatchContains);
  m_page.Grid->SetColumnCompleter(kItemNameColumn, m_completer);
  // The list is read when the grid is about to be used, not at start-up.
  m_watchedGrid = m_page.Grid;
  m_watchedGrid->installEventFilter(this);
  // The editor takes the name as its text; the row gets the rest.
  connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
    if (const ListedItem* item = m_list.Find(name))
      PickItem(*item, m_page.Grid->Row());
  });
}

bool ItemListCommand::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_watchedGrid && event->type() == QEvent::FocusIn)
    ReloadList();
  // The focus event is only watched here; passing it on lets the grid handle it as usual.
  return QObject::eventFilter(watched, event);
}

void ItemListCommand::ReloadList()
{
  const Result<ItemList> read = Attempt([] { return ItemList::Read(); });
  m_list = read ? *read : ItemList();
  ShowNames();
}

void ItemListCommand::ShowNames()
{
  const QStringList names = m_list.Names();
  // Setting the names resets the model under the completer, so an unchanged list is left alone
  // when the grid regains the focus.
  if (m_names->stringList() != names)
    m_names->setStringList(names);
}

void ItemListCommand::PickItem(const ListedItem& item, int row)
{
  // Item rows count from 1; row 0 and rows beyond the last item row are ignored.
  if (row < 1 || row > kItemRowCount)
    return;
  XnsGrid& grid = *m_page.Grid;
  // An edit open on the row's name takes the name itself; a pick from the
  // dialog puts it in the cell.
  if (!(grid.EditorMode() && grid.Col() == kItemNameColumn && grid.Row() == row))
    grid.SetCellStr(kItemNameColumn, row, item.name);
  // An item without a price leaves the row's price as it is, whereas the reduced-rate mark below
  // is set or cleared every time. Both are in place before the amount is computed.
  if (!item.unitPrice.isEmpty())
    grid.SetCellStr(kUnitPriceColumn, row, item.unitPrice);
  m_page.SetReducedRateRow(row, item.reducedRate);
  RecalcRowAmount(m_calculation, row);
  m_page.RepaintGrid();
}

void ItemListCommand::ItemListMenuClick()
{
  const std::optional<int> picked = EditKeptList(*m_form.get(), m_messages, m_list);
  if (!picked)
    return;
  // The names are refreshed even when no item was picked, which a negative index tells. With a
  // pick, a current row below 1 becomes row 1.
  ShowNames();
  if (*picked >= 0)
    PickItem(m_list.Entries()[size_t(*picked)], std::max(1, m_page.Grid->Row()));
}

} // namespace kestrix
