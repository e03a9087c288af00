#pragma once

#include "platform/StoreError.h"

#include <QString>

class QIODevice;

namespace kestrix {

class RegistryStore;

// A backup or a restore that was refused or failed; Message() is the message
// to show, naming the file, with the reason on the lines after it. Nothing
// was changed: neither the store nor an existing backup file.
class BackupError : public StoreError {
public:
  using StoreError::StoreError;
};

// Writes the whole store (every key under HKEY_CURRENT_USER\Software\Brenvik\LedgixFree)
// to a ".qxf" file in the registry editor's export format and returns the
// message that says so. The file is replaced only when it was written
// completely. Raises BackupError.
QString BackupToFile(const QString& path);

// Merges a ".qxf" file into the store: all of it, or, when the file is damaged
// or touches a key outside ours, nothing at all. Before it changes anything it
// writes the store as it was to a safety backup beside the store file
// ("before-restore-<date>-<time>.qxf", the newest kSafetyBackupsKept kept).
// Returns the message that says the restore is done, with a line naming the
// safety backup, so a wrong restore can be undone. Raises BackupError.
QString RestoreFromFile(const QString& path);
inline constexpr int kSafetyBackupsKept = 5;
// The newest safety backup beside the store file; empty when there is none.
QString NewestSafetyBackup();

// The content of a backup file applied to the store within the caller's
// transaction; raises RegFileFormatError or StoreError, and the caller rolls back.
void ImportRegFile(const QByteArray& content, RegistryStore& store);
// The whole store in the backup format; false when the device refused a write.
// Raises RegFileFormatError for names the format cannot carry apart.
bool ExportRegFile(const RegistryStore& store, QIODevice& device);

} // namespace kestrix
