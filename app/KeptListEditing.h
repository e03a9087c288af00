#pragma once

#include "app/ListEditForm.h"
#include "app/Messages.h"
#include "app/Result.h"

#include <QStringList>

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrix {

// One visit of a kept list's dialog, the same for the customers and the
// items: the list read from the store, edited in the dialog, written back
// when it changed. The list becomes what the store now holds. Returns the
// row the user picked (-1: none), or nothing when the dialog was cancelled
// or the store refused; a failure is shown by `messages`.
template <class List>
std::optional<int> EditKeptList(TListEditForm& form, const Messages& messages, List& list)
{
  using Entry = typename std::decay_t<decltype(list.Entries())>::value_type;
  const Result<List> read = Attempt([] { return List::Read(); });
  if (!messages.Report(read))
    return std::nullopt;
  list = *read;
  std::vector<QStringList> rows = list.Rows();
  int picked = -1;
  if (!form.Execute(rows, picked))
    return std::nullopt;
  List edited;
  std::vector<Entry> entries;
  for (const QStringList& row : rows)
    entries.push_back(Entry::FromFields(row));
  edited.SetEntries(std::move(entries));
  if (edited.Entries() != list.Entries()) {
    const Result<void> saved = Attempt([&] { edited.Save(); });
    if (!messages.Report(saved))
      return std::nullopt;
  }
  list = std::move(edited);
  return picked;
}

} // namespace kestrix
