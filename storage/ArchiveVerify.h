#pragma once

#include "core/ArchiveEntry.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kestrix {

// What a check of the archive folder against the index found: files the
// index names that are gone, files whose content no longer has the recorded
// SHA-256, and files in the folder the index does not name.
struct ArchiveFindings {
  int checked = 0;          // entries whose file was read and matched
  QStringList missing;      // file names
  QStringList changed;
  QStringList unindexed;
  bool Clean() const { return missing.isEmpty() && changed.isEmpty() && unindexed.isEmpty(); }
};

// Reads every file of the entries in the folder and compares its hash; lists
// the regular files and links of the folder's top level that no entry names.
ArchiveFindings VerifyArchive(const std::vector<ArchiveEntry>& entries, const QString& folder);

// The findings as lines for the user (a summary first).
QString ArchiveFindingsText(const ArchiveFindings& findings, const QString& folder);

} // namespace kestrix
