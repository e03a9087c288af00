#pragma once

#include "core/ArchiveEntry.h"
#include "platform/RegistryValue.h"

#include <QSet>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kestrix {

class RegistryStore;

// The archive's index: HKEY_CURRENT_USER\Software\Brenvik\LedgixFree\ArchiveIndex,
// one section per archived file, named by the entry's id. It lives in the
// store, so every backup carries it. Entries are only added: the program
// never changes or deletes one.
inline constexpr auto kArchiveIndexKey = "ArchiveIndex";

// Every entry, in the order of their ids (the time they were archived).
// Raises StoreError.
std::vector<ArchiveEntry> ReadArchiveEntries();

// Adds the entry under its id; raises StoreError when the store fails, and
// when an entry of that id exists already (it is never replaced).
void AddArchiveEntry(const ArchiveEntry& entry);

// The newest version archived for a history key; none when the document
// was never issued.
std::optional<ArchiveEntry> LatestArchiveEntry(const QString& documentKey);

// The history keys of every document issued at least once, as FoldedHistoryKey
// gives them, read in one pass.
QSet<QString> IssuedDocumentKeys();
// Whether the document saved under the key was issued.
bool IsIssued(const QString& documentKey);
// A history key as IssuedDocumentKeys holds it: the store folds the case of
// ASCII letters in names, and nothing else.
QString FoldedHistoryKey(const QString& key);

// The index as the store holds it, every value of every entry, to be put
// back after a restore merged a backup over it.
using ArchiveIndexValues = std::vector<std::pair<QString, std::vector<RegistryValue>>>;
ArchiveIndexValues ReadArchiveIndexValues(const RegistryStore& store);
// Puts every entry of values back as it was (within the caller's write
// transaction): a restore adds the backup's entries and loses none.
void KeepArchiveIndexValues(RegistryStore& store, const ArchiveIndexValues& values);

} // namespace kestrix
