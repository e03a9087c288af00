#pragma once

#include <QString>

namespace kestrix {

// Where issued PDFs are archived and who corrects them, as the options set
// them (QXRegIni section ARCHIVE_SETTING).
struct ArchiveOptions {
  QString folder;   // empty: the default, a folder "archive" beside the store
  QString userName; // empty: the login name
};

ArchiveOptions ReadArchiveOptions();       // raises StoreError
void SaveArchiveOptions(const ArchiveOptions& options); // raises StoreError

// The archive folder in use: the one the options name, or "archive" beside the store file.
QString ArchiveFolderPath(const ArchiveOptions& options);
QString DefaultArchiveFolder();
// The user name recorded with a correction: the options' one, or the login name.
QString ArchiveUserName(const ArchiveOptions& options);

} // namespace kestrix
