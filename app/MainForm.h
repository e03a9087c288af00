#pragma once

#include "core/Amount.h"
#include "core/DocumentModel.h"

#include <QMainWindow>
#include <QRect>
#include <QStringList>

#include <array>
#include <optional>

class QMenu;
class QScrollArea;
class QTimer;

namespace kestrix {

class DocumentPage;
class TSpeedButton2;
class TAboutBox;
class TCalendarForm;
class TFirstMesForm;
class THistListView;
struct DocumentRecord;

// The program's only main window: tool bar, menus, the history panel on the
// left and the document page on the right.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Message boxes titled with the application caption. The format's "%s" are
  // replaced by the arguments in order; at most 511 characters are shown.
  void ShowError(const QString& format, const QStringList& args = {});
  void ShowInfo(const QString& format, const QStringList& args = {});
  void SetAppCaption(const QString& caption) { m_appCaption = caption; }
  static QString FormatMessage(const QString& format, const QStringList& args);
  // True when the command line asks to open the document another program handed over.
  static bool HasHandOverArgument(const QStringList& arguments);

  void LoadPageSetup();
  void SavePageSetup();
  void EndImageMove();
  void UpdateKindButtons();
  void SwitchKind(int32_t reportType);

  // Commands.
  void NewBtnClick();
  void SaveBtnClick();
  void EndBtnClick();
  void HelpMenuClick();
  void BrenvikMenuClick();
  void SupportPageMenuClick();
  void AskMenuClick();
  void OptionMenuClick();
  void VersionInfMenuClick();
  void ShowCalendar();
  void FormKeyDown(int key);

  // The document history. SaveDocument stores the page and returns its key;
  // a key the store cannot hold is reported, nothing is written and the
  // result is empty.
  std::optional<QString> SaveDocument();
  void LoadDocument(const QString& key);
  void OpenDocument(bool isNew, const QString& date, const QString& customer, const QString& subject);
  DocumentRecord PageDocument() const;
  void ShowDocument(const DocumentRecord& record);
  void FillHistoryList();
  // Lists a document just saved without reading the whole history again.
  void ListSavedDocument(const QString& key);
  // Selects the first listed entry with that key; none when no entry has it.
  void SelectHistoryEntry(const QString& key);
  void HistListViewClick();
  void HistListViewColumnClick(int column);
  void CopyHistMenuClick();
  void DeleteHistMenuClick();

  DocumentPage* Page() const { return m_page; }
  int32_t CurrentKind() const { return m_currentKind; }
  QString ConsumptionTaxRatio() const { return m_consumptionTaxRatio; }
  const QString& ProgramVersion() const { return m_programVersion; }
  const QString& ProgramBuild() const { return m_programBuild; }
  double PageScale() const { return m_pageScale; }
  bool HandOverRequested() const { return m_handOver; }
  QString StampPath(int which) const { return which == 1 ? m_stamp1Path : m_stamp2Path; }
  QString LogoPath() const { return m_logoPath; }
  TSpeedButton2* KindButton(int32_t reportType) const { return m_kindButtons[size_t(reportType)]; }
  THistListView* HistListView() const { return m_histListView; }
  int HistSortColumn() const { return m_histSortColumn; }
  int HistSortDirection(int column) const { return m_histSortDirections[size_t(column)]; }
  TFirstMesForm* FirstMesForm() const { return m_firstMesForm; }
  const RoundingRules& Rules() const { return m_rules; }
  RoundingRules& Rules() { return m_rules; }

  // Writes placement and rounding rules (every way of closing ends here).
  void FormClose();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormCreate();
  void FormShow();
  void BuildMenus();
  void BuildToolBar(QWidget* toolPanel);
  QWidget* BuildHistoryPanel();
  void ShowMessage(bool error, const QString& format, const QStringList& args);
  void ShowBlankDocument();
  void FirstTimerTimer();
  void RecalcAfterHandOver();

  DocumentPage* m_page = nullptr;
  QScrollArea* m_scrollBox = nullptr;
  THistListView* m_histListView = nullptr;
  std::array<TSpeedButton2*, kReportTypeCount> m_kindButtons{};
  QTimer* m_firstTimer = nullptr;
  TFirstMesForm* m_firstMesForm = nullptr;
  TAboutBox* m_aboutBox = nullptr;
  TCalendarForm* m_calendarForm = nullptr;

  QString m_appCaption;
  QString m_programVersion;
  QString m_programBuild;
  int32_t m_currentKind = Bill;
  QString m_consumptionTaxRatio = QString::fromLatin1(kDefaultConsumptionTaxRatio);
  QString m_stamp1Path;
  QString m_stamp2Path;
  QString m_logoPath;
  QRect m_logoDesignRect;
  double m_pageScale = 100.0;
  RoundingRules m_rules;
  bool m_handOver = false;
  bool m_shown = false;
  int m_histSortColumn = 0;
  std::array<int, 3> m_histSortDirections{-1, 1, 1};
};

} // namespace kestrix
