#pragma once

#include "platform/StoreError.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kestrix {

class StoreTransaction;
struct RegistryValue;

// What a window holds was read before a restore replaced the store's content
// (RegIniFile::CheckNotReplacedSince); nothing was written.
class StoreReplacedError : public StoreError {
public:
  explicit StoreReplacedError(const QString& filePath);
  const QString& FilePath() const { return m_filePath; }

private:
  QString m_filePath;
};

// INI-style view of one key of the store: a section is a subkey, a key is a
// named value in it. The empty section names the viewed key itself. An object
// is one transaction: what it writes becomes durable together when Close
// commits it; an object destroyed without Close (an error on the way, a
// command that returned early) leaves the store as it was, and so does a
// crash. Reads never write: the viewed key is created with the first write.
// Every failure raises StoreError (or one of its subclasses).
class RegIniFile {
public:
  ~RegIniFile(); // rolls back what was written unless Close committed it; never raises
  RegIniFile(const RegIniFile&) = delete;
  RegIniFile& operator=(const RegIniFile&) = delete;

  // Every typed read gives def when the section or the value is missing, and
  // also when the value has a type the read cannot use: a setting that another
  // program or an edited backup stored with the wrong type reads as its
  // default and never stops a command.

  // The text of a string value.
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // The text of a string value, or the decimal text of a number (a value that
  // may have been stored either way, such as the consumption-tax ratio).
  QString ReadText(const QString& section, const QString& key, const QString& def) const;
  void WriteString(const QString& section, const QString& key, const QString& value);
  // A number as stored; a text parsed as a decimal integer, def when it is not one.
  int32_t ReadInteger(const QString& section, const QString& key, int32_t def) const;
  // A number, except over an existing text value: then its decimal text, so the value stays text.
  void WriteInteger(const QString& section, const QString& key, int32_t value);
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  void WriteBool(const QString& section, const QString& key, bool value); // the text "1" or "0"
  // True when the section holds a value of that name, of any type.
  bool ValueExists(const QString& section, const QString& key) const;
  // Deletes the value; a missing one is no error.
  void DeleteKey(const QString& section, const QString& key);

  // The sections in the store's enumeration order (case-insensitive name order).
  QStringList ReadSections() const;
  // The section's text values as their names and texts, in the store's
  // order; values of other types are left out.
  std::vector<std::pair<QString, QString>> ReadSectionTexts(const QString& section) const;
  // True when the section exists and holds at least one value.
  bool SectionExists(const QString& section) const;
  // Deletes the section with its values; a missing section is no error.
  void EraseSection(const QString& section);
  // Every section with the ReadString texts of the named values (empty for a
  // missing value or one of another type), in enumeration order, read in one pass.
  std::vector<std::pair<QString, QStringList>> ReadSectionValues(const QStringList& valueNames) const;

  // True when the store file can only be read (a read-only file or folder):
  // every write raises the store's read-only message.
  bool IsReadOnly() const;

  // The store's generation (RegistryStore::Generation) as this object reads it.
  int64_t StoreGeneration() const;
  // Raises StoreReplacedError when the store's generation is no longer
  // readAt: what the caller read then was replaced by a restore since, and
  // writing it back would undo that. Checked under the write lock, so nothing
  // can replace the store between this check and the writes after it.
  void CheckNotReplacedSince(int64_t readAt);

  // Takes the store's write lock now, before anything is written: what is
  // read after it cannot be changed by another window or process until this
  // object closes (a counter read and advanced in one unit). Raises
  // StoreError, the read-only message on a store that can only be read.
  void BeginWrite();

  // Commits everything written through this object; raises StoreError on
  // failure, and then nothing of it was written. Every object that wrote must
  // be closed.
  void Close();

protected:
  // keyPath: the viewed key below the root key, created when missing.
  explicit RegIniFile(const QStringList& keyPath);

private:
  std::optional<int64_t> ViewedKey() const;
  int64_t CreateViewedKey();
  std::optional<int64_t> SectionKey(const QString& section) const;
  int64_t CreateSectionKey(const QString& section);
  std::optional<RegistryValue> Value(const QString& section, const QString& key) const;

  std::unique_ptr<StoreTransaction> m_transaction;
  QStringList m_keyPath;
};

} // namespace kestrix
