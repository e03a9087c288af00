#include "storage/StoreTransaction.h"

#include "platform/StoreError.h"
#include "storage/StoreLocation.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace kestrix {

struct StoreTransaction::Session {
  std::unique_ptr<RegistryStore> store;
  int units = 0;       // open units
  int openWriters = 0; // open units that wrote
  bool rolledBack = false;
};

namespace {

// The sessions open in this thread; the GUI runs on one thread, so this is the
// whole program's view of the store.
thread_local std::vector<std::shared_ptr<void>> t_sessions;

// Read by every thread that opens the store.
std::atomic<StoreAccess> g_access = StoreAccess::ReadWrite;

} // namespace

void SetStoreAccess(StoreAccess access)
{
  g_access = access;
}

StoreAccess CurrentStoreAccess()
{
  return g_access;
}

StoreTransaction::StoreTransaction()
{
  const QString filePath = StoreFilePath();
  for (const auto& open : t_sessions) {
    auto session = std::static_pointer_cast<Session>(open);
    if (session->store->FilePath() == filePath) {
      m_session = std::move(session);
      break;
    }
  }
  if (!m_session) {
    m_session = std::make_shared<Session>();
    m_session->store = std::make_unique<RegistryStore>(
      filePath, g_access == StoreAccess::ReadOnly ? RegistryStore::OpenMode::ReadOnly : RegistryStore::OpenMode::ReadWrite);
    m_session->store->Begin();
    t_sessions.push_back(m_session);
  }
  ++m_session->units;
}

StoreTransaction::~StoreTransaction()
{
  Rollback();
}

const RegistryStore& StoreTransaction::Reading() const
{
  return *m_session->store;
}

RegistryStore& StoreTransaction::Writing()
{
  if (m_session->rolledBack)
    RaiseRolledBack();
  m_session->store->BeginWrite();
  if (!m_wrote) {
    m_wrote = true;
    ++m_session->openWriters;
  }
  return *m_session->store;
}

void StoreTransaction::RaiseRolledBack() const
{
  throw StoreError(m_session->store->FilePath(), StoreAction::Write,
                   QStringLiteral("同時に行っていた処理が失敗したため、変更を取り消しました。"));
}

void StoreTransaction::Detach()
{
  m_finished = true;
  if (m_wrote)
    --m_session->openWriters;
  if (--m_session->units == 0)
    std::erase_if(t_sessions, [this](const std::shared_ptr<void>& open) { return open == m_session; });
}

void StoreTransaction::Commit()
{
  if (m_finished)
    return;
  Detach();
  if (m_session->rolledBack) {
    if (m_wrote)
      RaiseRolledBack();
    return;
  }
  // Work of units that closed earlier waits here for the last open writer.
  if (m_session->openWriters > 0)
    return;
  // A reader that finishes while others go on leaves their transaction alone.
  if (!m_wrote && m_session->units > 0)
    return;
  try {
    m_session->store->Commit();
  } catch (const StoreError&) {
    // The store rolled the work back; units still open must not write on
    // outside any transaction.
    m_session->rolledBack = true;
    throw;
  }
  if (m_session->units > 0)
    m_session->store->Begin();
}

void StoreTransaction::Rollback()
{
  if (m_finished)
    return;
  Detach();
  if (m_session->rolledBack)
    return;
  if (m_wrote) {
    m_session->store->Rollback();
    m_session->rolledBack = true;
  } else if (m_session->units == 0) {
    // The last unit, and no open unit wrote: nothing is left to commit.
    m_session->store->Rollback();
  }
}

} // namespace kestrix
