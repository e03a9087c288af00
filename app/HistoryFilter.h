#pragma once

#include "core/Amount.h"
#include "storage/DocumentHistory.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kestrix {

// The texts the search field looks through: the entry's customer, subject and
// number, and its item names, folded as FoldForSearch folds, one per line so
// that no word is found across two of them.
QString SearchTextOf(const HistoryEntry& entry);
QString ItemSearchTextOf(const QStringList& itemNames);

// Folds a text for search: full-width letters, digits and kana as their
// half-width forms, and letters without case, so 'ＡＢＣ', 'abc' and 'ABC'
// find each other.
QString FoldForSearch(const QString& text);

// The charged amount of a money-box text ("\136,946,066-") or of a plain
// figure ("136946066", "１，０００", "¥500"), exactly; none for a text
// that is no figure.
ExactAmount ReadYenAmount(const QString& text);

// Negative, zero or positive as a is less than, equal to or greater than b.
int CompareAmounts(const Decimal& a, const Decimal& b);

// The first and the last day a date text covers: "2024/5/3" (also with '-'
// or '.' between the parts, or as "20240503") is one day, "2024/5" a month,
// "2024" a year. Each as yyyymmdd; none for a text that is no such date.
struct DateSpan {
  int first = 0;
  int last = 0;
};
std::optional<DateSpan> ReadDateSpan(const QString& text);

// What the history list is limited to: every criterion that is set must hold.
// The words of the search text (split at spaces) must all be found in the
// entry's search text; the dates and amounts are inclusive at both ends.
struct HistoryFilter {
  QStringList words;                 // folded, see FoldForSearch
  std::optional<int> firstDate;      // yyyymmdd
  std::optional<int> lastDate;
  ExactAmount minAmount;
  ExactAmount maxAmount;
  std::optional<int> kind;           // ReportType; entries without a kind are invoices

  bool IsEmpty() const;
  bool operator==(const HistoryFilter&) const = default;
};

// The texts of the search panel as they are typed. A date or amount text
// that cannot be read limits nothing (the panel marks it).
struct HistoryFilterTexts {
  QString search;
  QString fromDate;
  QString toDate;
  QString minAmount;
  QString maxAmount;
  std::optional<int> kind;
};
HistoryFilter FilterOfTexts(const HistoryFilterTexts& texts);

// What an entry is matched by, built once per entry when the list is filled
// (the item names once they have been read), so a keystroke only compares.
struct HistorySearchKey {
  QString text;             // SearchTextOf
  QString itemText;         // ItemSearchTextOf; empty until the rows have been read
  int date = 0;             // the stored date as yyyymmdd
  ExactAmount amount;       // ReadYenAmount of the charged amount
  int kind = 0;             // the kind, an invoice when none is stored
};
HistorySearchKey SearchKeyOf(const HistoryEntry& entry);

bool Matches(const HistorySearchKey& key, const HistoryFilter& filter);

// The kind a stored kind text stands for; an invoice for an empty or unknown one.
int KindOfText(const QString& kindText);

} // namespace kestrix
