#pragma once

#include "core/DocumentRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kestrix {

// The history entry another program writes to hand a document over. It is
// loaded on request at start-up and never listed.
inline constexpr auto kHandOverKey = "kvarn_interface";

// True for the hand-over entry, however the store spells its name.
bool IsHandOverKey(const QString& key);

// True when two history keys name the same entry: the store folds the case of
// ASCII letters in names, and nothing else.
bool SameHistoryKey(const QString& a, const QString& b);

// What the history list shows of one entry, read without the item rows. A
// value that is not text reads as missing, as everywhere in the history.
struct HistoryEntry {
  QString key;
  int year = 2010;   // the stored date parts; 2010, 1, 1 when missing or not numbers
  int month = 1;
  int day = 1;
  QString customer;
  QString subject;
  QString number;    // NoEdit as typed
  QString amount;    // the charged amount as the money box shows it (MoneyEdit)
  QString kind;      // the stored kind ("0", "1", "2"); empty for entries saved without one
};

// The item names of one entry (column 1 of its rows, filled rows only, row 1 first).
struct HistoryItemNames {
  QString key;
  QStringList names;
};

// Why a document cannot be stored under its key (a Japanese message naming
// the problem), or an empty text when it can.
QString DocumentKeyRefusal(const DocumentRecord& record);

// Stores the document under its key, replacing an entry of the same key, and
// makes it the most recent document (RECENT_REPORT), both in one unit of work.
// Returns the key. A key the store cannot hold raises StoreKeyNameError with
// the DocumentKeyRefusal message before anything is written.
QString SaveDocument(const DocumentRecord& record);

// The document stored under key. Values that are missing read as a blank
// document dated `today` (year "yyyy", month and day without leading zeros);
// an empty key reads nothing at all.
DocumentRecord LoadDocument(const QString& key, const QDate& today = QDate::currentDate());

// Every listed entry in the store's order, in one pass over the store.
std::vector<HistoryEntry> ReadHistoryEntries();

// Every listed entry's item names in the store's order, in one pass over the
// rows only (the long values the list itself never reads).
std::vector<HistoryItemNames> ReadHistoryItemNames();

// The listed values of one entry, read back after it was saved; none for a
// missing or unlisted entry.
std::optional<HistoryEntry> ReadHistoryEntry(const QString& key);

bool HistoryEntryExists(const QString& key);
// Deletes the entry; raises StoreError when the store fails.
void EraseHistoryEntry(const QString& key);

} // namespace kestrix
