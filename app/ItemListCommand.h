#pragma once

#include "app/OnFirstUse.h"
#include "storage/ItemList.h"

#include <QObject>

class QCompleter;
class QStringListModel;
class QWidget;

namespace kestrix {

class DocumentPage;
class Messages;
class PageCalculation;
class TListEditForm;

// The item list on the page: the item-name cells offer the listed names
// that hold what is typed, and taking one fills the row's unit price and
// reduced-rate mark; 品目リスト manages the list.
class ItemListCommand : public QObject {
  Q_OBJECT
public:
  ItemListCommand(QWidget* window, DocumentPage& page, PageCalculation& calculation, const Messages& messages);

  // 設定 → 品目リスト: the list's dialog; its 選択 puts the item on the
  // current row.
  void ItemListMenuClick();
  // Puts a listed item on a row: its name, its unit price (when it has one)
  // and its mark, with the row's amount and the sums computed again.
  void PickItem(const ListedItem& item, int row);

  QCompleter* NameCompleter() const { return m_completer; }
  TListEditForm* ListForm() const { return m_form; }
  // Reads the list again; a store that cannot be read offers no names.
  void ReloadList();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowNames();

  QWidget* m_window;
  DocumentPage& m_page;
  PageCalculation& m_calculation;
  const Messages& m_messages;
  ItemList m_list;
  QStringListModel* m_names;
  QCompleter* m_completer;
  // The grid the filter watches, kept apart from the page: events still
  // arrive while the page is being torn down.
  QObject* m_watchedGrid = nullptr;
  OnFirstUse<TListEditForm> m_form;
};

} // namespace kestrix
