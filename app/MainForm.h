#pragma once

#include "controls/XnsGridTypes.h"
#include "core/Amount.h"
#include "core/DocumentModel.h"
#include "core/PageTexts.h"

#include <QMainWindow>
#include <QRect>
#include <QStringList>

#include <array>
#include <optional>

class QEvent;
class QKeyEvent;
class QMenu;
class QScrollArea;
class QTimer;

namespace kestrix {

class DocumentPage;
class TSpeedButton2;
class TAboutBox;
class TCalendarForm;
class TFirstMesForm;
class TItemNameModifyForm;
class TLabelModifyForm;
class THistListView;
struct DocumentRecord;

// The program's only main window: tool bar, menus, the history panel on the
// left and the document page on the right. The page's texts are what the
// calculation chain reads and writes.
class TMainForm : public QMainWindow, public PageTexts {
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
  QString ConsumptionTaxRatio() const override { return m_consumptionTaxRatio; }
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
  const RoundingRules& Rules() const override { return m_rules; }
  RoundingRules& Rules() { return m_rules; }

  // Writes placement and rounding rules (every way of closing ends here).
  void FormClose();

  // Editing the page (MainFormEditing.cpp). Sender is the control the event
  // belongs to; for the amount boxes that is the box, not its inner edit.
  void GridAfterEdit(QObject* Sender, int ARow, int ACol, QString& DispStr);
  void GridDispCellStr(QObject* Sender, int ARow, int ACol, QString& DispStr);
  void GridCellAttr(QObject* Sender, int ARow, int ACol, StrPosX& PosX, StrPosY& PosY);
  void GridStartEdit(QObject* Sender, int ARow, int ACol);
  void GridEnter(QObject* Sender);
  void GridExit(QObject* Sender);
  void GridKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  void GridMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void EditKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  void MoneyEditKeyPress(QObject* Sender, QChar& Key);
  void EditEnter(QObject* Sender);
  void EditExit(QObject* Sender);
  void SubtotalEditChange(QObject* Sender);
  void TaxEditChange(QObject* Sender);
  void TotalEditChange(QObject* Sender);
  void Modify2LabelClick(QObject* Sender);
  void YearEditDblClick(QObject* Sender);
  void MainPanelClick(QObject* Sender);
  void ScrollBoxClick(QObject* Sender);
  void ScrollBoxMouseWheelDown(QObject* Sender);
  void ScrollBoxMouseWheelUp(QObject* Sender);

  // The page texts the calculation chain works on.
  QString QuantityText(int row) const override;
  QString UnitPriceText(int row) const override;
  QString AmountText(int row) const override;
  void SetAmountText(int row, const QString& storedText) override;
  void RedrawGrid() override;
  QString SubtotalText() const override;
  void SetSubtotalText(const QString& text) override;
  QString TaxText() const override;
  void SetTaxText(const QString& text) override;
  QString TotalText() const override;
  void SetTotalText(const QString& text) override;
  void SetMoneyText(const QString& text) override;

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
  void FirstTimerTimer();
  void RecalcAfterHandOver();
  void BindPageEvents();
  // Clicks and wheel turns on the page and the grey area around it.
  bool PageEvent(QObject* watched, QEvent* event);
  // The next (or previous) tab stop of the window after sender, wrapping.
  QWidget* TabNeighbour(QWidget* sender, bool next) const;

  DocumentPage* m_page = nullptr;
  QScrollArea* m_scrollBox = nullptr;
  THistListView* m_histListView = nullptr;
  std::array<TSpeedButton2*, kReportTypeCount> m_kindButtons{};
  QTimer* m_firstTimer = nullptr;
  TFirstMesForm* m_firstMesForm = nullptr;
  TAboutBox* m_aboutBox = nullptr;
  TCalendarForm* m_calendarForm = nullptr;
  TLabelModifyForm* m_labelModifyForm = nullptr;
  TItemNameModifyForm* m_itemNameModifyForm = nullptr;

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
  struct PreviewedKey {
    const QKeyEvent* event = nullptr;
    quint64 timestamp = 0;
  } m_previewedKey;
  // Set while the chain writes a box, so the box's change handler does not
  // start the chain again from inside it.
  bool m_writingAmounts = false;
  int m_wheelRemainder = 0;
  int m_histSortColumn = 0;
  std::array<int, 3> m_histSortDirections{-1, 1, 1};
};

} // namespace kestrix
