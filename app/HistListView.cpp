#include "app/HistListView.h"
#include "controls/JapaneseFonts.h"

#include "controls/BgrColor.h"
#include "core/Colors.h"
#include "core/FontFaces.h"
#include "storage/ArchiveIndex.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kestrix {

namespace {

constexpr uint32_t kSelectedRowColor = 0x00F0CAA6; // sky blue
constexpr uint32_t kRowColor = 0x00E8E8E8;         // light grey
constexpr uint32_t kDateColor = 0x00FF0000;        // blue
constexpr int kTextIndent = 4;
constexpr int kColumnCount = 3;
constexpr std::array<int, kColumnCount> kColumnWidths{100, 120, 250};

int SortDate(int year, int month, int day)
{
  return year * 10000 + month * 100 + day;
}

char16_t FoldAsciiUpper(char16_t c)
{
  return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

int CompareTexts(const QString& a, const QString& b)
{
  const qsizetype length = std::min(a.size(), b.size());
  const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
  const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
  for (qsizetype i = 0; i < length; ++i) {
    const char16_t ca = FoldAsciiUpper(pa[i]);
    const char16_t cb = FoldAsciiUpper(pb[i]);
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The store's order of names: ASCII letters folded, nothing else.
int CompareKeys(const QString& a, const QString& b)
{
  const qsizetype length = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < length; ++i) {
    char16_t ca = a[i].unicode();
    char16_t cb = b[i].unicode();
    ca = (ca >= u'A' && ca <= u'Z') ? char16_t(ca + 32) : ca;
    cb = (cb >= u'A' && cb <= u'Z') ? char16_t(cb + 32) : cb;
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool ListedBefore(const HistListEntry& a, const HistListEntry& b, int column, int direction)
{
  const int order = HistListViewCompare(a, b, column, direction);
  return order != 0 ? order < 0 : CompareKeys(a.key, b.key) < 0;
}

} // namespace

QString HistListCaption(const HistoryEntry& entry)
{
  return QString::asprintf("%i/%i/%i", entry.year, entry.month, entry.day);
}

int HistListViewCompare(const HistListEntry& a, const HistListEntry& b, int column, int direction)
{
  int order = 0;
  switch (column) {
  case 1: order = CompareTexts(a.customer, b.customer); break;
  case 2: order = CompareTexts(a.subject, b.subject); break;
  default: order = a.sortDate < b.sortDate ? -1 : (a.sortDate > b.sortDate ? 1 : 0); break;
  }
  return direction * order;
}

void HistListModel::SetEntries(std::vector<HistoryEntry> entries, const QDate& today)
{
  beginResetModel();
  m_entries.clear();
  m_entries.reserve(entries.size());
  m_nextStoreIndex = 0;
  const int todaySortDate = SortDate(today.year(), today.month(), today.day());
  for (HistoryEntry& entry : entries)
    m_entries.push_back(Listed(std::move(entry), todaySortDate));
  endResetModel();
}

HistListEntry HistListModel::Listed(HistoryEntry entry, int todaySortDate)
{
  HistListEntry listed;
  static_cast<HistoryEntry&>(listed) = std::move(entry);
  listed.storeIndex = m_nextStoreIndex++;
  // A caption that is no calendar date (2024/2/30, a year of 0 or past 9999)
  // sorts as today.
  const bool valid = listed.year >= 1 && listed.year <= 9999 && QDate::isValid(listed.year, listed.month, listed.day);
  listed.sortDate = valid ? SortDate(listed.year, listed.month, listed.day) : todaySortDate;
  return listed;
}

int HistListModel::UpdateEntry(HistoryEntry entry, const QDate& today, int column, int direction)
{
  const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const HistListEntry& listed) { return SameHistoryKey(listed.key, entry.key); });
  if (same != m_entries.end()) {
    entry.key = same->key; // the store keeps the spelling first written
    RemoveEntry(int(same - m_entries.begin()));
  }
  HistListEntry listed = Listed(std::move(entry), SortDate(today.year(), today.month(), today.day()));
  const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), listed,
                                      [column, direction](const HistListEntry& a, const HistListEntry& b) {
                                        return ListedBefore(a, b, column, direction);
                                      });
  const int row = int(place - m_entries.begin());
  beginInsertRows({}, row, row);
  m_entries.insert(place, std::move(listed));
  endInsertRows();
  return row;
}

void HistListModel::Sort(int column, int direction)
{
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> storeIndexes;
  storeIndexes.reserve(size_t(before.size()));
  for (const QModelIndex& index : before)
    storeIndexes.push_back(m_entries[size_t(index.row())].storeIndex);

  // Entries that compare equal are in the store's order, whatever the order before.
  std::sort(m_entries.begin(), m_entries.end(), [column, direction](const HistListEntry& a, const HistListEntry& b) {
    return ListedBefore(a, b, column, direction);
  });

  if (!before.isEmpty()) {
    std::vector<int> rowOfStoreIndex(static_cast<size_t>(m_nextStoreIndex));
    for (size_t row = 0; row < m_entries.size(); ++row)
      rowOfStoreIndex[size_t(m_entries[row].storeIndex)] = int(row);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
      after.append(index(rowOfStoreIndex[size_t(storeIndexes[size_t(i)])], before[i].column()));
    changePersistentIndexList(before, after);
  }
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void HistListModel::RemoveEntry(int row)
{
  if (row < 0 || row >= EntryCount())
    return;
  beginRemoveRows({}, row, row);
  m_entries.erase(m_entries.begin() + row);
  endRemoveRows();
}

int HistListModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : EntryCount();
}

int HistListModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : kColumnCount;
}

void HistListModel::SetIssuedKeys(QSet<QString> keys)
{
  m_issued = std::move(keys);
  if (!m_entries.empty())
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool HistListModel::IsIssuedRow(int row) const
{
  return !m_issued.isEmpty() && m_issued.contains(FoldedHistoryKey(Entry(row).key));
}

QVariant HistListModel::data(const QModelIndex& index, int role) const
{
  if (index.isValid() && role == kIssuedRole)
    return IsIssuedRow(index.row());
  if (index.isValid() && role == Qt::ToolTipRole && IsIssuedRow(index.row()))
    return QStringLiteral("送付済み（保管書類あり）");
  if (role != Qt::DisplayRole || !index.isValid())
    return {};
  const HistListEntry& entry = Entry(index.row());
  switch (index.column()) {
  case 0: return HistListCaption(entry);
  case 1: return entry.customer;
  case 2: return entry.subject;
  default: return {};
  }
}

QVariant HistListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  static const std::array<QString, kColumnCount> headings{QStringLiteral("日付"), QStringLiteral("客先名"),
                                                          QStringLiteral("件名")};
  return section >= 0 && section < kColumnCount ? QVariant(headings[size_t(section)]) : QVariant();
}

void HistListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  painter->save();
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->fillRect(option.rect, BgrColor(selected ? kSelectedRowColor : kRowColor));
  QString text = index.data().toString();
  if (index.column() > 0)
    text.prepend(QLatin1Char(' '));
  painter->setClipRect(option.rect);
  painter->setFont(option.font);
  painter->setPen(BgrColor(index.column() == 0 ? kDateColor : colors::Black));
  painter->drawText(option.rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    text);
  // A sent document carries a mark at the end of its date.
  if (index.column() == 0 && index.data(HistListModel::kIssuedRole).toBool()) {
    painter->setPen(BgrColor(kDateColor));
    painter->drawText(option.rect.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                      QStringLiteral("済"));
  }
  painter->restore();
}

THistListView::THistListView(QWidget* parent)
  : QTreeView(parent)
  , m_model(new HistListModel(this))
  , m_popupMenu(new QMenu(this))
{
  setObjectName(QStringLiteral("HistListView"));
  setModel(m_model);
  setItemDelegate(new HistListDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true); // keeps a list of many thousand entries instant
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAllColumnsShowFocus(true);
  setFocusPolicy(Qt::ClickFocus); // not a tab stop
  QFont listFont = JapaneseFont(QString::fromUtf8(faces::PGothic));
  listFont.setPixelSize(13);
  setFont(listFont);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(true);
  for (int column = 0; column < kColumnCount; ++column)
    setColumnWidth(column, kColumnWidths[size_t(column)]);

  m_popupMenu->setObjectName(QStringLiteral("HistPopupMenu"));
  m_copyHistMenu = m_popupMenu->addAction(QStringLiteral("コピー(&C)"));
  m_copyHistMenu->setObjectName(QStringLiteral("CopyHistMenu"));
  m_popupMenu->addSeparator();
  m_deleteHistMenu = m_popupMenu->addAction(QStringLiteral("削除(&D)"));
  m_deleteHistMenu->setObjectName(QStringLiteral("DeleteHistMenu"));

  connect(m_copyHistMenu, &QAction::triggered, this, &THistListView::CopyHistMenuClick);
  connect(m_deleteHistMenu, &QAction::triggered, this, &THistListView::DeleteHistMenuClick);
  connect(header(), &QHeaderView::sectionClicked, this, &THistListView::HistListViewColumnClick);
  connect(this, &QAbstractItemView::clicked, this, &THistListView::HistListViewClick);
  // The list works by keyboard too: the arrows choose, Enter opens.
  connect(this, &QAbstractItemView::doubleClicked, this, &THistListView::HistListViewClick);
}

void THistListView::Fill(std::vector<HistoryEntry> entries, int sortColumn, int sortDirection)
{
  m_notice.clear();
  viewport()->update();
  m_model->SetEntries(std::move(entries), QDate::currentDate());
  m_model->Sort(sortColumn, sortDirection);
}

void THistListView::Sort(int sortColumn, int sortDirection)
{
  m_model->Sort(sortColumn, sortDirection);
  if (const QModelIndex current = currentIndex(); current.isValid() && selectionModel()->isSelected(current))
    scrollTo(current);
}

int THistListView::UpdateEntry(HistoryEntry entry, int sortColumn, int sortDirection)
{
  return m_model->UpdateEntry(std::move(entry), QDate::currentDate(), sortColumn, sortDirection);
}

int THistListView::SelectedRow() const
{
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

const HistListEntry* THistListView::SelectedEntry() const
{
  const int row = SelectedRow();
  return row < 0 ? nullptr : &m_model->Entry(row);
}

void THistListView::SelectKey(const QString& key)
{
  for (int row = 0; row < m_model->EntryCount(); ++row) {
    if (SameHistoryKey(m_model->Entry(row).key, key)) {
      const QModelIndex index = m_model->index(row, 0);
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      scrollTo(index);
      return;
    }
  }
  selectionModel()->clear();
}

void THistListView::RemoveSelectedEntry()
{
  m_model->RemoveEntry(SelectedRow());
}

void THistListView::ShowUnreadable()
{
  m_model->SetEntries({}, QDate::currentDate());
  m_notice = QStringLiteral("書類の履歴を読み込めませんでした。");
  viewport()->update();
}

void THistListView::paintEvent(QPaintEvent* event)
{
  QTreeView::paintEvent(event);
  if (m_notice.isEmpty())
    return;
  QPainter painter(viewport());
  painter.setFont(font());
  painter.setPen(BgrColor(colors::Black));
  painter.drawText(viewport()->rect().adjusted(kTextIndent, kTextIndent, -kTextIndent, -kTextIndent),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_notice);
}

void THistListView::keyPressEvent(QKeyEvent* event)
{
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectedEntry()) {
    emit HistListViewClick();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void THistListView::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::RightButton) {
    QTreeView::mousePressEvent(event);
    return;
  }
  // A right click selects the entry under the pointer, so the menu acts on it;
  // away from any entry it does nothing.
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid())
    return;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_popupMenu->popup(viewport()->mapToGlobal(event->position().toPoint()));
}

} // namespace kestrix
