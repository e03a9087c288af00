#include "app/HistoryCommands.h"

#include "app/AfterFirstPaint.h"
#include "app/DocumentBinding.h"
#include "app/HistListView.h"
#include "app/KindSwitch.h"
#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/PageImages.h"
#include "core/CalculationChain.h"
#include "core/DocumentNumberPattern.h"
#include "core/TaxByRate.h"
#include "storage/DocumentHistory.h"
#include "storage/DocumentDefaults.h"
#include "storage/DocumentNumbers.h"
#include "storage/QXRegIni.h"

#include <QDate>
#include <QMetaObject>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kestrix {

HistoryCommands::HistoryCommands(DocumentBinding& binding, PageCalculation& calculation, KindSwitch& kinds,
                                 THistListView& histListView, PageImages& images, const Messages& messages)
    : m_binding(binding), m_calculation(calculation), m_kinds(kinds), m_histListView(histListView), m_images(images),
      m_messages(messages)
{
}

namespace {

// How a question names a document: its date, customer and subject, a line each.
QString DescribeDocument(const QString& date, const QString& customer, const QString& subject)
{
  return QStringLiteral("日付: %1\n客先名: %2\n件名: %3").arg(date, customer, subject);
}

} // namespace

void HistoryCommands::NewBtnClick()
{
  m_images.EndImageMove();
  if (!ConfirmReplacePage())
    return;
  OpenDocument(true, QString(), QString(), QString());
  // A new document takes its due date or validity from the options.
  Document document = m_binding.ShownDocument();
  const QDate date = QDate::currentDate();
  const Result<DefaultDates> dates = Attempt([&] {
    QXRegIni ini;
    return DefaultDatesOf(ReadDocumentDefaults(ini), document.kind, date);
  });
  if (dates && (!dates->dueDate.isEmpty() || !dates->validUntil.isEmpty())) {
    document.dueDate = dates->dueDate;
    document.validUntil = dates->validUntil;
    m_binding.ShowDocument(document);
    RememberShownDocument(QString());
  }
  // A new page is none of the listed documents, and its items start at the top.
  SelectHistoryEntry(QString());
  m_binding.SelectFirstItemRow();
}

void HistoryCommands::SaveBtnClick()
{
  SavePage();
}

bool HistoryCommands::SavePage()
{
  const Document document = m_binding.ShownDocument();
  const QString text = document.year + QLatin1Char('/') + document.month + QLatin1Char('/') + document.day;
  const QDate date = QDate::fromString(text, QStringLiteral("yyyy/M/d"));
  if (!date.isValid()) {
    m_binding.FocusDate();
    m_messages.ShowError(QStringLiteral("日付の内容が不正です。"));
    return false;
  }
  m_images.EndImageMove();
  if (!StorePage())
    return false;
  if (OnPageSaved)
    OnPageSaved();
  return true;
}

std::optional<QString> HistoryCommands::StorePage()
{
  const Document document = m_binding.ShownDocument();
  const QString key = document.Key();
  // Saving the document that was opened replaces it silently; saving over
  // another stored document (a new page with the same date, customer and
  // subject) is the user's decision.
  const Result<bool> replacesOther =
    Attempt([&] { return !SameHistoryKey(key, m_shownKey) && HistoryEntryExists(key); });
  if (!m_messages.Report(replacesOther))
    return std::nullopt;
  if (*replacesOther &&
      !m_messages.AskYesNo(QStringLiteral("同じ日付・客先名・件名の書類がすでに保存されています。\n上書きしますか？\n\n") +
                           DescribeDocument(QStringLiteral("%1/%2/%3").arg(document.year, document.month, document.day),
                                            document.customer, document.subject)))
    return std::nullopt;
  if (!ConfirmNumberInUse(document, key))
    return std::nullopt;
  Document saving = document;
  const Result<QString> saved = SaveDocument(saving, Numbering::WhenEmpty);
  if (!m_messages.Report(saved))
    return std::nullopt;
  if (saving.number != document.number)
    m_binding.ShowNumber(saving.number);
  RememberShownDocument(*saved);
  ListSavedDocument(*saved);
  SelectHistoryEntry(*saved);
  return *saved;
}

bool HistoryCommands::PageChanged() const
{
  // Switching the page's kind is no edit of the document, as it never was:
  // a blank page shown as another kind holds no work to keep.
  const auto withoutKind = [](DocumentRecord record) {
    record.SetExtra(QString::fromLatin1(kReportTypeName), QString());
    return record;
  };
  return withoutKind(m_binding.ShownDocument().Record()) != withoutKind(m_shownDocument);
}

bool HistoryCommands::ConfirmReplacePage()
{
  if (!PageChanged())
    return true;
  switch (m_messages.AskYesNoCancel(QStringLiteral("保存しますか？"))) {
  case Messages::Answer::Yes: return SavePage();
  case Messages::Answer::No: return true;
  case Messages::Answer::Cancel: return false;
  }
  return false;
}

void HistoryCommands::RememberShownDocument(const QString& key)
{
  m_shownKey = key;
  m_shownDocument = m_binding.ShownDocument().Record();
}

void HistoryCommands::ShowDocument(const DocumentRecord& record)
{
  Document document = m_binding.ShownDocument();
  document.SetRecord(record);
  m_binding.ShowDocument(document);
  // The saved figures stay; the lines by rate and the withholding are shown
  // for them.
  ShowTaxByRate(m_calculation);
  ShowWithholding(m_calculation);
}

void HistoryCommands::ShowNewDocument(const DocumentRecord& record)
{
  ShowDocument(record);
  RecalcSubtotal(m_calculation);
  m_shownKey.clear();
  m_shownDocument = DocumentRecord{};
  SelectHistoryEntry(QString());
}

Result<QString> HistoryCommands::SaveDocument(Document& document, Numbering numbering)
{
  // A key the store cannot hold raises its refusal (a message of ours, never a
  // format made of the customer or subject) before anything is written.
  return Attempt([&document, numbering] {
    if (!DocumentKeyRefusal(document.Record()).isEmpty())
      return kestrix::SaveDocument(document.Record());
    // One unit of work: a number is taken only with the document that
    // carries it, and a save that fails leaves the counter where it was and
    // the document without the number.
    Document saving = document;
    QXRegIni unit;
    unit.BeginWrite();
    if (numbering == Numbering::Fresh || saving.number.isEmpty()) {
      const QDate date(DatePartNumber(saving.year, 0), DatePartNumber(saving.month, 0), DatePartNumber(saving.day, 0));
      if (QString number = TakeDocumentNumber(saving.kind, date.isValid() ? date : QDate::currentDate());
          !number.isEmpty())
        saving.number = std::move(number);
    }
    const QString key = kestrix::SaveDocument(saving.Record());
    unit.Close();
    document = std::move(saving);
    return key;
  });
}

bool HistoryCommands::ConfirmNumberInUse(const Document& document, const QString& key)
{
  // The documents that carry the number, a few of them described. Only a
  // kind numbered from a pattern is checked: where numbers are typed by
  // hand, saving works as it always did.
  const Result<QStringList> others = Attempt([&] {
    QStringList described;
    {
      QXRegIni ini;
      if (!HasNumberCounter(ReadNumberPattern(ini, document.kind)))
        return described;
    }
    for (const QString& other : DocumentsWithNumber(document.kind, document.number, key)) {
      const DocumentRecord record = kestrix::LoadDocument(other);
      described.append(DescribeDocument(QStringLiteral("%1/%2/%3").arg(record.Year(), record.Month(), record.Day()),
                                        record.Customer(), record.Subject()));
      if (described.size() == 3)
        break;
    }
    return described;
  });
  if (!m_messages.Report(others))
    return false;
  if (others->isEmpty())
    return true;
  return m_messages.AskYesNo(QStringLiteral("番号「%1」はほかの%2ですでに使われています。\nこのまま保存しますか？\n\n")
                               .arg(document.number, ReportTypeCaption(document.kind)) +
                             others->join(QStringLiteral("\n\n")));
}

void HistoryCommands::LoadDocument(const QString& key, SwitchKind switchKind)
{
  const DocumentRecord record = kestrix::LoadDocument(key);
  if (switchKind == SwitchKind::ToStored)
    if (const auto kind = StoredKind(record); kind && *kind != ShownReportType(m_binding.ShownDocument().kind))
      m_kinds.SwitchKind(*kind);
  ShowDocument(record);
  // Another program hands over items only; the sums are ours to compute.
  if (key == QLatin1String(kHandOverKey))
    RecalcSubtotal(m_calculation);
  RememberShownDocument(key);
}

void HistoryCommands::OpenDocument(bool isNew, const QString& date, const QString& customer, const QString& subject)
{
  LoadDocument(isNew ? QString() : DocumentKey(date, customer, subject));
}

void HistoryCommands::FillHistoryList()
{
  DiscardHistoryListReading(); // superseded by the reading below
  ListEntries([] { return HistListModel::ListedEntries(ReadHistoryEntries(), QDate::currentDate()); });
}

void HistoryCommands::ListEntries(const std::function<std::vector<HistListEntry>()>& read)
{
  std::vector<HistListEntry> entries;
  try {
    entries = read();
  } catch (const StoreError&) {
    DiscardItemNamesReading();
    m_histListView.ShowUnreadable();
    throw;
  }
  DiscardItemNamesReading(); // it read for the entries being replaced
  m_histListView.Fill(std::move(entries), m_histSortColumn, m_histSortDirections[size_t(m_histSortColumn)]);
  ReadItemNamesInBackground();
}

void HistoryCommands::ReadItemNamesInBackground()
{
  // Every entry's rows are most of the store: reading them would hold up the
  // list, and the search needs them only once the user searches by an item.
  const int generation = ++m_itemNamesGeneration;
  m_itemNamesReading = std::async(std::launch::async, [list = &m_histListView, this, generation] {
#ifdef __linux__
    // Below the window's own work on a machine of few cores: the names are
    // needed only once the user searches by an item. The thread is this
    // reading's alone, so the setting ends with it.
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
#endif
    std::vector<HistoryItemNames> items = ReadHistoryItemNames();
    std::vector<std::pair<QString, QString>> texts;
    texts.reserve(items.size());
    for (HistoryItemNames& item : items)
      texts.emplace_back(std::move(item.key), ItemSearchTextOf(item.names));
    QMetaObject::invokeMethod(
      list,
      [this, generation] {
        if (generation == m_itemNamesGeneration)
          m_messages.Report(Attempt([this] { WaitForItemNames(); }));
      },
      Qt::QueuedConnection);
    return texts;
  });
}

void HistoryCommands::WaitForItemNames()
{
  if (!m_itemNamesReading.valid())
    return;
  auto reading = std::move(m_itemNamesReading);
  m_histListView.Model()->SetItemTexts(reading.get());
}

void HistoryCommands::DiscardItemNamesReading()
{
  if (!m_itemNamesReading.valid())
    return;
  try {
    m_itemNamesReading.get();
  } catch (const StoreError&) {
    // The list is read again, or the window closes.
  }
}

void HistoryCommands::FilterHistoryList(const HistoryFilter& filter)
{
  m_histListView.SetFilter(filter);
}

void HistoryCommands::ShowHistoryUnreadable()
{
  DiscardHistoryListReading();
  m_histListView.ShowUnreadable();
}

void HistoryCommands::FillHistoryListInBackground()
{
  m_listAwaitsFirstPaint = false;
  WaitForHistoryList();
  // A history of many thousand documents takes a noticeable moment to read;
  // the store lets this reader and the window's own reads and writes work
  // side by side.
  m_listReading = std::async(std::launch::async, [list = &m_histListView, this] {
    std::vector<HistListEntry> entries = HistListModel::ListedEntries(ReadHistoryEntries(), QDate::currentDate());
    QMetaObject::invokeMethod(list, [this] { m_messages.Report(Attempt([this] { WaitForHistoryList(); })); },
                              Qt::QueuedConnection);
    return entries;
  });
}

void HistoryCommands::FillHistoryListAfterFirstPaint(QWidget* window)
{
  WaitForHistoryList();
  m_listAwaitsFirstPaint = true;
  AfterFirstPaint(window, [this] {
    if (m_listAwaitsFirstPaint)
      m_messages.Report(Attempt([this] { FillHistoryListInBackground(); }));
  });
}

void HistoryCommands::DiscardHistoryListReading()
{
  m_listAwaitsFirstPaint = false;
  DiscardItemNamesReading();
  if (!m_listReading.valid())
    return;
  try {
    m_listReading.get();
  } catch (const StoreError&) {
    // Nobody is left to be told.
  }
}

void HistoryCommands::WaitForHistoryList()
{
  if (m_listAwaitsFirstPaint)
    FillHistoryListInBackground();
  if (!m_listReading.valid())
    return;
  std::future<std::vector<HistListEntry>> reading = std::move(m_listReading);
  ListEntries([&reading] { return reading.get(); });
  SelectHistoryEntry(m_shownKey);
}

void HistoryCommands::ListSavedDocument(const QString& key)
{
  if (!m_messages.Report(Attempt([this] { WaitForHistoryList(); })))
    return;
  // A list that could not be read is read whole now: one saved entry alone
  // would look like the whole history.
  if (m_histListView.IsUnreadable()) {
    m_messages.Report(Attempt([this] { FillHistoryList(); }));
    return;
  }
  // A save changes one entry, and reading every entry again takes seconds in
  // a history of many thousand documents; the entry is read back from the
  // store, so the list still shows what the store holds.
  m_messages.Report(Attempt([&] {
    if (std::optional<HistoryEntry> entry = ReadHistoryEntry(key)) {
      QStringList itemNames;
      for (const ItemRowCells& cells : kestrix::LoadDocument(key).cells)
        if (!cells[1].isEmpty())
          itemNames.append(cells[1]);
      m_histListView.UpdateEntry(std::move(*entry), itemNames, m_histSortColumn,
                                 m_histSortDirections[size_t(m_histSortColumn)]);
    }
  }));
}

void HistoryCommands::SelectHistoryEntry(const QString& key)
{
  m_histListView.SelectKey(key);
}

void HistoryCommands::ResetHistorySort()
{
  m_histSortColumn = 0;
  m_histSortDirections = {-1, 1, 1, 1, 1, 1};
}

void HistoryCommands::HistListViewClick()
{
  m_images.EndImageMove();
  // Opened under the entry's own key: a key rebuilt from the listed date would
  // miss an entry whose stored date is not a number (listed as 2010/1/1).
  if (const HistListEntry* entry = m_histListView.SelectedEntry())
    OpenEntry(entry->key);
}

void HistoryCommands::OpenEntry(const QString& key)
{
  if (SameHistoryKey(key, m_shownKey) && !PageChanged())
    return;
  if (!ConfirmReplacePage()) {
    // The page stays, and so does the list's mark on it.
    SelectHistoryEntry(m_shownKey);
    return;
  }
  m_messages.Report(Attempt([&] { LoadDocument(key, SwitchKind::ToStored); }));
  SelectHistoryEntry(key);
}

void HistoryCommands::HistListViewColumnClick(int column)
{
  if (column < 0 || column >= int(m_histSortDirections.size()))
    return;
  if (column == m_histSortColumn)
    m_histSortDirections[size_t(column)] = -m_histSortDirections[size_t(column)];
  else
    m_histSortColumn = column;
  m_histListView.Sort(m_histSortColumn, m_histSortDirections[size_t(m_histSortColumn)]);
}

void HistoryCommands::CopyHistMenuClick()
{
  const HistListEntry* selected = m_histListView.SelectedEntry();
  if (!selected)
    return;
  const HistoryEntry entry = *selected; // the list changes below
  const QDate today = QDate::currentDate();
  if (entry.year == today.year() && entry.month == today.month() && entry.day == today.day()) {
    m_messages.ShowInfo(QStringLiteral("今日の日付のデータはコピー出来ません。"));
    return;
  }
  const QString todayDate = DocumentKeyDate(today.year(), today.month(), today.day());
  const Result<bool> exists =
    Attempt([&] { return HistoryEntryExists(DocumentKey(todayDate, entry.customer, entry.subject)); });
  if (!m_messages.Report(exists))
    return;
  if (*exists) {
    m_messages.ShowInfo(QStringLiteral("コピー元を今日の日付にしたデータはすでに存在します。"));
    return;
  }
  if (!ConfirmReplacePage() || !m_messages.Report(Attempt([&] { LoadDocument(entry.key, SwitchKind::ToStored); })))
    return;
  Document copy = m_binding.ShownDocument();
  copy.year = QString::number(today.year());
  copy.month = QString::number(today.month());
  copy.day = QString::number(today.day());
  // Dated today, it is due by today's terms where the options set them.
  if (const Result<DefaultDates> dates = Attempt([&] {
        QXRegIni ini;
        return DefaultDatesOf(ReadDocumentDefaults(ini), copy.kind, today);
      })) {
    if (!dates->dueDate.isEmpty())
      copy.dueDate = dates->dueDate;
    if (!dates->validUntil.isEmpty())
      copy.validUntil = dates->validUntil;
  }
  m_images.EndImageMove();
  // The copy is a document of its own: under a number pattern it takes the
  // next number rather than its original's.
  const Result<QString> key = SaveDocument(copy, Numbering::Fresh);
  m_binding.ShowDocument(copy);
  if (!m_messages.Report(key))
    return;
  RememberShownDocument(*key);
  ListSavedDocument(*key);
  m_histListView.SelectKey(QString()); // the copy is not selected
}

void HistoryCommands::DeleteHistMenuClick()
{
  const HistListEntry* entry = m_histListView.SelectedEntry();
  if (!entry)
    return;
  if (!m_messages.AskYesNo(QStringLiteral("次の書類を削除しますか？\n\n") +
                          DescribeDocument(HistListCaption(*entry), entry->customer, entry->subject)))
    return;
  // A failing erase leaves both the store and the list as they were.
  const QString key = entry->key;
  if (m_messages.Report(Attempt([&] { EraseHistoryEntry(key); })))
    m_histListView.RemoveSelectedEntry();
}

} // namespace kestrix
