/*
 * Keeps the document history in a table model and shows it as a list that can be sorted and
 * filtered. The model holds the entries in sorted order, plus a rising vector with the place of
 * each shown one, and whatever changes the entries has to keep the two in step. Search keys may be
 * filled in late, so they are completed before a filter, or a sort by kind or amount, reads them.
 * A fresh list is set first and sorted next, because updating a single entry relies on a binary
 * search. The view forwards to the model, and a delegate draws the cells.
 */
#include "app/HistListView.h"
#include "controls/JapaneseFonts.h"

#include "controls/BgrColor.h"
#include "core/Colors.h"
#include "core/FontFaces.h"
#include "storage/ArchiveIndex.h"
#include "core/ReportType.h"
#include "app/WindowLayout.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <QHash>

#include <algorithm>

namespace kestrix {

namespace {

// Colours are written as 0x00BBGGRR, which is why 0x00FF0000 is blue here and not red.
constexpr uint32_t kSelectedRowColor = 0x00F0CAA6; // sky blue
constexpr uint32_t kRowColor = 0x00E8E8E8;         // light grey
constexpr uint32_t kDateColor = 0x00FF0000;        // blue
constexpr int kTextIndent = 4;
constexpr int kColumnCount = kHistListColumnCount;
// The order the columns show in, by the model's numbers.
constexpr std::array<int, kColumnCount> kShownColumnOrder{KindColumn, NumberColumn, DateColumn,
                                                          CustomerColumn, SubjectColumn, AmountColumn};

// Packs a date into one number that orders like the date: 2024/3/5 becomes 20240305. This holds as
// long as month and day have at most two digits.
int SortDate(int year, int month, int day)
{
  return year * 10000 + month * 100 + day;
}

char16_t FoldAsciiUpper(char16_t c)
{
  return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// Compares by code unit with ASCII case ignored, so "abc" equals "ABC" while other letters,
// full-width ones included, keep their own values. When one text is the start of the other, the
// shorter comes first.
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
    // Folding goes to lower case here but to upper case in CompareTexts, and the two orders differ
    // for characters between Z and a: "a_" comes before "ab" here and after it there. One cannot
    // stand in for the other.
    ca = (ca >= u'A' && ca <= u'Z') ? char16_t(ca + 32) : ca;
    cb = (cb >= u'A' && cb <= u'Z') ? char16_t(cb + 32) : cb;
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Texts with runs of digits compared by their value; elsewhere as CompareTexts.
int CompareNumbers(const QString& a, const QString& b)
{
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    // Only ASCII digits start a run; isDigit alone would also accept full-width digits, which the
    // loops below do not step over.
    if (a[i].isDigit() && b[j].isDigit() && a[i].unicode() < 0x80 && b[j].unicode() < 0x80) {
      qsizetype ei = i;
      qsizetype ej = j;
      while (ei < a.size() && a[ei].unicode() >= u'0' && a[ei].unicode() <= u'9')
        ++ei;
      while (ej < b.size() && b[ej].unicode() >= u'0' && b[ej].unicode() <= u'9')
        ++ej;
      qsizetype si = i;
      qsizetype sj = j;
      // Leading zeros are skipped but the last digit stays, so "007" leaves "7" and "000" leaves
      // "0".
      while (si + 1 < ei && a[si] == u'0')
        ++si;
      while (sj + 1 < ej && b[sj] == u'0')
        ++sj;
      // Without leading zeros the longer run is the larger number, so nothing is converted and no
      // length can overflow: "INV-9" comes before "INV-10" because one digit is fewer than two.
      // Runs of equal length are decided by their first differing digit.
      if (ei - si != ej - sj)
        return ei - si < ej - sj ? -1 : 1;
      for (; si < ei; ++si, ++sj)
        if (a[si] != b[sj])
          return a[si] < b[sj] ? -1 : 1;
      // Runs of equal value are passed over whole even when their lengths differ, so "INV-07" and
      // "INV-7" compare equal and the key decides between them in ListedBefore.
      i = ei;
      j = ej;
      continue;
    }
    const char16_t ca = FoldAsciiUpper(a[i].unicode());
    const char16_t cb = FoldAsciiUpper(b[j].unicode());
    if (ca != cb)
      return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  const qsizetype restA = a.size() - i;
  const qsizetype restB = b.size() - j;
  return restA < restB ? -1 : (restA > restB ? 1 : 0);
}

int CompareListedAmounts(const ExactAmount& a, const ExactAmount& b)
{
  // An entry without an amount ranks below one that has an amount, and two without are equal: 0 -
  // 1 gives -1, 0 - 0 gives 0.
  if (!a || !b)
    return int(bool(a)) - int(bool(b));
  return CompareAmounts(*a, *b);
}

// An entry with an empty kind text gets -1 instead of the kind in its search key, in line with the
// blank cell that data shows for it. The search key must have been built before this is called.
int ShownKind(const HistListEntry& entry)
{
  return entry.kind.isEmpty() ? -1 : entry.search.kind;
}

// The direction turns only the column's order; ties go by ascending key both ways. Sort and
// UpdateEntry must share this comparison, or the binary search in UpdateEntry would look for a
// place in an order the list does not have.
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
  case CustomerColumn: order = CompareTexts(a.customer, b.customer); break;
  case SubjectColumn: order = CompareTexts(a.subject, b.subject); break;
  case KindColumn: order = ShownKind(a) < ShownKind(b) ? -1 : (ShownKind(a) > ShownKind(b) ? 1 : 0); break;
  case NumberColumn: order = CompareNumbers(a.number, b.number); break;
  case AmountColumn: order = CompareListedAmounts(a.search.amount, b.search.amount); break;
  default: order = a.sortDate < b.sortDate ? -1 : (a.sortDate > b.sortDate ? 1 : 0); break;
  }
  // A direction of 1 keeps the ascending order and -1 reverses it; a column not named above sorts
  // by date.
  return direction * order;
}

// Turns the stored amount into the shown one: "\1,200-" loses its leading backslash, then the
// closing dash because a digit stands before it, and comes out as "¥1,200". A lone "-" is kept and
// gives "¥-", and a blank amount stays blank instead of showing a bare yen sign.
QString HistListAmountText(const QString& stored)
{
  QString text = stored.trimmed();
  if (text.startsWith(u'\\'))
    text = text.mid(1);
  if (text.size() > 1 && text.endsWith(u'-') && text[text.size() - 2].isDigit())
    text.chop(1);
  return text.isEmpty() ? text : u'¥' + text;
}

// Prepares entries with their search keys already built, without touching a model's state; the
// result is meant for SetListedEntries. Each entry's store index is its position in the incoming
// order, starting at 0.
std::vector<HistListEntry> HistListModel::ListedEntries(std::vector<HistoryEntry> entries, const QDate& today)
{
  std::vector<HistListEntry> listed;
  listed.reserve(entries.size());
  const int todaySortDate = SortDate(today.year(), today.month(), today.day());
  for (HistoryEntry& entry : entries)
    listed.push_back(Listed(std::move(entry), int(listed.size()), todaySortDate, true));
  return listed;
}

void HistListModel::SetEntries(std::vector<HistoryEntry> entries, const QDate& today)
{
  std::vector<HistListEntry> listed;
  listed.reserve(entries.size());
  const int todaySortDate = SortDate(today.year(), today.month(), today.day());
  // Search keys are left unbuilt here; BuildSearchKeys supplies them once a filter or a sort needs
  // them.
  for (HistoryEntry& entry : entries)
    listed.push_back(Listed(std::move(entry), int(listed.size()), todaySortDate, false));
  SetListedEntries(std::move(listed));
}

void HistListModel::BuildSearchKeys()
{
  for (HistListEntry& entry : m_entries) {
    if (!entry.searchKeyBuilt) {
      // SearchKeyOf replaces the whole key, so an item text that SetItemTexts stored earlier is
      // set aside and put back. Without this the entry could no longer be found by its items, as
      // itemNamesRead keeps the text from being set again.
      QString itemText = std::move(entry.search.itemText);
      entry.search = SearchKeyOf(entry);
      entry.search.itemText = std::move(itemText);
      entry.searchKeyBuilt = true;
    }
  }
}

void HistListModel::SetListedEntries(std::vector<HistListEntry> entries)
{
  beginResetModel();
  m_entries = std::move(entries);
  // The next store index is one past the highest in use, so indexes 0, 1 and 2 give 3. It numbers
  // new entries and also sizes the lookup tables in Refilter and Sort.
  m_nextStoreIndex = 0;
  for (const HistListEntry& entry : m_entries)
    m_nextStoreIndex = std::max(m_nextStoreIndex, entry.storeIndex + 1);
  // The filter outlives the change of list, so the keys have to be there before RebuildRows
  // matches against them.
  if (!m_filter.IsEmpty())
    BuildSearchKeys();
  RebuildRows();
  endResetModel();
}

HistListEntry HistListModel::Listed(HistoryEntry entry, int storeIndex, int todaySortDate, bool searchable)
{
  HistListEntry listed;
  // Moves the entry into the base part of the listed one; from here on only listed may be read,
  // since entry has been emptied.
  static_cast<HistoryEntry&>(listed) = std::move(entry);
  // The store index identifies the entry inside the model. Sorting and filtering move entries but
  // never renumber them, which is how a selection is found again afterwards.
  listed.storeIndex = storeIndex;
  // A caption that is no calendar date (2024/2/30, a year of 0 or past 9999)
  // sorts as today.
  const bool valid = listed.year >= 1 && listed.year <= 9999 && QDate::isValid(listed.year, listed.month, listed.day);
  listed.sortDate = valid ? SortDate(listed.year, listed.month, listed.day) : todaySortDate;
  if (searchable) {
    listed.search = SearchKeyOf(listed);
    listed.searchKeyBuilt = true;
  }
  return listed;
}

// Fills m_rows with the places in m_entries that are shown: if entries 0, 2 and 3 of five match,
// it becomes {0, 2, 3}. The places always rise, and the binary searches in UpdateEntry and
// RemoveEntryAt depend on that.
void HistListModel::RebuildRows()
{
  m_rows.clear();
  if (m_filter.IsEmpty()) {
    m_rows.resize(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
      m_rows[i] = int(i);
    return;
  }
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (Matches(m_entries[i].search, m_filter))
      m_rows.push_back(int(i));
}

void HistListModel::Refilter()
{
  // Announced as a layout change and not as a reset, so the view keeps its selection and current
  // entry as far as they are still shown.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> storeIndexes;
  storeIndexes.reserve(size_t(before.size()));
  for (const QModelIndex& index : before)
    storeIndexes.push_back(index.row() < EntryCount() ? Entry(index.row()).storeIndex : -1);

  // The store indexes had to be collected above, because after this call the same row number may
  // mean another entry.
  RebuildRows();

  if (!before.isEmpty()) {
    // Entries no longer shown lose their persistent indexes (and so the selection).
    std::vector<int> rowOfStoreIndex(static_cast<size_t>(m_nextStoreIndex), -1);
    // Maps store indexes to new rows. If the shown entries now have store indexes 1 and 7, slot 7
    // holds 1, and a selection that was on entry 7 moves to row 1; slots of hidden entries stay at
    // -1.
    for (size_t row = 0; row < m_rows.size(); ++row)
      rowOfStoreIndex[size_t(m_entries[size_t(m_rows[row])].storeIndex)] = int(row);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
      const int storeIndex = storeIndexes[size_t(i)];
      const int row = storeIndex < 0 ? -1 : rowOfStoreIndex[size_t(storeIndex)];
      after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
  }
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void HistListModel::SetFilter(HistoryFilter filter)
{
  if (filter == m_filter)
    return;
  m_filter = std::move(filter);
  // Keys must be complete before Refilter, since entries set through SetEntries may still lack
  // them.
  BuildSearchKeys();
  Refilter();
}

void HistListModel::SetItemTexts(std::vector<std::pair<QString, QString>> itemTexts)
{
  QHash<QString, size_t> placeOfKey;
  placeOfKey.reserve(qsizetype(m_entries.size()));
  // Only entries whose items are still unread take part, so a text arriving late cannot overwrite
  // the newer one that UpdateEntry stored. Keys that match no such entry are skipped.
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (!m_entries[i].itemNamesRead)
      placeOfKey.insert(m_entries[i].key, i);
  for (auto& [key, text] : itemTexts) {
    const auto place = placeOfKey.constFind(key);
    if (place == placeOfKey.cend())
      continue;
    HistListEntry& entry = m_entries[*place];
    entry.search.itemText = std::move(text);
    entry.itemNamesRead = true;
  }
  // Without search words in the filter the texts are just stored and the shown rows stay as they
  // are.
  if (!m_filter.words.isEmpty())
    Refilter();
}

// Replaces the entry with the same key, or adds a new one, at its sorted place. Column and
// direction must be those the list was last sorted by. Returns the shown row, or -1 when the
// filter hides the entry.
int HistListModel::UpdateEntry(HistoryEntry entry, const QStringList& itemNames, const QDate& today, int column,
                               int direction)
{
  const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const HistListEntry& listed) { return SameHistoryKey(listed.key, entry.key); });
  if (same != m_entries.end()) {
    entry.key = same->key; // the store keeps the spelling first written
    // The old version leaves before the place is searched, so it cannot influence the result; this
    // also invalidates same, which is why its key was copied first.
    RemoveEntryAt(size_t(same - m_entries.begin()));
  }
  HistListEntry listed =
    Listed(std::move(entry), m_nextStoreIndex++, SortDate(today.year(), today.month(), today.day()), true);
  listed.search.itemText = ItemSearchTextOf(itemNames);
  listed.itemNamesRead = true;
  // The keys are unique after the removal above, and the comparison ends with them, so the place
  // found is the one a full Sort would give.
  const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), listed,
                                      [column, direction](const HistListEntry& a, const HistListEntry& b) {
                                        return ListedBefore(a, b, column, direction);
                                      });
  const int at = int(place - m_entries.begin());
  const bool shown = m_filter.IsEmpty() || Matches(listed.search, m_filter);
  // Finds the first shown row at or after the new place. With m_rows {0, 2, 5} and a new entry at
  // 2, the row is 1; the later places move up to {0, 3, 6}, and inserting 2 gives {0, 2, 3, 6}.
  const auto rowPlace = std::lower_bound(m_rows.begin(), m_rows.end(), at);
  const int row = int(rowPlace - m_rows.begin());
  if (shown)
    beginInsertRows({}, row, row);
  m_entries.insert(place, std::move(listed));
  // The places move up even when the new entry is hidden, because the entries behind it have
  // shifted all the same.
  for (auto later = rowPlace; later != m_rows.end(); ++later)
    ++*later;
  if (shown) {
    m_rows.insert(m_rows.begin() + row, at);
    endInsertRows();
  }
  return shown ? row : -1;
}

void HistListModel::Sort(int column, int direction)
{
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> storeIndexes;
  storeIndexes.reserve(size_t(before.size()));
  for (const QModelIndex& index : before)
    storeIndexes.push_back(Entry(index.row()).storeIndex);

  // The kind and the amount are compared through the search key, while the other columns read the
  // entry itself and need no keys.
  if (column == KindColumn || column == AmountColumn)
    BuildSearchKeys();
  // Entries that compare equal are in the store's order, whatever the order before.
  std::sort(m_entries.begin(), m_entries.end(), [column, direction](const HistListEntry& a, const HistListEntry& b) {
    return ListedBefore(a, b, column, direction);
  });
  RebuildRows();

  if (!before.isEmpty()) {
    // No -1 marks are needed here as in Refilter: sorting changes the order but not which entries
    // are shown, so each remembered entry has a row again.
    std::vector<int> rowOfStoreIndex(static_cast<size_t>(m_nextStoreIndex));
    for (size_t row = 0; row < m_rows.size(); ++row)
      rowOfStoreIndex[size_t(m_entries[size_t(m_rows[row])].storeIndex)] = int(row);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
      after.append(index(rowOfStoreIndex[size_t(storeIndexes[size_t(i)])], before[i].column()));
    changePersistentIndexList(before, after);
  }
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Takes a shown row, not a place in m_entries. A row out of range, such as the -1 that SelectedRow
// returns without a selection, does nothing.
void HistListModel::RemoveEntry(int row)
{
  if (row < 0 || row >= EntryCount())
    return;
  RemoveEntryAt(size_t(m_rows[size_t(row)]));
}

// Takes a place in m_entries, shown or not, and moves the later places down by one. From m_rows
// {0, 2, 5}, removing place 2 leaves {0, 4} and reports row 1 as removed; removing the hidden
// place 3 leaves {0, 2, 4} and reports nothing.
void HistListModel::RemoveEntryAt(size_t place)
{
  const auto rowPlace = std::lower_bound(m_rows.begin(), m_rows.end(), int(place));
  const bool shown = rowPlace != m_rows.end() && *rowPlace == int(place);
  const int row = int(rowPlace - m_rows.begin());
  if (shown)
    beginRemoveRows({}, row, row);
  m_entries.erase(m_entries.begin() + qsizetype(place));
  auto later = shown ? m_rows.erase(rowPlace) : rowPlace;
  for (; later != m_rows.end(); ++later)
    --*later;
  if (shown)
    endRemoveRows();
}

int HistListModel::rowCount(const QModelIndex& parent) const
{
  // The list is flat: only the invisible root has rows, and an entry has no children.
  return parent.isValid() ? 0 : EntryCount();
}

int HistListModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : kColumnCount;
}

void HistListModel::SetIssuedKeys(QSet<QString> keys)
{
  m_issued = std::move(keys);
  // An empty list has no last row to name in the signal, so nothing is sent for it.
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool HistListModel::IsIssuedRow(int row) const
{
  // The set has to hold folded keys, since the entry's key is folded before the lookup. Testing
  // for an empty set first spares that folding for every cell drawn.
  return !m_issued.isEmpty() && m_issued.contains(FoldedHistoryKey(Entry(row).key));
}

QVariant HistListModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  if (role == kIssuedRole)
    return IsIssuedRow(index.row());
  if (role == Qt::ToolTipRole && IsIssuedRow(index.row()))
    return QStringLiteral("送付済み（保管書類あり）");
  if (role == Qt::TextAlignmentRole)
    return index.column() == AmountColumn ? QVariant(int(Qt::AlignRight | Qt::AlignTop)) : QVariant();
  if (role != Qt::DisplayRole)
    return {};
  const HistListEntry& entry = Entry(index.row());
  switch (index.column()) {
  case DateColumn: return HistListCaption(entry);
  case CustomerColumn: return entry.customer;
  case SubjectColumn: return entry.subject;
  case KindColumn: return entry.kind.isEmpty() ? QString() : ReportTypeCaption(KindOfText(entry.kind));
  case NumberColumn: return entry.number;
  case AmountColumn: return HistListAmountText(entry.amount);
  default: return {};
  }
}

QVariant HistListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  // The headings follow the model's column numbers, not the shown order, which the view sets on
  // its header; reordering them here would put them over the wrong columns.
  static const std::array<QString, kColumnCount> headings{QStringLiteral("日付"), QStringLiteral("客先名"),
                                                          QStringLiteral("件名"), QStringLiteral("種類"),
                                                          QStringLiteral("番号"), QStringLiteral("請求金額")};
  return section >= 0 && section < kColumnCount ? QVariant(headings[size_t(section)]) : QVariant();
}

// Draws the whole cell itself, background included, without calling the base class, so the
// selection shows only through the row colour chosen here.
void HistListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  painter->save();
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->fillRect(option.rect, BgrColor(selected ? kSelectedRowColor : kRowColor));
  QString text = index.data().toString();
  const bool rightAligned = index.column() == AmountColumn;
  // The leading space must match the extra width the view's constructor allows for such columns.
  if (index.column() != DateColumn && !rightAligned)
    text.prepend(QLatin1Char(' '));
  painter->setClipRect(option.rect);
  painter->setFont(option.font);
  painter->setPen(BgrColor(index.column() == DateColumn ? kDateColor : colors::Black));
  painter->drawText(option.rect.adjusted(kTextIndent, 0, -kTextIndent, 0),
                    (rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, text);
  // A sent document carries a mark at the end of its date.
  if (index.column() == DateColumn && index.data(HistListModel::kIssuedRole).toBool()) {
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
  // The model comes before the column widths and moves below, because the header has no sections
  // until it knows the columns.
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
  // This stops only the user from dragging columns; the moveSection calls below still work.
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(true);
  // The date, the kind and a nine-digit amount show whole in the list's font
  // (whichever face stands in for it); a number of the usual length too;
  // customer and subject share the rest of the panel's designed width.
  const QFontMetrics metrics(listFont);
  const int space = metrics.horizontalAdvance(QLatin1Char(' '));
  const auto fitting = [&](const QString& text, bool spaced) {
    // The width is the text plus the indent on both sides, the leading space where one is drawn,
    // and 2 spare pixels: a text of 50 with a space of 4 needs 50 + 8 + 4 + 2 = 64.
    return metrics.horizontalAdvance(text) + 2 * kTextIndent + (spaced ? space : 0) + 2;
  };
  std::array<int, kColumnCount> widths{};
  widths[DateColumn] = fitting(QStringLiteral("2026/12/28 済"), false); // with the mark of a sent document
  widths[KindColumn] = fitting(QStringLiteral("見積書"), true);
  widths[NumberColumn] = fitting(QStringLiteral("INV-0000"), true);
  widths[AmountColumn] = fitting(QStringLiteral("¥136,946,066"), false);
  const int rest = kDesignHistoryPanelWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4 -
                   widths[DateColumn] - widths[KindColumn] - widths[NumberColumn] - widths[AmountColumn];
  // The customer gets 45 percent of the rest and the subject what remains, each at least 60: a
  // rest of 200 gives 90 and 110, while a rest of 100 gives 60 and 60, wider than the space left.
  widths[CustomerColumn] = std::max(rest * 45 / 100, 60);
  widths[SubjectColumn] = std::max(rest - widths[CustomerColumn], 60);
  for (int column = 0; column < kColumnCount; ++column)
    setColumnWidth(column, widths[size_t(column)]);
  // Columns are placed from the left. Each move shifts the ones to its right, so the present
  // position is looked up anew every time, while those already placed stay put.
  for (int shown = 0; shown < kColumnCount; ++shown)
    header()->moveSection(header()->visualIndex(kShownColumnOrder[size_t(shown)]), shown);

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
  Fill(HistListModel::ListedEntries(std::move(entries), QDate::currentDate()), sortColumn, sortDirection);
}

void THistListView::Fill(std::vector<HistListEntry> entries, int sortColumn, int sortDirection)
{
  // Drops the notice of ShowUnreadable, which would otherwise be painted over the new entries.
  m_notice.clear();
  viewport()->update();
  m_model->SetListedEntries(std::move(entries));
  // The entries arrive in any order; sorting at once sets up the order UpdateEntry relies on.
  m_model->Sort(sortColumn, sortDirection);
}

void THistListView::Sort(int sortColumn, int sortDirection)
{
  m_model->Sort(sortColumn, sortDirection);
  // An entry can be current without being selected, and then the list does not scroll to it.
  if (const QModelIndex current = currentIndex(); current.isValid() && selectionModel()->isSelected(current))
    scrollTo(current);
}

int THistListView::UpdateEntry(HistoryEntry entry, const QStringList& itemNames, int sortColumn, int sortDirection)
{
  return m_model->UpdateEntry(std::move(entry), itemNames, QDate::currentDate(), sortColumn, sortDirection);
}

void THistListView::SetFilter(HistoryFilter filter)
{
  m_model->SetFilter(std::move(filter));
  if (const QModelIndex current = currentIndex(); current.isValid() && selectionModel()->isSelected(current))
    scrollTo(current);
}

int THistListView::SelectedRow() const
{
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// The pointer leads into the model's own entries, so it must not be kept across a fill, sort,
// update or removal. It is null when nothing is selected.
const HistListEntry* THistListView::SelectedEntry() const
{
  const int row = SelectedRow();
  return row < 0 ? nullptr : &m_model->Entry(row);
}

// Searches the shown rows only: a key that is unknown or hidden by the filter clears the selection
// and the current entry.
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
  // The model is emptied first, so the notice stands alone in the list.
  m_model->SetEntries({}, QDate::currentDate());
  m_notice = QStringLiteral("書類の履歴を読み込めませんでした。");
  viewport()->update();
}

void THistListView::paintEvent(QPaintEvent* event)
{
  QTreeView::paintEvent(event);
  if (m_notice.isEmpty())
    return;
  // Opened only after the base class has finished, so the notice lies on top and no two painters
  // work on the viewport at once.
  QPainter painter(viewport());
  painter.setFont(font());
  painter.setPen(BgrColor(colors::Black));
  painter.drawText(viewport()->rect().adjusted(kTextIndent, kTextIndent, -kTextIndent, -kTextIndent),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_notice);
}

void THistListView::keyPressEvent(QKeyEvent* event)
{
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectedEntry()) {
    // Returning here keeps the base class from handling the same key as well; without a selection
    // Enter goes on to it.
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
  // The base class is not given the right click, so the selection has to be made here before the
  // menu opens.
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_popupMenu->popup(viewport()->mapToGlobal(event->position().toPoint()));
}

} // namespace kestrix
