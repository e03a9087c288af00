/*
 * Answers archive queries by a linear pass over keys computed once in the constructor. Entry i and
 * key i describe the same entry, so both vectors must keep the same length and order, and results
 * are positions rather than copies. Queries and keys go through the same folding, which makes
 * plain substring tests enough.
 */
#include "core/ArchiveSearch.h"

#include "core/Amount.h"
#include "core/WidthFolding.h"

#include <limits>

namespace kestrix {

QString SearchFolded(const QString& text)
{
  return ToHalfWidth(text.simplified()).toCaseFolded();
}

ArchiveSearchIndex::ArchiveSearchIndex(std::vector<ArchiveEntry> entries)
    : m_entries(std::move(entries))
{
  m_keys.reserve(m_entries.size());
  for (const ArchiveEntry& entry : m_entries) {
    const Amount amount = entry.amount.isEmpty() ? Amount() : ReadAmount(entry.amount);
    m_keys.push_back({entry.date.isValid() ? entry.date.toJulianDay() : std::numeric_limits<int64_t>::min(),
                      amount.value_or(0), amount.has_value(), SearchFolded(entry.counterparty),
                      SearchFolded(entry.number)});
  }
}

std::vector<size_t> ArchiveSearchIndex::Search(const ArchiveQuery& query) const
{
  const bool byDate = query.dateFrom || query.dateTo;
  // An open start equals the marker for a missing date, so comparing with dayFrom alone would let
  // undated entries through when just dateTo is set; hence the separate test in the loop.
  const int64_t dayFrom = query.dateFrom ? query.dateFrom->toJulianDay() : std::numeric_limits<int64_t>::min();
  const int64_t dayTo = query.dateTo ? query.dateTo->toJulianDay() : std::numeric_limits<int64_t>::max();
  const bool byAmount = query.amountFrom || query.amountTo;
  // Text of white space alone folds to empty and so sets no criterion.
  const QString counterparty = SearchFolded(query.counterparty);
  const QString number = SearchFolded(query.number);

  std::vector<size_t> found;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    const Keys& keys = m_keys[i];
    // An entry without a date or an amount is found by no range over them.
    if (byDate && (keys.day == std::numeric_limits<int64_t>::min() || keys.day < dayFrom || keys.day > dayTo))
      continue;
    if (byAmount && (!keys.hasAmount || (query.amountFrom && keys.amount < *query.amountFrom) ||
                     (query.amountTo && keys.amount > *query.amountTo)))
      continue;
    if (query.kind && m_entries[i].kind != *query.kind)
      continue;
    if (!counterparty.isEmpty() && !keys.counterparty.contains(counterparty))
      continue;
    if (!number.isEmpty() && !keys.number.contains(number))
      continue;
    found.push_back(i);
  }
  return found;
}

} // namespace kestrix
