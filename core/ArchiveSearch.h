#pragma once

#include "core/ArchiveEntry.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kestrix {

// What the archive window searches for. Every criterion that is set must
// hold; ranges include both ends, and an end left open is no limit. Texts
// match anywhere in the entry's text, without regard to letter case or to
// full- and half-width forms.
struct ArchiveQuery {
  std::optional<QDate> dateFrom;
  std::optional<QDate> dateTo;
  std::optional<double> amountFrom;
  std::optional<double> amountTo;
  QString counterparty;
  QString number;
  std::optional<int32_t> kind;
};

// The archive's entries held for searching: the texts folded and the amounts
// read once, so a search over a hundred thousand entries is one quick pass.
class ArchiveSearchIndex {
public:
  ArchiveSearchIndex() = default;
  explicit ArchiveSearchIndex(std::vector<ArchiveEntry> entries);

  const std::vector<ArchiveEntry>& Entries() const { return m_entries; }
  // The positions in Entries() of the entries the query finds, in the
  // order of the entries.
  std::vector<size_t> Search(const ArchiveQuery& query) const;

private:
  struct Keys {
    int64_t day;  // Julian day; the minimum for an entry without a valid date
    double amount;
    bool hasAmount;
    QString counterparty;
    QString number;
  };
  std::vector<ArchiveEntry> m_entries;
  std::vector<Keys> m_keys;
};

// A text as searches compare it: half-width, letter case folded.
QString SearchFolded(const QString& text);

} // namespace kestrix
