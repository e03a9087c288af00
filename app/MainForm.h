#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QScrollArea;
class QSplitter;

namespace kestrix {

class ArchiveCommands;
class BackupCommands;
class CompanyInfoCommand;
class CustomerListCommand;
class DocumentBinding;
class DocumentPage;
class FunctionKeyPreview;
class HelpCommands;
class ConvertCommand;
class DocumentDetailsCommand;
class HistoryCommands;
class InstallPathRecord;
class JpPintExportCommand;
class ItemListCommand;
class KindSwitch;
class Messages;
class OptionsCommand;
class PageCalculation;
class PageEditing;
class RowCommands;
class PageImages;
class PageSetup;
class PrintCommand;
class StartupShutdown;
class THistListView;

// The program's only main window: a frame holding the tool bar, the menus,
// the history list on the left and the document page on the right. It builds
// them and forwards every command to the object that owns it; docs/architecture.md
// says which object owns what.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // F1 to F5, seen before the focused control sees them.
  void FormKeyDown(int key);
  void EndBtnClick();

  DocumentPage* Page() const { return m_page; }
  THistListView* HistListView() const { return m_histListView; }
  const QString& ProgramVersion() const { return m_programVersion; }
  const QString& ProgramBuild() const { return m_programBuild; }

  Messages& Msgs() const { return *m_messages; }
  PageSetup& Setup() const { return *m_pageSetup; }
  PageCalculation& Calculation() const { return *m_calculation; }
  DocumentBinding& Binding() const { return *m_binding; }
  PageImages& Images() const { return *m_images; }
  KindSwitch& Kinds() const { return *m_kinds; }
  HistoryCommands& History() const { return *m_history; }
  CompanyInfoCommand& Company() const { return *m_company; }
  OptionsCommand& Options() const { return *m_options; }
  BackupCommands& Backup() const { return *m_backup; }
  PageEditing& Editing() const { return *m_editing; }
  RowCommands& Rows() const { return *m_rows; }
  HelpCommands& Help() const { return *m_help; }
  StartupShutdown& Session() const { return *m_session; }
  PrintCommand& Printing() const { return *m_print; }
  ArchiveCommands& Archive() const { return *m_archive; }
  JpPintExportCommand& JpPintExport() const { return *m_jpPint; }
  CustomerListCommand& Customers() const { return *m_customers; }
  ItemListCommand& ItemsList() const { return *m_itemList; }

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void RunCommand(const std::function<void()>& command);
  void BuildMenus();
  // The commands on a whole document: its menu, and the history popup's items.
  void BuildDocumentCommands();
  QWidget* BuildToolBar();
  QWidget* BuildHistoryPanel();

  QString m_programVersion;
  QString m_programBuild;
  DocumentPage* m_page = nullptr;
  QScrollArea* m_scrollBox = nullptr;
  QSplitter* m_splitter = nullptr;
  THistListView* m_histListView = nullptr;
  // First of all, so start-up's one write runs while the rest is built.
  std::unique_ptr<InstallPathRecord> m_installPath;
  std::unique_ptr<Messages> m_messages;
  std::unique_ptr<PageSetup> m_pageSetup;
  std::unique_ptr<PageCalculation> m_calculation;
  std::unique_ptr<DocumentBinding> m_binding;
  std::unique_ptr<KindSwitch> m_kinds;
  std::unique_ptr<HistoryCommands> m_history;
  std::unique_ptr<CompanyInfoCommand> m_company;
  std::unique_ptr<OptionsCommand> m_options;
  std::unique_ptr<BackupCommands> m_backup;
  std::unique_ptr<PrintCommand> m_print;
  std::unique_ptr<ArchiveCommands> m_archive;
  std::unique_ptr<ConvertCommand> m_convert;
  std::unique_ptr<DocumentDetailsCommand> m_details;
  std::unique_ptr<JpPintExportCommand> m_jpPint;
  PageImages* m_images = nullptr;
  PageEditing* m_editing = nullptr;
  RowCommands* m_rows = nullptr;
  HelpCommands* m_help = nullptr;
  StartupShutdown* m_session = nullptr;
  FunctionKeyPreview* m_keyPreview = nullptr;
  CustomerListCommand* m_customers = nullptr;
  ItemListCommand* m_itemList = nullptr;
  bool m_shown = false;
};

} // namespace kestrix
