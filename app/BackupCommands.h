#pragma once

class QFileDialog;
class QWidget;

namespace kestrix {

class HistoryCommands;
class Messages;
class PageImages;
class StartupShutdown;

// The file menu's backup commands: all data written to a ".qxf" file, and a
// ".qxf" file merged back into the store, after which the window shows what
// the store now holds.
class BackupCommands {
public:
  BackupCommands(QWidget* window, HistoryCommands& history, StartupShutdown& session, PageImages& images,
                 const Messages& messages);

  void BackupMenuClick();
  void ReadBackupMenuClick();

  QFileDialog* BackupSaveDialog() const { return m_backupSaveDialog; }
  QFileDialog* BackupOpenDialog() const { return m_backupOpenDialog; }

private:
  HistoryCommands& m_history;
  StartupShutdown& m_session;
  PageImages& m_images;
  const Messages& m_messages;
  QFileDialog* m_backupSaveDialog;
  QFileDialog* m_backupOpenDialog;
};

} // namespace kestrix
