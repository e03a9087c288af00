#pragma once

#include <QString>

#include <stdexcept>

namespace kestrix {

// What was being done with the store file when it failed.
enum class StoreAction { Open, Read, Write };

// The one wording of every store failure: "設定ファイル[path]を開けません。",
// "…を読み込めません。" or "…に書き込めません。", then the reason on a line of its own.
QString StoreMessage(const QString& filePath, StoreAction action, const QString& reason);

// Every failure of the settings store. Message() is a Japanese message that
// names the database file in square brackets, ready to be shown to the user;
// what() is the same in UTF-8, cut at a NUL a name may hold.
class StoreError : public std::runtime_error {
public:
  explicit StoreError(const QString& message);
  StoreError(const QString& filePath, StoreAction action, const QString& reason);
  const QString& Message() const { return m_message; }

private:
  QString m_message;
};

// A key or value name that the store and the backup file cannot hold: see
// RegistryStore::IsValidKeyName and IsValidValueName.
class StoreKeyNameError : public StoreError {
public:
  using StoreError::StoreError;
};

// A store file that is damaged or is not a settings store at all: it is never
// written to, and the user has to move it aside to start afresh.
class StoreDamagedError : public StoreError {
public:
  using StoreError::StoreError;
};

} // namespace kestrix
