#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace kestrix {

// Values a command keeps on a saved document's history entry beside the
// fields and rows the history itself stores (the electronic invoice's
// period and buyer, for example). Saving the document again writes its
// own values only, so these stay; an entry that never held one reads as
// empty, and older entries and backups read as before.

// The named values of the entry; a missing value, or a missing entry, reads
// as an empty text. An empty key reads nothing.
std::map<QString, QString> ReadDocumentEntryValues(const QString& key, const QStringList& names);

// Writes the values to the entry, an empty text deleting its value, in one
// unit of work. Only an entry that exists is written: false, with nothing
// written, for a document not saved yet. Raises StoreError when the store
// fails.
bool WriteDocumentEntryValues(const QString& key, const std::map<QString, QString>& values);

} // namespace kestrix
