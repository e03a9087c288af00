#pragma once

#include "app/Result.h"

#include <QString>

#include <array>

namespace kestrix {

class DocumentPage;
class Messages;
class PageCalculation;
class PageImages;
class THistListView;
struct DocumentRecord;

// The document history as the window uses it: New and Save, opening an
// entry of the list, copying an entry to today, deleting one, and the list's
// filling, sorting and selection. The page's controls hold the document.
class HistoryCommands {
public:
  HistoryCommands(DocumentPage& page, PageCalculation& calculation, THistListView& histListView, PageImages& images,
                  const Messages& messages);

  void NewBtnClick();
  void SaveBtnClick();
  void HistListViewClick();
  void HistListViewColumnClick(int column);
  void CopyHistMenuClick();
  void DeleteHistMenuClick();

  // Stores the page under its key and returns the key; a key the store cannot
  // hold is refused before anything is written.
  Result<QString> SaveDocument();
  // Shows the document stored under key (a blank one dated today for a
  // missing entry, nothing at all for the empty key). Raises StoreError.
  void LoadDocument(const QString& key);
  void OpenDocument(bool isNew, const QString& date, const QString& customer, const QString& subject);
  DocumentRecord PageDocument() const;
  void ShowDocument(const DocumentRecord& record);

  // Reads every entry into the list in the current sort order. Raises StoreError.
  void FillHistoryList();
  // Lists a document just saved without reading the whole history again.
  void ListSavedDocument(const QString& key);
  // Selects the first listed entry with that key; none when no entry has it.
  void SelectHistoryEntry(const QString& key);
  // Back to the start-up order: newest first.
  void ResetHistorySort();

  int HistSortColumn() const { return m_histSortColumn; }
  int HistSortDirection(int column) const { return m_histSortDirections[size_t(column)]; }

private:
  DocumentPage& m_page;
  PageCalculation& m_calculation;
  THistListView& m_histListView;
  PageImages& m_images;
  const Messages& m_messages;
  int m_histSortColumn = 0;
  std::array<int, 3> m_histSortDirections{-1, 1, 1};
};

} // namespace kestrix
