#pragma once

#include "app/Result.h"
#include "core/Document.h"
#include "storage/DocumentHistory.h"

#include <QString>

#include <array>
#include <functional>
#include <future>
#include <optional>
#include <vector>

namespace kestrix {

class DocumentBinding;
class KindSwitch;
class Messages;
class PageCalculation;
class PageImages;
class THistListView;
struct HistListEntry;
struct HistoryFilter;

// The document history as the window uses it: New and Save, opening an
// entry of the list, copying an entry to today, deleting one, and the list's
// filling, sorting and selection. It saves and opens the document object
// that DocumentBinding reads from the page and shows on it.
class HistoryCommands {
public:
  HistoryCommands(DocumentBinding& binding, PageCalculation& calculation, KindSwitch& kinds,
                  THistListView& histListView, PageImages& images, const Messages& messages);

  void NewBtnClick();
  void SaveBtnClick();
  void HistListViewClick();
  void HistListViewColumnClick(int column);
  void CopyHistMenuClick();
  void DeleteHistMenuClick();

  // The Save command: the date checked, then StorePage. True when the page was saved.
  bool SavePage();
  // Runs after the Save command saved the page.
  std::function<void()> OnPageSaved;
  // Stores the page as the history entry of its key, lists it and selects it.
  // When that key belongs to a stored document other than the one that was
  // opened, the user is asked first. Returns the key; none when the user
  // declined or the store refused (already reported).
  std::optional<QString> StorePage();
  // Before the page is replaced by another document or the window closes:
  // when the page differs from what was last saved or opened, asks whether to
  // save it. True when the command may go on (saved, or not to be saved).
  bool ConfirmReplacePage();
  bool PageChanged() const;

  // Shows the document stored under key (a blank one dated today for a
  // missing entry, nothing at all for the empty key). With SwitchKind::ToStored
  // a document that keeps its kind is shown as that kind, the page switching
  // to it as the kind buttons do; otherwise, and for a document saved before
  // documents kept their kind, it shows under the current kind. Raises StoreError.
  enum class SwitchKind { Keep, ToStored };
  void LoadDocument(const QString& key, SwitchKind switchKind = SwitchKind::Keep);
  void OpenDocument(bool isNew, const QString& date, const QString& customer, const QString& subject);
  // Shows a stored document on the page, with the lines by rate for its figures.
  void ShowDocument(const DocumentRecord& record);
  // Shows a document made from another one as a new page, not saved yet and
  // none of the listed entries, its figures computed again under the page's
  // rates; saving it never replaces the document it was made from silently.
  void ShowNewDocument(const DocumentRecord& record);

  // Reads every entry into the list in the current sort order. Raises StoreError.
  void FillHistoryList();
  // The same, read on a thread of its own so that the window shows at once;
  // the list fills when the reading ends, with the shown document selected,
  // and every use of the list waits for it first.
  void FillHistoryListInBackground();
  // The same, begun once the window has been painted for the first time: on a
  // machine of few cores the reading would hold up building and painting
  // the window. Whatever needs the list before then begins the reading at
  // once and waits for it.
  void FillHistoryListAfterFirstPaint(QWidget* window);
  // Lists what the reading in the background found, waiting for it when it
  // has not ended yet; nothing when none is under way. Raises StoreError.
  void WaitForHistoryList();
  // Waits for a reading under way and drops what it found (the window is
  // closing, or the list is read again).
  void DiscardHistoryListReading();
  // The list says the history could not be read (the store could not be
  // opened), rather than looking empty.
  void ShowHistoryUnreadable();
  // Lists a document just saved without reading the whole history again.
  void ListSavedDocument(const QString& key);
  // Selects the first listed entry with that key; none when no entry has it.
  void SelectHistoryEntry(const QString& key);
  // Limits the list to the entries the filter lets through.
  void FilterHistoryList(const HistoryFilter& filter);
  // The item names the search looks through are read after the list is
  // filled, on a thread of their own; this waits for that reading and gives
  // the list what it found (nothing when none is under way).
  void WaitForItemNames();

  // Back to the start-up order: newest first.
  void ResetHistorySort();

  int HistSortColumn() const { return m_histSortColumn; }
  int HistSortDirection(int column) const { return m_histSortDirections[size_t(column)]; }

private:
  // How a save numbers the document when its kind has a number pattern:
  // WhenEmpty takes the next number only for an empty number field (the
  // first save); Fresh always takes one (a copy or a converted document is
  // a new document). A kind without a pattern keeps the number as it is.
  enum class Numbering { WhenEmpty, Fresh };
  // Stores the document under its key and returns the key, the number taken
  // and the document saved in one unit of work; a key the store cannot hold
  // is refused before anything is written. The number taken is set in
  // document.
  static Result<QString> SaveDocument(Document& document, Numbering numbering);
  // Asks whether to save a number that other documents of the kind carry
  // already, when the kind is numbered from a pattern; true when there are
  // none or the user wants it saved.
  bool ConfirmNumberInUse(const Document& document, const QString& key);
  // The page now shows what is stored under key (empty for a new document).
  void RememberShownDocument(const QString& key);
  void OpenEntry(const QString& key);
  // Lists what read returns; when it raises, the list says it could not be
  // read, and the error travels on.
  void ListEntries(const std::function<std::vector<HistListEntry>()>& read);
  // Starts reading every entry's item names for the search.
  void ReadItemNamesInBackground();
  void DiscardItemNamesReading();

  DocumentBinding& m_binding;
  PageCalculation& m_calculation;
  KindSwitch& m_kinds;
  THistListView& m_histListView;
  PageImages& m_images;
  const Messages& m_messages;
  int m_histSortColumn = 0;
  std::array<int, 6> m_histSortDirections{-1, 1, 1, 1, 1, 1};
  std::future<std::vector<HistListEntry>> m_listReading;
  bool m_listAwaitsFirstPaint = false;
  std::future<std::vector<std::pair<QString, QString>>> m_itemNamesReading;
  // Tells the reading under way from one that was discarded since.
  int m_itemNamesGeneration = 0;
  // What was last opened or saved, to tell whether the page holds unsaved work.
  QString m_shownKey;
  DocumentRecord m_shownDocument;
};

} // namespace kestrix
