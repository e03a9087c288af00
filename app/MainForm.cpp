#include "app/MainForm.h"

#include "app/AboutBox.h"
#include "app/CalendarForm.h"
#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "app/FirstMesForm.h"
#include "app/HistListView.h"
#include "app/ItemNameModifyForm.h"
#include "app/LabelModifyForm.h"
#include "app/PageImage.h"
#include "app/WebAddresses.h"
#include "controls/BaseEdit.h"
#include "controls/BgrColor.h"
#include "controls/BitBtn2.h"
#include "controls/BorderEdit.h"
#include "controls/SpeedButton2.h"
#include "core/CalculationChain.h"
#include "core/DocumentRecord.h"
#include "platform/VersionInfo.h"
#include "storage/DocumentHistory.h"
#include "storage/QXRegIni.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kestrix {

namespace {

constexpr int kMaxMessageLength = 511;
const QString kSystemSetting = QString::fromLatin1(keys::SystemSetting);
const QString kSentinel = QString::fromLatin1(keys::NoneSentinel);

QFont PGothic(int pixelSize)
{
  QFont font(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(pixelSize);
  return font;
}

void SetBackground(QWidget* widget, uint32_t bgr)
{
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, BgrColor(bgr));
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Kestrix フリー版"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(PGothic(13));

  BuildMenus();

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* toolPanel = new QWidget(central);
  toolPanel->setObjectName(QStringLiteral("ToolPanel"));
  toolPanel->setFixedHeight(38);
  SetBackground(toolPanel, colors::White);
  BuildToolBar(toolPanel);
  outer->addWidget(toolPanel);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(BuildHistoryPanel());

  m_scrollBox = new QScrollArea(central);
  m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
  m_scrollBox->setFrameShape(QFrame::NoFrame);
  m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetBackground(m_scrollBox->viewport(), colors::ScrollBox);
  SetBackground(m_scrollBox, colors::ScrollBox);
  // Not a tab stop: it takes the focus only from a click on the page or around it.
  m_scrollBox->setFocusPolicy(Qt::NoFocus);
  m_page = new DocumentPage;
  m_scrollBox->setWidget(m_page);
  body->addWidget(m_scrollBox, 1);
  outer->addLayout(body, 1);
  setCentralWidget(central);

  m_firstTimer = new QTimer(this);
  m_firstTimer->setObjectName(QStringLiteral("FirstTimer"));
  m_firstTimer->setInterval(1);
  connect(m_firstTimer, &QTimer::timeout, this, &TMainForm::FirstTimerTimer);

  // The dialogs live as long as the window and keep their contents between uses.
  m_firstMesForm = new TFirstMesForm(this);
  m_aboutBox = new TAboutBox(this);
  m_calendarForm = new TCalendarForm(this);
  m_labelModifyForm = new TLabelModifyForm(this);
  m_itemNameModifyForm = new TItemNameModifyForm(this);

  BindPageEvents();

  // The window previews every key before the focused control sees it.
  qApp->installEventFilter(this);

  FormCreate();
}

TMainForm::~TMainForm()
{
  qApp->removeEventFilter(this);
}

void TMainForm::BuildMenus()
{
  auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto slot,
                        const QKeySequence& shortcut = {}, QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
      action->setShortcut(shortcut);
    if (icon != QStyle::SP_CustomBase)
      action->setIcon(style()->standardIcon(icon));
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  auto nothing = [] {};

  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  file->setObjectName(QStringLiteral("F1"));
  addItem(file, "NewMenu", QStringLiteral("新規作成(&N)"), [this] { NewBtnClick(); }, QKeySequence(Qt::CTRL | Qt::Key_N), QStyle::SP_FileIcon);
  file->addSeparator();
  addItem(file, "SaveMenu", QStringLiteral("保存(&S)"), [this] { SaveBtnClick(); }, QKeySequence(Qt::CTRL | Qt::Key_S), QStyle::SP_DialogSaveButton);
  file->addSeparator();
  addItem(file, "PrintPreviewMenu", QStringLiteral("印刷プレビュー(&V)"), nothing);
  addItem(file, "PrintMenu", QStringLiteral("印刷(&P)..."), nothing, {}, QStyle::SP_FileDialogDetailedView);
  file->addSeparator();
  addItem(file, "PDFSave", QStringLiteral("PDFで保存...(&D)"), nothing, {}, QStyle::SP_FileDialogContentsView);
  file->addSeparator();
  addItem(file, "ReadBackupMenu", QStringLiteral("バックアップファイル取り込み...(&R)"), nothing);
  file->addSeparator();
  addItem(file, "BackupMenu", QStringLiteral("バックアップファイル作成...(&B)"), nothing);
  file->addSeparator();
  addItem(file, "EndMenu", QStringLiteral("終了(&X)"), [this] { EndBtnClick(); });

  QMenu* setting = menuBar()->addMenu(QStringLiteral("設定(&S)"));
  setting->setObjectName(QStringLiteral("SettingMenu"));
  addItem(setting, "OptionMenu", QStringLiteral("オプション(&O)"), [this] { OptionMenuClick(); });

  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->setObjectName(QStringLiteral("H2"));
  addItem(help, "HelpMenu", QStringLiteral("Kestrix フリー版 ヘルプ(&H)"), [this] { HelpMenuClick(); });
  help->addSeparator();
  addItem(help, "BrenvikMenu", QStringLiteral("Brenvikホームページ(&S)"), [this] { BrenvikMenuClick(); });
  addItem(help, "SupportPageMenu", QStringLiteral("Kestrix フリー版 サポートページ(&P)"), [this] { SupportPageMenuClick(); });
  addItem(help, "AskMenu", QStringLiteral("お問合せ(&A)"), [this] { AskMenuClick(); });
  help->addSeparator();
  addItem(help, "VersionInfMenu", QStringLiteral("バージョン情報(&A)"), [this] { VersionInfMenuClick(); });
}

void TMainForm::BuildToolBar(QWidget* toolPanel)
{
  for (int kind = 0; kind < kReportTypeCount; ++kind) {
    static const char* const names[] = {"BillBtn", "DeliveredBtn", "EstimateBtn"};
    auto* button = new TSpeedButton2(toolPanel);
    button->setObjectName(QString::fromLatin1(names[kind]));
    button->setCaption(ReportTypeCaption(kind));
    button->setGroupIndex(1);
    button->setColor(colors::White);
    button->setDownColor(colors::KindButtonDown);
    button->setDownBorderColor(colors::Silver);
    button->setGeometry(1 + 100 * kind, 4, 100, 30);
    m_kindButtons[size_t(kind)] = button;
    button->OnClick = [this, kind](QObject*) { SwitchKind(kind); };
  }

  struct ToolButton {
    const char* name;
    const char* caption;
    int left;
    int width;
    std::function<void()> command;
  };
  const ToolButton buttons[] = {
      {"PrintBtn", "印刷(F4)", 309, 100, [] {}},
      {"NewBtn", "新規作成(F2)", 409, 100, [this] { NewBtnClick(); }},
      {"SaveBtn", "保存(F3)", 509, 100, [this] { SaveBtnClick(); }},
      {"MakePDFBtn", "PDF保存", 609, 100, [] {}},
      {"CarendarBtn", "日付(F5)", 709, 100, [this] { ShowCalendar(); }},
      {"CompanyInfoBtn", "自社情報", 809, 99, [] {}},
      {"EndBtn", "終了", 915, 120, [this] { EndBtnClick(); }},
  };
  for (const ToolButton& spec : buttons) {
    auto* button = new TBitBtn2(toolPanel);
    button->setCaption(QString::fromUtf8(spec.caption));
    button->setObjectName(QString::fromLatin1(spec.name));
    button->setGeometry(spec.left, 4, spec.width, 30);
    button->setColor(colors::White);
    button->setBorderColor(colors::Silver);
    button->setDownColor(clBtnFace);
    button->setFont(PGothic(13));
    button->setFocusPolicy(Qt::NoFocus);
    button->OnClick = [command = spec.command](QObject*) { command(); };
  }
}

QWidget* TMainForm::BuildHistoryPanel()
{
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel3"));
  panel->setFixedWidth(503);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  m_histListView = new THistListView(panel);
  connect(m_histListView, &THistListView::HistListViewClick, this, &TMainForm::HistListViewClick);
  connect(m_histListView, &THistListView::HistListViewColumnClick, this, &TMainForm::HistListViewColumnClick);
  connect(m_histListView, &THistListView::CopyHistMenuClick, this, &TMainForm::CopyHistMenuClick);
  connect(m_histListView, &THistListView::DeleteHistMenuClick, this, &TMainForm::DeleteHistMenuClick);
  layout->addWidget(m_histListView, 1);

  auto* logoStrip = new QWidget(panel);
  logoStrip->setObjectName(QStringLiteral("Panel2"));
  logoStrip->setFixedHeight(30);
  SetBackground(logoStrip, colors::White);
  auto* makerLogo = new QLabel(QStringLiteral("Brenvik"), logoStrip);
  makerLogo->setObjectName(QStringLiteral("BrenvikImage"));
  makerLogo->setCursor(Qt::PointingHandCursor);
  QFont logoFont(QStringLiteral("DejaVu Sans"));
  logoFont.setPixelSize(16);
  logoFont.setBold(true);
  makerLogo->setFont(logoFont);
  makerLogo->setStyleSheet(QStringLiteral("color: #2a5d8f;"));
  makerLogo->setGeometry(8, 4, 120, 22);
  makerLogo->installEventFilter(this);
  layout->addWidget(logoStrip);
  return panel;
}

void TMainForm::FormCreate()
{
  const VersionInfo version = ReadVersionInfo();
  m_programVersion = version.programVersion;
  m_programBuild = version.programBuild;

  for (TBaseEdit* edit : {m_page->NameEdit, m_page->ItemEdit, m_page->NoEdit, m_page->YearEdit,
                          m_page->MonthEdit, m_page->DayEdit, m_page->MoneyEdit}) {
    // Light yellow while focused, light grey otherwise.
    edit->setEnterColor(colors::EditEnter);
    edit->setExitColor(colors::EditExit);
  }
}

void TMainForm::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  if (!m_shown) {
    m_shown = true;
    FormShow();
  }
}

void TMainForm::FormShow()
{
  for (TBorderEdit* box : {m_page->SubtotalEdit, m_page->TaxEdit, m_page->TotalEdit})
    box->setImeMode(imDisable);

  m_logoDesignRect = m_page->LogoPanel->geometry();
  SetAppCaption(QStringLiteral("Kestrix フリー版"));

  m_handOver = HasHandOverArgument(QCoreApplication::arguments().mid(1));

  QDir::setCurrent(QCoreApplication::applicationDirPath());

  QXRegIni ini;
  ini.WriteString(kSystemSetting, QString::fromLatin1(keys::InstallExe), QCoreApplication::applicationFilePath());
  const bool isFirst = ini.ReadBool(kSystemSetting, QString::fromLatin1(keys::IsFirst), true);
  const QString recentReport = ini.ReadString(kSystemSetting, QString::fromLatin1(keys::RecentReport), QString());

  const int w0 = m_page->MetricPanel->width();
  const int top = ini.ReadInteger(kSystemSetting, QString::fromLatin1(keys::WindowTop), 4);
  const int left = ini.ReadInteger(kSystemSetting, QString::fromLatin1(keys::WindowLeft), 50);
  const int width = ini.ReadInteger(kSystemSetting, QString::fromLatin1(keys::WindowWidth), 900);
  const int height = ini.ReadInteger(kSystemSetting, QString::fromLatin1(keys::WindowHeight), 756);
  move(left, top);
  resize(width, height);
  // This window system never rescales the content, so this stays 100; it is
  // still measured so a stored logo position is converted the same way everywhere.
  m_pageScale = m_page->MetricPanel->width() * 100.0 / w0;

  for (int n = 1; n <= 5; ++n) {
    RoundingRule& rule = m_rules.ByNumber(n);
    rule.RoundType = ini.ReadInteger(kSystemSetting, RoundTypeKey(n), 1);
    rule.NumberOfDecimal = ini.ReadInteger(kSystemSetting, RoundAccuracyKey(n), 0);
  }
  ini.Close();

  LoadPageSetup();
  m_histSortColumn = 0;
  m_histSortDirections = {-1, 1, 1};
  FillHistoryList();
  if (m_handOver) {
    LoadDocument(QString::fromLatin1(kHandOverKey));
  } else {
    LoadDocument(recentReport);
    SelectHistoryEntry(recentReport);
  }
  UpdateKindButtons();
  if (isFirst)
    m_firstTimer->start();
  m_page->ItemEdit->setFocus();
}

void TMainForm::FirstTimerTimer()
{
  m_firstTimer->stop();
  m_firstMesForm->exec();
}

void TMainForm::LoadPageSetup()
{
  QXRegIni ini;
  m_currentKind = ini.ReadInteger(kSystemSetting, QString::fromLatin1(keys::ReportType), 0);
  const QString section = PageSetupSection(m_currentKind);
  // A kind outside the three shows as an invoice, the section it reads from.
  const int32_t shownKind = (m_currentKind == Delivered || m_currentKind == Estimate) ? m_currentKind : Bill;
  for (int kind = 0; kind < kReportTypeCount; ++kind)
    m_kindButtons[size_t(kind)]->setDown(kind == shownKind);

  try {
    m_consumptionTaxRatio = ini.ReadString(section, QString::fromLatin1(keys::ConsumptionTaxRatio),
                                           QString::fromLatin1(kDefaultConsumptionTaxRatio)).trimmed();
  } catch (const StoreTypeError&) {
    m_consumptionTaxRatio = QString::number(ini.ReadInteger(section, QString::fromLatin1(keys::ConsumptionTaxRatio), 10));
  }

  m_stamp1Path.clear();
  m_stamp2Path.clear();
  m_logoPath.clear();

  const QString storedVersion = ini.ReadString(section, QString::fromLatin1(keys::Version), QString()).trimmed();
  int x = m_logoDesignRect.left();
  int y = m_logoDesignRect.top();
  // A page setup written by an older program keeps the logo at its design place.
  if (!(storedVersion < m_programVersion)) {
    x = ini.ReadInteger(section, QString::fromLatin1(keys::LogoImageX), m_logoDesignRect.left());
    y = ini.ReadInteger(section, QString::fromLatin1(keys::LogoImageY), m_logoDesignRect.top());
  }
  m_page->LogoPanel->setGeometry(int(x * m_pageScale / 100), int(y * m_pageScale / 100),
                                 int(m_logoDesignRect.width() * m_pageScale / 100),
                                 int(m_logoDesignRect.height() * m_pageScale / 100));
  ini.WriteString(section, QString::fromLatin1(keys::Version), m_programVersion);

  for (int column = 0; column < kGridColumnCount; ++column)
    m_page->SetHeadingText(column, ini.ReadString(section, ColumnHeadingKey(column), DefaultColumnHeading(column)));

  for (QObject* child : m_page->children()) {
    QObject* target = child;
    // A panel stands for the first control it holds (the logo panel for the logo).
    if (!qobject_cast<CaptionLabel*>(child) && !qobject_cast<PageImage*>(child) &&
        child->objectName().endsWith(QLatin1String("Panel"))) {
      const QList<QWidget*> inner = child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      if (inner.isEmpty())
        continue;
      target = inner.first();
    }
    if (auto* label = qobject_cast<CaptionLabel*>(target)) {
      const QString caption = ini.ReadString(section, label->objectName(), kSentinel);
      if (caption != kSentinel)
        label->setText(caption);
    } else if (auto* image = qobject_cast<PageImage*>(target)) {
      const QString value = ini.ReadString(section, image->objectName(), kSentinel);
      const QString shown = image->ShowStoredValue(value, m_pageScale);
      if (image == m_page->StampImage1)
        m_stamp1Path = shown;
      else if (image == m_page->StampImage2)
        m_stamp2Path = shown;
      else if (image == m_page->LogoImage)
        m_logoPath = shown;
    }
  }
  ini.Close();
}

void TMainForm::SavePageSetup()
{
  QXRegIni ini;
  const int32_t kind = ini.ReadInteger(kSystemSetting, QString::fromLatin1(keys::ReportType), 0);
  const QString section = PageSetupSection(kind);
  for (int column = 0; column < kGridColumnCount; ++column)
    ini.WriteString(section, ColumnHeadingKey(column), m_page->HeadingText(column));
  ini.WriteString(section, QString::fromLatin1(keys::ConsumptionTaxRatio), m_consumptionTaxRatio);
  for (const CaptionLabel* label : m_page->Labels)
    ini.WriteString(section, label->objectName(), label->text());
  ini.WriteString(section, m_page->StampImage1->objectName(), m_stamp1Path);
  ini.WriteString(section, m_page->StampImage2->objectName(), m_stamp2Path);
  ini.WriteString(section, m_page->LogoImage->objectName(), m_logoPath);
  ini.WriteInteger(section, QString::fromLatin1(keys::LogoImageX), int(m_page->LogoPanel->x() * 100 / m_pageScale));
  ini.WriteInteger(section, QString::fromLatin1(keys::LogoImageY), int(m_page->LogoPanel->y() * 100 / m_pageScale));
  ini.Close();
}

void TMainForm::EndImageMove()
{
  // The logo's move handle comes with the image commands; until it is shown
  // there is no move to end.
}

void TMainForm::UpdateKindButtons()
{
  for (int kind = 0; kind < kReportTypeCount; ++kind) {
    TSpeedButton2* button = m_kindButtons[size_t(kind)];
    button->setFontColor(button->Down() ? colors::KindCaptionDown : colors::Black);
  }
}

void TMainForm::SwitchKind(int32_t reportType)
{
  EndImageMove();
  {
    QXRegIni ini;
    ini.WriteInteger(kSystemSetting, QString::fromLatin1(keys::ReportType), reportType);
    ini.Close();
  }
  LoadPageSetup();
  UpdateKindButtons();
}

void TMainForm::NewBtnClick()
{
  EndImageMove();
  OpenDocument(true, QString(), QString(), QString());
}

void TMainForm::SaveBtnClick()
{
  const QString text = m_page->YearEdit->text() + QLatin1Char('/') + m_page->MonthEdit->text() +
                       QLatin1Char('/') + m_page->DayEdit->text();
  const QDate date = QDate::fromString(text, QStringLiteral("yyyy/M/d"));
  if (!date.isValid()) {
    m_page->YearEdit->setFocus();
    ShowError(QStringLiteral("日付の内容が不正です。"));
    return;
  }
  EndImageMove();
  if (const std::optional<QString> key = SaveDocument()) {
    ListSavedDocument(*key);
    SelectHistoryEntry(*key);
  }
}

DocumentRecord TMainForm::PageDocument() const
{
  DocumentRecord record;
  const QStringList& names = DocumentFieldNames();
  for (int i = 0; i < kDocumentFieldCount; ++i)
    record.fields[size_t(i)] = m_page->FieldText(names[i]);
  for (int row = 1; row <= kItemRowCount; ++row)
    for (int column = 0; column < kGridColumnCount; ++column)
      record.SetCell(column, row, m_page->CellText(column, row));
  return record;
}

void TMainForm::ShowDocument(const DocumentRecord& record)
{
  const QStringList& names = DocumentFieldNames();
  for (int i = 0; i < kDocumentFieldCount; ++i)
    m_page->SetFieldText(names[i], record.fields[size_t(i)]);
  for (int row = 1; row <= kItemRowCount; ++row)
    for (int column = 0; column < kGridColumnCount; ++column)
      m_page->SetCellText(column, row, record.Cell(column, row));
  m_page->RepaintGrid();
}

std::optional<QString> TMainForm::SaveDocument()
{
  const DocumentRecord record = PageDocument();
  const QString refusal = DocumentKeyRefusal(record);
  if (!refusal.isEmpty()) {
    // The message is ours; the customer or subject never becomes a format.
    ShowError(QStringLiteral("%s"), {refusal});
    return std::nullopt;
  }
  return kestrix::SaveDocument(record);
}

void TMainForm::LoadDocument(const QString& key)
{
  ShowDocument(kestrix::LoadDocument(key));
  if (key == QLatin1String(kHandOverKey))
    RecalcAfterHandOver();
}

void TMainForm::RecalcAfterHandOver()
{
  // The other program hands over items only; the sums are ours to compute.
  RecalcSubtotal(*this);
}

void TMainForm::OpenDocument(bool isNew, const QString& date, const QString& customer, const QString& subject)
{
  LoadDocument(isNew ? QString() : DocumentKey(date, customer, subject));
}

void TMainForm::FillHistoryList()
{
  m_histListView->Fill(ReadHistoryEntries(), m_histSortColumn, m_histSortDirections[size_t(m_histSortColumn)]);
}

void TMainForm::ListSavedDocument(const QString& key)
{
  // A save changes one entry, and reading every entry again takes seconds in
  // a history of many thousand documents; the entry is read back from the
  // store, so the list still shows what the store holds.
  if (std::optional<HistoryEntry> entry = ReadHistoryEntry(key))
    m_histListView->UpdateEntry(std::move(*entry), m_histSortColumn, m_histSortDirections[size_t(m_histSortColumn)]);
}

void TMainForm::SelectHistoryEntry(const QString& key)
{
  m_histListView->SelectKey(key);
}

void TMainForm::HistListViewClick()
{
  EndImageMove();
  // Opened under the entry's own key: a key rebuilt from the listed date would
  // miss an entry whose stored date is not a number (listed as 2010/1/1).
  if (const HistListEntry* entry = m_histListView->SelectedEntry())
    LoadDocument(entry->key);
}

void TMainForm::HistListViewColumnClick(int column)
{
  if (column < 0 || column >= int(m_histSortDirections.size()))
    return;
  if (column == m_histSortColumn)
    m_histSortDirections[size_t(column)] = -m_histSortDirections[size_t(column)];
  else
    m_histSortColumn = column;
  m_histListView->Sort(m_histSortColumn, m_histSortDirections[size_t(m_histSortColumn)]);
}

void TMainForm::CopyHistMenuClick()
{
  const HistListEntry* selected = m_histListView->SelectedEntry();
  if (!selected)
    return;
  const HistoryEntry entry = *selected; // the list is refilled below
  const QDate today = QDate::currentDate();
  if (entry.year == today.year() && entry.month == today.month() && entry.day == today.day()) {
    ShowInfo(QStringLiteral("今日の日付のデータはコピー出来ません。"));
    return;
  }
  const QString todayDate = DocumentKeyDate(today.year(), today.month(), today.day());
  if (HistoryEntryExists(DocumentKey(todayDate, entry.customer, entry.subject))) {
    ShowInfo(QStringLiteral("コピー元を今日の日付にしたデータはすでに存在します。"));
    return;
  }
  LoadDocument(entry.key);
  m_page->SetFieldText(QStringLiteral("YearEdit"), QString::number(today.year()));
  m_page->SetFieldText(QStringLiteral("MonthEdit"), QString::number(today.month()));
  m_page->SetFieldText(QStringLiteral("DayEdit"), QString::number(today.day()));
  EndImageMove();
  if (const std::optional<QString> key = SaveDocument()) {
    ListSavedDocument(*key);
    m_histListView->SelectKey(QString()); // the copy is not selected
  }
}

void TMainForm::DeleteHistMenuClick()
{
  const HistListEntry* entry = m_histListView->SelectedEntry();
  if (!entry)
    return;
  // A failing erase raises before the list changes, so both stay as they were.
  EraseHistoryEntry(entry->key);
  m_histListView->RemoveSelectedEntry();
}

void TMainForm::EndBtnClick()
{
  EndImageMove();
  close();
}

void TMainForm::HelpMenuClick()
{
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ledgix.chm"));
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    ShowError(QStringLiteral("ヘルプファイル[%s]のオープンに失敗しました。"), {QDir::toNativeSeparators(path)});
}

void TMainForm::BrenvikMenuClick()
{
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(web::MakerHomePage)));
}

void TMainForm::SupportPageMenuClick()
{
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(web::SupportPage)));
}

void TMainForm::AskMenuClick()
{
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(web::ContactPage)));
}

void TMainForm::OptionMenuClick() {}

void TMainForm::VersionInfMenuClick()
{
  m_aboutBox->SetVersion(m_programVersion, m_programBuild);
  m_aboutBox->exec();
}

void TMainForm::ShowCalendar()
{
  EndImageMove();
  m_calendarForm->Execute(m_page->YearEdit, m_page->MonthEdit, m_page->DayEdit);
}

void TMainForm::FormKeyDown(int key)
{
  switch (key) {
  case Qt::Key_F1: HelpMenuClick(); break;
  case Qt::Key_F2: NewBtnClick(); break;
  case Qt::Key_F3: SaveBtnClick(); break;
  case Qt::Key_F4: break;
  case Qt::Key_F5: ShowCalendar(); break;
  default: break;
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
  if (PageEvent(watched, event))
    return true;
  if (event->type() == QEvent::KeyPress) {
    // Seen once, at the control that has the focus, and only while no dialog
    // is in front; the key still goes on to that control.
    // A key the focused control ignores travels on to its parents, and a
    // command that showed a message may have left no control focused, so the
    // same press is recognised and handled only once.
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool atFocus = widget && (widget == QApplication::focusWidget() || (!QApplication::focusWidget() && widget == this));
    const bool seen = key == m_previewedKey.event && key->timestamp() == m_previewedKey.timestamp;
    if (atFocus && !seen && widget->window() == this && !QApplication::activeModalWidget()) {
      m_previewedKey = {key, key->timestamp()};
      FormKeyDown(key->key());
    }
  } else if (event->type() == QEvent::KeyRelease) {
    // The press is over; the next press is a new one even at the same address.
    m_previewedKey = {};
  } else if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("BrenvikImage")) {
    BrenvikMenuClick();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
  FormClose();
  QMainWindow::closeEvent(event);
}

void TMainForm::FormClose()
{
  QXRegIni ini;
  ini.WriteInteger(kSystemSetting, QString::fromLatin1(keys::WindowTop), y());
  ini.WriteInteger(kSystemSetting, QString::fromLatin1(keys::WindowLeft), x());
  ini.WriteInteger(kSystemSetting, QString::fromLatin1(keys::WindowWidth), width());
  ini.WriteInteger(kSystemSetting, QString::fromLatin1(keys::WindowHeight), height());
  for (int n = 1; n <= 5; ++n) {
    const RoundingRule& rule = m_rules.ByNumber(n);
    ini.WriteInteger(kSystemSetting, RoundTypeKey(n), rule.RoundType);
    ini.WriteInteger(kSystemSetting, RoundAccuracyKey(n), rule.NumberOfDecimal);
  }
  ini.Close();
}

bool TMainForm::HasHandOverArgument(const QStringList& arguments)
{
  return arguments.contains(QStringLiteral("-kvarn_interface"), Qt::CaseSensitive);
}

QString TMainForm::FormatMessage(const QString& format, const QStringList& args)
{
  // The format is always one of our own message texts; what the user typed or
  // chose only ever arrives as an argument.
  QString text;
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] == QLatin1Char('%') && i + 1 < format.size()) {
      const QChar spec = format[i + 1];
      if (spec == QLatin1Char('s')) {
        text += next < args.size() ? args[next++] : QString();
        ++i;
        continue;
      }
      if (spec == QLatin1Char('%')) {
        text += QLatin1Char('%');
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  return text.left(kMaxMessageLength);
}

void TMainForm::ShowMessage(bool error, const QString& format, const QStringList& args)
{
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, m_appCaption,
                  FormatMessage(format, args), QMessageBox::Ok, this);
  box.exec();
}

void TMainForm::ShowError(const QString& format, const QStringList& args)
{
  ShowMessage(true, format, args);
}

void TMainForm::ShowInfo(const QString& format, const QStringList& args)
{
  ShowMessage(false, format, args);
}

} // namespace kestrix
