#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kestrix {

// Entries kept once in the store for picking into documents: the lists live
// in keys of their own beside the history ("customers", "items"), one section
// per entry named after the entry, so backups and restores carry them with
// everything else. Every failure raises StoreError.

// The fields of every entry under the key, each in the order of names (a
// missing value or one of another type reads as empty), in list order.
std::vector<QStringList> ReadKeptList(const QString& key, const QStringList& names);

// Replaces everything under the key by rows (the first field of each the
// entry's name, kept once), in one unit of work: all of it or, on a
// failure, nothing.
void SaveKeptList(const QString& key, const QStringList& names, const std::vector<QStringList>& rows);

// A list of entries of type T (with Fields(), FromFields() and FieldNames()),
// each found by its name: names are kept once, compared as typed.
template <typename T>
class KeptList {
public:
  const std::vector<T>& Entries() const { return m_entries; }
  void SetEntries(std::vector<T> entries) { m_entries = std::move(entries); }
  bool IsEmpty() const { return m_entries.empty(); }

  // The entry of that name; null when there is none.
  const T* Find(const QString& name) const
  {
    for (const T& entry : m_entries)
      if (entry.name == name)
        return &entry;
    return nullptr;
  }
  // Replaces the entry of the same name, or adds it at the end.
  void Put(const T& entry)
  {
    for (T& kept : m_entries)
      if (kept.name == entry.name) {
        kept = entry;
        return;
      }
    m_entries.push_back(entry);
  }
  QStringList Names() const
  {
    QStringList names;
    names.reserve(qsizetype(m_entries.size()));
    for (const T& entry : m_entries)
      names.append(entry.name);
    return names;
  }
  std::vector<QStringList> Rows() const
  {
    std::vector<QStringList> rows;
    rows.reserve(m_entries.size());
    for (const T& entry : m_entries)
      rows.push_back(entry.Fields());
    return rows;
  }

protected:
  void ReadFrom(const QString& key)
  {
    // A restore merges a backup's list into the one kept, so a name may
    // come twice; the first one counts, as Find would find it.
    m_entries.clear();
    for (const QStringList& fields : ReadKeptList(key, T::FieldNames())) {
      T entry = T::FromFields(fields);
      if (!entry.name.isEmpty() && !Find(entry.name))
        m_entries.push_back(std::move(entry));
    }
  }
  void SaveTo(const QString& key) const { SaveKeptList(key, T::FieldNames(), Rows()); }

private:
  std::vector<T> m_entries;
};

} // namespace kestrix
