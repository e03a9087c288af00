#include "app/InstallPathRecord.h"

#include "core/SettingsKeys.h"
#include "storage/QXRegIni.h"
#include "storage/StoreTransaction.h"

#include <QCoreApplication>

namespace kestrix {

InstallPathRecord::InstallPathRecord()
{
  // The command lines that build the window without showing it open the
  // store for reading only: they record nothing, as a window never shown
  // never did.
  if (CurrentStoreAccess() != StoreAccess::ReadWrite)
    return;
  m_writing = std::async(std::launch::async, [path = QCoreApplication::applicationFilePath()] {
    RecordSetting(QString::fromLatin1(keys::SystemSetting), QString::fromLatin1(keys::InstallExe), path);
  });
}

InstallPathRecord::~InstallPathRecord()
{
  Wait();
}

void InstallPathRecord::Wait()
{
  if (m_writing.valid())
    m_writing.get();
}

} // namespace kestrix
