#pragma once

#include "platform/RegistryStore.h"

#include <memory>

namespace kestrix {

// One unit of work on the store file (StoreFilePath()). Units that are open at
// the same time in one thread share a single database transaction, so a
// document and the setting that points to it become durable together, and
// two open units can never lock each other out. A unit that wrote commits the
// shared work when no other open unit has written anything: its Commit
// raises when that fails. When a unit that wrote rolls back, the shared
// transaction is rolled back at once: the other units can still read, but
// their writes raise, and so do the commits of those that wrote.
// How this process opens the store file. The window reads and writes, and
// creates the file when it is missing. A command that only reads opens it
// for reading: it creates nothing, a missing file is an error, and every
// write raises the store's read-only message.
enum class StoreAccess { ReadWrite, ReadOnly };
void SetStoreAccess(StoreAccess access);
StoreAccess CurrentStoreAccess();

class StoreTransaction {
public:
  StoreTransaction();
  ~StoreTransaction(); // rolls back when neither Commit nor Rollback was called
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  const RegistryStore& Reading() const;
  // The store for a write; raises StoreError when the shared transaction was
  // already rolled back by another unit.
  RegistryStore& Writing();

  void Commit();   // raises StoreError when the work could not be made durable
  void Rollback(); // never raises
  bool IsFinished() const { return m_finished; }

private:
  struct Session;
  void Detach();
  [[noreturn]] void RaiseRolledBack() const;

  std::shared_ptr<Session> m_session;
  bool m_wrote = false;
  bool m_finished = false;
};

} // namespace kestrix
