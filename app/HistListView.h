#pragma once

#include "app/HistoryFilter.h"
#include "storage/DocumentHistory.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace kestrix {

// One entry of the history list: what the store holds for it, and a number
// that tells it from every other entry while it is listed.
struct HistListEntry : HistoryEntry {
  int storeIndex = 0;
  // The date the date column sorts by, as yyyymmdd; today for a date that
  // does not exist.
  int sortDate = 0;
  // What the search panel matches it by; built when the list is read for
  // the window, and only when first needed where nobody searches (--list).
  HistorySearchKey search;
  bool searchKeyBuilt = false;
  // Its item names are in search.itemText (they are read after the list is
  // filled, or with the entry when it was saved since).
  bool itemNamesRead = false;
};

// The list's columns, as the model numbers them; the view shows them in the
// order kind, number, date, customer, subject, amount.
enum HistListColumn : int {
  DateColumn = 0,
  CustomerColumn = 1,
  SubjectColumn = 2,
  KindColumn = 3,
  NumberColumn = 4,
  AmountColumn = 5,
};
inline constexpr int kHistListColumnCount = 6;

// The charged amount as the list shows it: the stored money-box text with a
// yen sign in front and without the closing dash (\33,000- shows as ¥33,000).
QString HistListAmountText(const QString& stored);

// The entry's caption: year/month/day without leading zeros (2024/5/3).
QString HistListCaption(const HistoryEntry& entry);

// Order of two entries for a sort by `column` (a HistListColumn) in
// `direction` (+1 ascending, -1 descending): negative, zero or positive.
// The list orders entries that compare equal by key, as the store lists them.
// Dates compare as dates, not as caption texts; customers and subjects compare
// by UTF-16 code unit with ASCII letters folded to one case; numbers the same
// way except that runs of digits compare by their value (INV-9 before
// INV-10); amounts by their exact value, entries without one first; kinds
// with entries without a stored kind first.
int HistListViewCompare(const HistListEntry& a, const HistListEntry& b, int column, int direction);

// The entries of the history list, in display order: every entry read, and of
// them the rows that the filter lets through. A row number always counts
// the shown rows.
class HistListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  // The entries as the list keeps them, with what they are searched by; built
  // by whoever read them (also on a thread of its own). Dates that do not
  // exist sort as `today`.
  static std::vector<HistListEntry> ListedEntries(std::vector<HistoryEntry> entries, const QDate& today);
  // Replaces every entry; the filter stays. What they are searched by is
  // built once a filter or a sort needs it.
  void SetEntries(std::vector<HistoryEntry> entries, const QDate& today);
  void SetListedEntries(std::vector<HistListEntry> entries);
  void Sort(int column, int direction);
  // Puts one entry, new or changed, in its place in the order of the last
  // sort (an entry of the same key is replaced) and returns its row; -1
  // when the filter hides it.
  int UpdateEntry(HistoryEntry entry, const QStringList& itemNames, const QDate& today, int column, int direction);
  void RemoveEntry(int row);
  // Gives the entries their item names (folded, ItemSearchTextOf) by key,
  // except entries saved since the names were read. Shows anew what the
  // filter lets through.
  void SetItemTexts(std::vector<std::pair<QString, QString>> itemTexts);
  // Shows only the entries that match; the selected entry stays selected
  // while it is shown.
  void SetFilter(HistoryFilter filter);
  const HistoryFilter& Filter() const { return m_filter; }

  const HistListEntry& Entry(int row) const { return m_entries[size_t(m_rows[size_t(row)])]; }
  // The history keys of issued documents (FoldedHistoryKey): their rows say
  // so through kIssuedRole, a tool tip and a mark.
  void SetIssuedKeys(QSet<QString> keys);
  bool IsIssuedRow(int row) const;
  static constexpr int kIssuedRole = Qt::UserRole + 1;
  int EntryCount() const { return int(m_rows.size()); }
  // Every entry read, shown or not.
  int AllEntryCount() const { return int(m_entries.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  static HistListEntry Listed(HistoryEntry entry, int storeIndex, int todaySortDate, bool searchable);
  void BuildSearchKeys();
  // Rebuilds the shown rows after the entries or the filter changed, keeping
  // persistent indexes (the selection) on their entries.
  void Refilter();
  void RebuildRows();
  void RemoveEntryAt(size_t place);

  // Every entry, in the order of the last sort.
  std::vector<HistListEntry> m_entries;
  // The places in m_entries of the shown entries, ascending.
  std::vector<int> m_rows;
  HistoryFilter m_filter;
  QSet<QString> m_issued;
  int m_nextStoreIndex = 0;
};

// Draws the rows: sky blue when selected, light grey otherwise, the date in
// blue, customer and subject in black after one space, each 4 pixels in.
class HistListDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The history list beside the page: six columns, whole-row selection, a
// popup menu to copy or delete the entry under the pointer. The main window
// fills it, keeps its sort state and handles its signals.
class THistListView : public QTreeView {
  Q_OBJECT
public:
  explicit THistListView(QWidget* parent = nullptr);

  HistListModel* Model() const { return m_model; }
  // Replaces the entries and sorts them; nothing is selected afterwards.
  void Fill(std::vector<HistoryEntry> entries, int sortColumn, int sortDirection);
  void Fill(std::vector<HistListEntry> entries, int sortColumn, int sortDirection);
  void Sort(int sortColumn, int sortDirection);
  // Lists one saved entry in its place without reading the whole store;
  // returns its row, -1 when the filter hides it.
  int UpdateEntry(HistoryEntry entry, const QStringList& itemNames, int sortColumn, int sortDirection);
  // Shows only the entries the filter lets through.
  void SetFilter(HistoryFilter filter);
  // The selected entry, or null.
  const HistListEntry* SelectedEntry() const;
  int SelectedRow() const;
  // Selects the first entry, in display order, whose key names the same
  // store entry as `key`; clears the selection when none does.
  void SelectKey(const QString& key);
  void RemoveSelectedEntry();
  void SetIssuedKeys(QSet<QString> keys) { m_model->SetIssuedKeys(std::move(keys)); }
  // Empties the list and says in it that the history could not be read, so
  // an empty list is never taken for an empty history; Fill ends it.
  void ShowUnreadable();
  bool IsUnreadable() const { return !m_notice.isEmpty(); }
  // What the list says instead of entries; empty while it lists the history.
  const QString& Notice() const { return m_notice; }

  QMenu* HistPopupMenu() const { return m_popupMenu; }
  QAction* CopyHistMenu() const { return m_copyHistMenu; }
  QAction* DeleteHistMenu() const { return m_deleteHistMenu; }

signals:
  void HistListViewClick();
  void HistListViewColumnClick(int column);
  void CopyHistMenuClick();
  void DeleteHistMenuClick();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  HistListModel* m_model;
  QMenu* m_popupMenu;
  QAction* m_copyHistMenu;
  QAction* m_deleteHistMenu;
  QString m_notice;
};

} // namespace kestrix
