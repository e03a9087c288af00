#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace kestrix {

class RegistryStore;

// What a backup or a restore did, with the message to show (or print).
struct BackupResult {
  bool ok = false;
  QString message;
};

// Writes the whole store (every key under HKEY_CURRENT_USER\Software\Brenvik\LedgixFree)
// to a ".qxf" file in the registry editor's export format. The file is
// replaced only when it was written completely.
BackupResult BackupToFile(const QString& path);

// Merges a ".qxf" file into the store: all of it, or, when the file is damaged
// or touches a key outside ours, nothing at all. Before it changes anything it
// writes the store as it was to a safety backup beside the store file
// ("before-restore-<date>-<time>.qxf", the newest kSafetyBackupsKept kept) and
// names it in the success message, so a wrong restore can be undone.
BackupResult RestoreFromFile(const QString& path);
inline constexpr int kSafetyBackupsKept = 5;

// The content of a backup file applied to the store within the caller's
// transaction; raises RegFileFormatError or StoreError, and the caller rolls back.
void ImportRegFile(const QByteArray& content, RegistryStore& store);
// The whole store in the backup format; false when the device refused a write.
bool ExportRegFile(const RegistryStore& store, QIODevice& device);

// "--backup FILE" or "--restore FILE" (arguments without the program name):
// runs the command, prints its message to standard error and returns the exit
// status, 0 only on success. Returns -1 when the arguments ask for neither,
// so that the window opens.
int RunBackupCommandLine(const QStringList& arguments);

} // namespace kestrix
