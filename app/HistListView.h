#pragma once

#include "storage/DocumentHistory.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeView>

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
};

// The entry's caption: year/month/day without leading zeros (2024/5/3).
QString HistListCaption(const HistoryEntry& entry);

// Order of two entries for a sort by `column` (0 date, 1 customer, 2 subject)
// in `direction` (+1 ascending, -1 descending): negative, zero or positive.
// The list orders entries that compare equal by key, as the store lists them.
// Dates compare as dates, not as caption texts; customers and subjects compare
// by UTF-16 code unit with ASCII letters folded to one case.
int HistListViewCompare(const HistListEntry& a, const HistListEntry& b, int column, int direction);

// The entries of the history list, in display order.
class HistListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  // Replaces every entry; dates that do not exist sort as `today`.
  void SetEntries(std::vector<HistoryEntry> entries, const QDate& today);
  void Sort(int column, int direction);
  // Puts one entry, new or changed, in its place in the order of the last
  // sort (an entry of the same key is replaced) and returns its row.
  int UpdateEntry(HistoryEntry entry, const QDate& today, int column, int direction);
  void RemoveEntry(int row);
  const HistListEntry& Entry(int row) const { return m_entries[size_t(row)]; }
  // The history keys of issued documents (FoldedHistoryKey): their rows say
  // so through kIssuedRole, a tool tip and a mark.
  void SetIssuedKeys(QSet<QString> keys);
  bool IsIssuedRow(int row) const;
  static constexpr int kIssuedRole = Qt::UserRole + 1;
  int EntryCount() const { return int(m_entries.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  HistListEntry Listed(HistoryEntry entry, int todaySortDate);
  std::vector<HistListEntry> m_entries;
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

// The history list beside the page: three columns, whole-row selection, a
// popup menu to copy or delete the entry under the pointer. The main window
// fills it, keeps its sort state and handles its signals.
class THistListView : public QTreeView {
  Q_OBJECT
public:
  explicit THistListView(QWidget* parent = nullptr);

  HistListModel* Model() const { return m_model; }
  // Replaces the entries and sorts them; nothing is selected afterwards.
  void Fill(std::vector<HistoryEntry> entries, int sortColumn, int sortDirection);
  void Sort(int sortColumn, int sortDirection);
  // Lists one saved entry in its place without reading the whole store;
  // returns its row.
  int UpdateEntry(HistoryEntry entry, int sortColumn, int sortDirection);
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
