#pragma once

#include "app/OnFirstUse.h"

class QWidget;

namespace kestrix {

class HistoryCommands;
class Messages;
class PageImages;
class StartupShutdown;
class TFileDialog;

// The file menu's backup commands: all data written to a ".qxf" file, and a
// ".qxf" file merged back into the store, after which the window shows what
// the store now holds.
class BackupCommands {
public:
  BackupCommands(QWidget* window, HistoryCommands& history, StartupShutdown& session, PageImages& images,
                 const Messages& messages);

  void BackupMenuClick();
  void ReadBackupMenuClick();

  TFileDialog* BackupSaveDialog() const { return m_backupSaveDialog; }
  TFileDialog* BackupOpenDialog() const { return m_backupOpenDialog; }

private:
  HistoryCommands& m_history;
  StartupShutdown& m_session;
  PageImages& m_images;
  const Messages& m_messages;
  OnFirstUse<TFileDialog> m_backupSaveDialog;
  OnFirstUse<TFileDialog> m_backupOpenDialog;
};

} // namespace kestrix
