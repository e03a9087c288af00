#include "app/BackupCommands.h"

#include "app/FileDialog.h"

#include "app/HistoryCommands.h"
#include "app/Messages.h"
#include "app/PageImages.h"
#include "app/StartupShutdown.h"
#include "storage/Backup.h"
#include "storage/RegIniFile.h"


namespace kestrix {

namespace {

TFileDialog* MakeBackupDialog(QWidget* window, const char* name, QFileDialog::AcceptMode mode)
{
  return new TFileDialog(window, QString::fromLatin1(name), mode, QStringLiteral("Kestrixフリー版ファイル(*.qxf)"),
                         QStringLiteral("qxf"));
}

} // namespace

BackupCommands::BackupCommands(QWidget* window, HistoryCommands& history, StartupShutdown& session,
                               PageImages& images, const Messages& messages)
    : m_history(history), m_session(session), m_images(images), m_messages(messages),
      m_backupSaveDialog([window] { return MakeBackupDialog(window, "BackupSaveDialog", QFileDialog::AcceptSave); }),
      m_backupOpenDialog([window] { return MakeBackupDialog(window, "BackupOpenDialog", QFileDialog::AcceptOpen); })
{
}

void BackupCommands::BackupMenuClick()
{
  m_images.EndImageMove();
  const QString path = m_backupSaveDialog->Execute();
  if (path.isEmpty())
    return;
  // The extension, a read-only or special file and the store's own file are
  // refused by the backup itself, with their messages.
  const Result<QString> done = Attempt([&] { return BackupToFile(path); });
  if (m_messages.Report(done))
    m_messages.ShowInfo(QStringLiteral("%s"), {*done});
}

void BackupCommands::ReadBackupMenuClick()
{
  m_images.EndImageMove();
  const QString path = m_backupOpenDialog->Execute();
  if (path.isEmpty())
    return;
  // The window shows what the store holds after the restore, so unsaved
  // work on the page is the user's to keep first.
  if (!m_history.ConfirmReplacePage())
    return;
  // What closing the window would write goes in first, so the restore merges
  // over the program's state as it is, and then everything is read back from
  // the store: nothing restored is overwritten when the window closes.
  const Result<QString> done = Attempt([&] {
    try {
      m_session.WriteClosingState();
    } catch (const StoreReplacedError&) {
      // Restored from elsewhere already: the window's state is stale, and
      // this restore and the reload after it replace it anyway.
    }
    return RestoreFromFile(path);
  });
  if (!m_messages.Report(done))
    return;
  const Result<void> reloaded = Attempt([this] { m_session.ReloadFromStore(); });
  m_messages.Report(reloaded);
  m_messages.ShowInfo(QStringLiteral("%s"), {*done});
}

} // namespace kestrix
