#pragma once

#include "platform/RegistryValue.h"
#include "platform/StoreError.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrix {

// The key every store path starts from, as a backup file spells it.
inline constexpr char kRegistryRootPath[] = "HKEY_CURRENT_USER\\Software\\Brenvik\\LedgixFree";

// A registry-like tree of keys and named values in one SQLite database file.
// Key and value names compare without regard to ASCII letter case and keep
// the spelling first written; subkeys enumerate in that case-insensitive order,
// values in the order they were first written. Every failure raises StoreError
// with a message naming the file; a damaged file, or one that is not a store,
// raises StoreDamagedError and is never written to. Transactions are explicit: Begin (and
// BeginWrite before writing), then Commit or Rollback; an open transaction is
// rolled back on destruction. The file uses SQLite's write-ahead log, so
// readers in other processes never stop a writer, nor a writer them.
class RegistryStore {
public:
  using KeyId = int64_t;
  static constexpr KeyId kRootKey = 1;
  static constexpr int kMaxKeyNameLength = 255;
  static constexpr int kBusyTimeoutMs = 2000;

  enum class OpenMode {
    ReadWrite, // creates the file (and its folder) when missing; a file or
               // folder without write permission is still opened for reading
    ReadOnly,  // never creates or changes anything; a missing file is an error
  };

  // Opens the database file (":memory:" for a private store in memory).
  explicit RegistryStore(const QString& filePath, OpenMode mode = OpenMode::ReadWrite);
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  const QString& FilePath() const { return m_filePath; }

  // A read transaction: everything read until Commit or Rollback comes from
  // one snapshot, while another connection may write.
  void Begin();
  // Makes the transaction a write transaction, waiting up to the busy timeout
  // for another writer; what was read before may be read again newer. Raises
  // StoreError on a connection that can only read, and when another writer
  // kept the file past the timeout; the transaction then goes on reading.
  void BeginWrite();
  void Commit();   // on failure the transaction is rolled back, then StoreError is raised
  void Rollback(); // never raises
  bool InTransaction() const;
  bool IsReadOnly() const;

  // A name the registry and its export format can hold as one key: 1 to 255
  // characters of valid text, without a backslash, a line break or a NUL.
  static bool IsValidKeyName(const QString& name);
  // Why a key name is refused, for the store's message.
  static QString KeyNameRefusal(const QString& name);
  // A name the export format can hold as one value: valid text without a line
  // break or a NUL (the empty name is the key's default value).
  static bool IsValidValueName(const QString& name);
  static QString ValueNameRefusal(const QString& name);

  std::optional<KeyId> FindSubkey(KeyId parent, const QString& name) const;
  // The subkey of that name, created when missing; raises StoreKeyNameError for a bad name.
  KeyId CreateSubkey(KeyId parent, const QString& name);
  // The direct subkeys in enumeration order.
  std::vector<std::pair<KeyId, QString>> Subkeys(KeyId parent) const;
  // Deletes a key with everything below it; the root key itself is only emptied.
  void DeleteKey(KeyId key);

  std::optional<RegistryValue> Value(KeyId key, const QString& name) const;
  std::vector<RegistryValue> Values(KeyId key) const;
  bool HasValues(KeyId key) const;
  // Raises StoreKeyNameError for a name IsValidValueName refuses.
  void SetValue(KeyId key, const RegistryValue& value);
  void DeleteValue(KeyId key, const QString& name);

  // For every direct subkey of parent, in enumeration order: its name and the
  // texts of the named values (empty for a missing or non-text value), read in
  // one query.
  std::vector<std::pair<QString, QStringList>> SubkeyTexts(KeyId parent, const QStringList& valueNames) const;

  // How many times the whole content was replaced from outside (a restore):
  // a window that read the store at one generation must not write what it
  // holds back over another. 0 for a store never restored. The count lives
  // beside the key tree, so backups neither carry nor restore it.
  int64_t Generation() const;
  // Counts one more replacement; within a write transaction.
  void AdvanceGeneration();

private:
  using Access = StoreAction;
  enum StatementId {
    kFindSubkey,
    kInsertSubkey,
    kSubkeys,
    kDeleteKey,
    kDeleteSubkeys,
    kDeleteKeyValues,
    kValue,
    kValues,
    kHasValues,
    kSetValue,
    kDeleteValue,
    kValuesByName,
    kStatementCount
  };
  class Query;

  sqlite3_stmt* Prepared(StatementId id, Access access) const;
  void Execute(const char* sql, Access access) const;
  void CreateSchema();
  [[noreturn]] void Raise(Access access, int code) const;

  QString m_filePath;
  sqlite3* m_db = nullptr;
  bool m_writing = false;
  mutable int m_lastCode = 0; // of the last error raised
  mutable std::array<sqlite3_stmt*, kStatementCount> m_statements{};
};

} // namespace kestrix
