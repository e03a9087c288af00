/*
 * Builds the main window in one constructor pass and hands what the user does to the command
 * objects made along the way. These objects take references to one another, so the order of
 * construction is part of the design: m_kinds comes into being inside BuildToolBar and m_history
 * inside BuildHistoryPanel, and later objects dereference both. Menu items, tool bar buttons and
 * function keys pass through RunCommand, which commits an open edit before the command runs.
 * Closing passes through closeEvent, which can refuse it, and the destructor takes the widgets
 * down before the objects their handlers call.
 */
#include "app/MainForm.h"
#include "controls/JapaneseFonts.h"

#include "app/AfterFirstPaint.h"
#include "app/ArchiveCommands.h"
#include "app/BackupCommands.h"
#include "app/CaptionLabel.h"
#include "app/CompanyInfoCommand.h"
#include "app/CustomerListCommand.h"
#include "app/DocumentBinding.h"
#include "app/DocumentPage.h"
#include "app/FunctionKeyPreview.h"
#include "app/HelpCommands.h"
#include "app/HistListView.h"
#include "app/ConvertCommand.h"
#include "app/DocumentDetailsCommand.h"
#include "app/HistSearchPanel.h"
#include "app/HistoryCommands.h"
#include "app/InstallPathRecord.h"
#include "app/JpPintExportCommand.h"
#include "app/ItemListCommand.h"
#include "app/KindSwitch.h"
#include "app/Messages.h"
#include "app/OptionsCommand.h"
#include "app/PageCalculation.h"
#include "app/PageEditing.h"
#include "app/RowCommands.h"
#include "app/PageImages.h"
#include "app/PageSetup.h"
#include "app/PrintCommand.h"
#include "app/StartupShutdown.h"
#include "app/WindowLayout.h"
#include "controls/BgrColor.h"
#include "controls/BitBtn2.h"
#include "controls/SpeedButton2.h"
#include "core/Colors.h"
#include "core/FontFaces.h"
#include "platform/VersionInfo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>
#include <type_traits>

namespace kestrix {

namespace {

// The size is in pixels rather than points, so it does not grow with the screen's logical DPI.
// That suits the tool bar buttons, which are placed by fixed pixel geometry.
QFont PGothic(int pixelSize)
{
  QFont font = JapaneseFont(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(pixelSize);
  return font;
}

// Setting the palette alone would not be enough: a plain child widget paints its Window colour
// only when autoFillBackground is on. The palette is copied from the widget first, so its other
// colours stay as they were.
void SetBackground(QWidget* widget, uint32_t bgr)
{
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, BgrColor(bgr));
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

// In pixels. It holds while the user drags the splitter, because the splitter's children are set
// not to collapse.
constexpr int kMinHistoryPanelWidth = 120;

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
  m_installPath = std::make_unique<InstallPathRecord>();
  const VersionInfo version = ReadVersionInfo();
  m_programVersion = version.programVersion;
  m_programBuild = version.programBuild;

  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Kestrix フリー版"));
  // Naming the title bar hints one by one replaces the default set. The maximize hint is left out
  // of it.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(PGothic(13));
  // Has to exist before the first object that takes *m_messages, which is PageImages below.
  m_messages = std::make_unique<Messages>(this);

  // The page first: every command works on it.
  m_scrollBox = new QScrollArea;
  m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
  m_scrollBox->setFrameShape(QFrame::NoFrame);
  m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The viewport is a widget of its own inside the scroll area and is what shows around the page,
  // so both get the colour.
  SetBackground(m_scrollBox->viewport(), colors::ScrollBox);
  SetBackground(m_scrollBox, colors::ScrollBox);
  // Not a tab stop: it takes the focus only from a click on the page or around it.
  m_scrollBox->setFocusPolicy(Qt::NoFocus);
  m_page = new DocumentPage;
  // The scroll area takes ownership of the page here. m_page is only a plain pointer to it and
  // becomes invalid when the central widget is deleted.
  m_scrollBox->setWidget(m_page);
  // Each of the next four objects takes references to ones made just before it: the calculation
  // needs the setup, and the binding needs both. Reordering them would dereference an empty
  // pointer.
  m_pageSetup = std::make_unique<PageSetup>(*m_page, m_programVersion);
  m_calculation = std::make_unique<PageCalculation>(*m_page, *m_pageSetup);
  m_binding = std::make_unique<DocumentBinding>(*m_page, *m_pageSetup, *m_calculation);
  m_images = new PageImages(this, *m_page, *m_pageSetup, *m_messages);

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // Must come before BuildHistoryPanel: it creates m_kinds, which the history commands made there
  // take by reference.
  outer->addWidget(BuildToolBar());
  // The user may drag the border between the list and the page.
  m_splitter = new QSplitter(Qt::Horizontal, central);
  m_splitter->setObjectName(QStringLiteral("HistorySplitter"));
  m_splitter->setChildrenCollapsible(false);
  m_splitter->setHandleWidth(4);
  // Also creates m_histListView and m_history, so everything below that uses either has to stay
  // below this call.
  m_splitter->addWidget(BuildHistoryPanel());
  m_splitter->addWidget(m_scrollBox);
  // With factors 0 and 1, width gained or lost by resizing the window goes to the page, while the
  // history list keeps the width the user gave it.
  m_splitter->setStretchFactor(0, 0);
  m_splitter->setStretchFactor(1, 1);
  outer->addWidget(m_splitter, 1);
  setCentralWidget(central);

  m_editing = new PageEditing(this, *m_page, m_scrollBox, *m_calculation, *m_pageSetup, *m_images, *m_messages);
  // Comes after m_editing because it is handed the grid's popup menu, which m_editing supplies.
  m_rows = new RowCommands(this, *m_page, *m_binding, *m_calculation, m_editing->GridPopupMenu());
  m_company = std::make_unique<CompanyInfoCommand>(this, *m_page, *m_pageSetup, *m_calculation, *m_images, *m_messages);
  // The registration number on the page opens the company details it comes from.
  m_page->RegistrationNumberLabel->OnClick = [this](CaptionLabel*) {
    RunCommand([this] { m_company->CompanyInfoBtnClick(); });
  };
  m_options = std::make_unique<OptionsCommand>(this, *m_calculation, *m_messages);
  m_print = std::make_unique<PrintCommand>(this, *m_binding, *m_images, *m_history, *m_messages);
  m_jpPint = std::make_unique<JpPintExportCommand>(this, *m_binding, *m_pageSetup, *m_images, *m_messages);
  m_help = new HelpCommands(this, *m_messages, m_programVersion, m_programBuild);
  // Finds the label by the object name given to it in BuildHistoryPanel. The search works only
  // after setCentralWidget has made the panels descendants of this window, and it yields null if
  // the two names ever differ.
  m_help->WatchMakerLogo(findChild<QWidget*>(QStringLiteral("BrenvikImage")));
  m_session = new StartupShutdown(*this, m_splitter, *m_page, *m_pageSetup, *m_calculation, *m_history, *m_kinds,
                                  *m_company, *m_messages, *m_installPath);
  m_backup = std::make_unique<BackupCommands>(this, *m_history, *m_session, *m_images, *m_messages);
  // Takes *m_print and *m_histListView, so it follows both the print command and the history
  // panel.
  m_archive = std::make_unique<ArchiveCommands>(this, *m_binding, *m_images, *m_history, *m_print, *m_histListView, *m_messages);
  // The sent marks wait for the window's first paint, like the rest of the
  // start-up reading the user needs only after seeing the window.
  AfterFirstPaint(this, [this] { m_archive->RefreshIssuedMarks(); });
  // The customer and item lists: completion on the page, their dialogs in
  // the settings menu, and a new customer offered for the list after a save.
  m_customers = new CustomerListCommand(this, *m_page, *m_messages);
  m_itemList = new ItemListCommand(this, *m_page, *m_calculation, *m_messages);
  m_history->OnPageSaved = [this] { m_customers->OfferToAddCustomer(); };
  // The order of these two calls matters: BuildDocumentCommands inserts its menu between menus
  // that BuildMenus has already added.
  BuildMenus();
  BuildDocumentCommands();
  m_keyPreview = new FunctionKeyPreview(this, [this](int key) { FormKeyDown(key); });

  // Comes last, when the page, the command objects and the menus are all in place. Its counterpart
  // FormShow waits for the first showEvent.
  m_session->FormCreate();
}

// The unique_ptr members are destroyed after this body, and the window's remaining child objects
// later still, in the base class destructor. Whatever could call into those members therefore has
// to be stopped or deleted here.
TMainForm::~TMainForm()
{
  // The page and the list go first, while the objects their handlers call
  // still exist.
  delete m_keyPreview;
  // The list being read in the background is told of it through the list view.
  m_history->DiscardHistoryListReading();
  // m_editing is not deleted in this body, so it has to let go of the page while the page still
  // exists.
  m_editing->StopWatchingPage();
  // takeCentralWidget hands ownership to the caller, so the delete removes the tool bar, the
  // history panel and the page together. m_page, m_histListView and m_scrollBox dangle from here
  // on.
  delete takeCentralWidget();
}

void TMainForm::BuildMenus()
{
  // SP_CustomBase as the default for icon means "no picture". The slot is a template parameter so
  // that it may take either a QObject* sender or nothing.
  auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto slot,
                        const QKeySequence& shortcut = {}, QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
      action->setShortcut(shortcut);
    // Its picture is looked up when its menu first opens: looking up the
    // style's pictures is a good part of what a start would cost otherwise.
    if (icon != QStyle::SP_CustomBase)
      connect(menu, &QMenu::aboutToShow, action, [this, action, icon] {
        // aboutToShow fires at every opening of the menu. The null check keeps the style lookup to
        // the first opening that yields a picture.
        if (action->icon().isNull())
          action->setIcon(style()->standardIcon(icon));
      });
    // A slot that takes a sender is told which item ran it.
    connect(action, &QAction::triggered, this, [this, slot, action] {
      // Has to be decided at compile time, since slot(action) would not compile for a slot without
      // parameters. The bool that triggered carries is dropped.
      if constexpr (std::is_invocable_v<decltype(slot), QObject*>)
        RunCommand([&] { slot(action); });
      else
        RunCommand(slot);
    });
    return action;
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  file->setObjectName(QStringLiteral("F1"));
  addItem(file, "NewMenu", QStringLiteral("新規作成(&N)"), [this] { m_history->NewBtnClick(); }, QKeySequence(Qt::CTRL | Qt::Key_N), QStyle::SP_FileIcon);
  file->addSeparator();
  addItem(file, "SaveMenu", QStringLiteral("保存(&S)"), [this] { m_history->SaveBtnClick(); }, QKeySequence(Qt::CTRL | Qt::Key_S), QStyle::SP_DialogSaveButton);
  file->addSeparator();
  // Three menu items share this one command: preview, print and PDF. The action passed as sender
  // is all that differs between their calls, so each item needs its own object name.
  auto print = [this](QObject* sender) { m_print->PrintBtnClick(sender); };
  addItem(file, "PrintPreviewMenu", QStringLiteral("印刷プレビュー(&V)"), print);
  addItem(file, "PrintMenu", QStringLiteral("印刷(&P)..."), print, {}, QStyle::SP_FileDialogDetailedView);
  file->addSeparator();
  addItem(file, "PDFSave", QStringLiteral("PDFで保存...(&D)"), print, {}, QStyle::SP_FileDialogContentsView);
  addItem(file, "JpPintExportMenu", QStringLiteral("JP PINT電子請求書の書き出し...(&E)"), [this] { m_jpPint->JpPintExportMenuClick(); });
  file->addSeparator();
  addItem(file, "ReadBackupMenu", QStringLiteral("バックアップファイル取り込み...(&R)"), [this] { m_backup->ReadBackupMenuClick(); });
  file->addSeparator();
  addItem(file, "BackupMenu", QStringLiteral("バックアップファイル作成...(&B)"), [this] { m_backup->BackupMenuClick(); });
  file->addSeparator();
  addItem(file, "EndMenu", QStringLiteral("終了(&X)"), [this] { EndBtnClick(); });

  QMenu* setting = menuBar()->addMenu(QStringLiteral("設定(&S)"));
  setting->setObjectName(QStringLiteral("SettingMenu"));
  addItem(setting, "OptionMenu", QStringLiteral("オプション(&O)"), [this] { m_options->OptionMenuClick(); });
  setting->addSeparator();
  addItem(setting, "CustomerListMenu", QStringLiteral("客先リスト(&C)..."), [this] { m_customers->CustomerListMenuClick(); });
  addItem(setting, "ItemListMenu", QStringLiteral("品目リスト(&I)..."), [this] { m_itemList->ItemListMenuClick(); });

  // What was sent, kept: issuing, the archive window and its check.
  QMenu* archive = menuBar()->addMenu(QStringLiteral("保管(&K)"));
  archive->setObjectName(QStringLiteral("ArchiveMenu"));
  addItem(archive, "IssueMenu", QStringLiteral("送付済みにして保管(&I)"), [this] { m_archive->IssueMenuClick(); });
  addItem(archive, "IssuePdfMenu", QStringLiteral("PDFで保存して送付済みにする...(&D)"), [this] { m_archive->IssuePdfMenuClick(); });
  archive->addSeparator();
  addItem(archive, "ArchiveSearchMenu", QStringLiteral("保管書類の検索...(&S)"), [this] { m_archive->ArchiveMenuClick(); });
  addItem(archive, "ArchiveVerifyMenu", QStringLiteral("保管ファイルの検証(&V)"), [this] { m_archive->VerifyArchiveMenuClick(); });
  archive->addSeparator();
  addItem(archive, "ArchiveOptionMenu", QStringLiteral("保管の設定...(&O)"), [this] { m_archive->ArchiveOptionMenuClick(); });

  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->setObjectName(QStringLiteral("H2"));
  addItem(help, "HelpMenu", QStringLiteral("Kestrix フリー版 ヘルプ(&H)"), [this] { m_help->HelpMenuClick(); });
  help->addSeparator();
  addItem(help, "BrenvikMenu", QStringLiteral("Brenvikホームページ(&S)"), [this] { m_help->BrenvikMenuClick(); });
  addItem(help, "SupportPageMenu", QStringLiteral("Kestrix フリー版 サポートページ(&P)"), [this] { m_help->SupportPageMenuClick(); });
  addItem(help, "AskMenu", QStringLiteral("お問合せ(&A)"), [this] { m_help->AskMenuClick(); });
  help->addSeparator();
  addItem(help, "ProcedureMenu", QStringLiteral("事務処理規程（見本）(&R)"), [this] { m_archive->ProcedureMenuClick(); });
  help->addSeparator();
  addItem(help, "VersionInfMenu", QStringLiteral("バージョン情報(&A)"), [this] { m_help->VersionInfMenuClick(); });
}

// Needs the menus from BuildMenus and the list view from BuildHistoryPanel. It adds to both and
// wraps click handlers that two page labels may already have.
void TMainForm::BuildDocumentCommands()
{
  m_convert = std::make_unique<ConvertCommand>(*m_binding, *m_history, *m_kinds, *m_histListView, *m_images, *m_messages);
  m_details = std::make_unique<DocumentDetailsCommand>(this, *m_page, *m_pageSetup, *m_calculation, *m_images);
  m_page->DueDateLabel->OnClick = [this](CaptionLabel*) { RunCommand([this] { m_details->DocumentDetailsMenuClick(); }); };
  // A 備考 or honorific the document words for itself is changed where it
  // was set; the kind's caption is re-worded as before.
  for (const char* name : {"NoteLabel", "HonorificTitleLabel"}) {
    CaptionLabel* label = m_page->Label(QString::fromLatin1(name));
    // The capture copies the label's earlier handler before the assignment replaces it. A label
    // with no text of its own runs that handler if there was one; a label with its own text, or
    // without an earlier handler, opens the document's settings. A handler assigned to these
    // labels later would discard this choice.
    label->OnClick = [this, reword = label->OnClick](CaptionLabel* sender) {
      if (sender->OwnText().isEmpty() && reword)
        reword(sender);
      else
        RunCommand([this] { m_details->DocumentDetailsMenuClick(); });
    };
  }
  // The window is given as parent because insertMenu does not take ownership of the menu.
  QMenu* document = new QMenu(QStringLiteral("書類(&D)"), this);
  document->setObjectName(QStringLiteral("DocumentMenu"));
  // At this point the bar holds ファイル, 設定, 保管 and ヘルプ at 0 to 3, so value(1) is 設定 and 書類 lands
  // between ファイル and 設定. With fewer than two menus value(1) would be null, and the new menu would
  // go to the end.
  menuBar()->insertMenu(menuBar()->actions().value(1), document);
  // This is the list view's own popup menu, so the two conversion items added to it below follow
  // whatever it already holds.
  QMenu* popup = m_histListView->HistPopupMenu();
  popup->addSeparator();
  const auto add = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> slot) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, slot] { RunCommand(slot); });
  };
  add(document, "DocumentDetailsMenu", QStringLiteral("この書類の設定(&E)..."), [this] { m_details->DocumentDetailsMenuClick(); });
  document->addSeparator();
  add(document, "ConvertToBillMenu", QStringLiteral("見積書から請求書を作成(&I)"), [this] { m_convert->ConvertMenuClick(Bill); });
  add(document, "ConvertToDeliveredMenu", QStringLiteral("見積書から納品書を作成(&L)"), [this] { m_convert->ConvertMenuClick(Delivered); });
  add(popup, "ConvertToBillHistMenu", QStringLiteral("請求書を作成(&I)"), [this] { m_convert->ConvertHistMenuClick(Bill); });
  add(popup, "ConvertToDeliveredHistMenu", QStringLiteral("納品書を作成(&L)"), [this] { m_convert->ConvertHistMenuClick(Delivered); });
}

// Returns a panel without a parent; the layout it is added to adopts it. As a side effect it
// creates m_kinds.
QWidget* TMainForm::BuildToolBar()
{
  auto* toolPanel = new QWidget;
  toolPanel->setObjectName(QStringLiteral("ToolPanel"));
  toolPanel->setFixedHeight(kToolPanelHeight);
  SetBackground(toolPanel, colors::White);

  KindSwitch::Buttons kindButtons{};
  for (int kind = 0; kind < kReportTypeCount; ++kind) {
    // Indexed by kind, so the order has to follow the kind numbers, and kReportTypeCount may not
    // exceed the three names here.
    static const char* const names[] = {"BillBtn", "DeliveredBtn", "EstimateBtn"};
    auto* button = new TSpeedButton2(toolPanel);
    button->setObjectName(QString::fromLatin1(names[kind]));
    button->setCaption(ReportTypeCaption(kind));
    button->setGroupIndex(1);
    button->setColor(colors::White);
    button->setDownColor(colors::KindButtonDown);
    button->setDownBorderColor(colors::Silver);
    // Kind 2 starts at 1 + 200 = 201 and ends before 301, which leaves 8 pixels before the print
    // button at 309.
    button->setGeometry(1 + 100 * kind, 4, 100, 30);
    kindButtons[size_t(kind)] = button;
    button->OnClick = [this, kind](QObject*) { RunCommand([this, kind] { m_kinds->SwitchKind(kind); }); };
  }
  // Made after the loop because it takes the filled button array. The click handlers above read
  // m_kinds only when clicked, so it need not exist when they are set.
  m_kinds = std::make_unique<KindSwitch>(kindButtons, *m_pageSetup, *m_calculation, *m_images, *m_messages);

  struct ToolButton {
    const char* name;
    const char* caption;
    int left;
    int width;
    std::function<void(QObject* sender)> command;
  };
  auto print = [this](QObject* sender) { m_print->PrintBtnClick(sender); };
  // The lefts are absolute and follow from the widths: 309 + 100 = 409, and so on up to 自社情報,
  // which ends at 908. 終了 stands apart at 915. Changing one width means moving the buttons after
  // it.
  const ToolButton buttons[] = {
      {"PrintBtn", "印刷(F4)", 309, 100, print},
      {"NewBtn", "新規作成(F2)", 409, 100, [this](QObject*) { m_history->NewBtnClick(); }},
      {"SaveBtn", "保存(F3)", 509, 100, [this](QObject*) { m_history->SaveBtnClick(); }},
      {"MakePDFBtn", "PDF保存", 609, 100, print},
      {"CarendarBtn", "日付(F5)", 709, 100, [this](QObject*) { m_editing->ShowCalendar(); }},
      {"CompanyInfoBtn", "自社情報", 809, 99, [this](QObject*) { m_company->CompanyInfoBtnClick(); }},
      {"EndBtn", "終了", 915, 120, [this](QObject*) { EndBtnClick(); }},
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
    // A click leaves the focus where it was, so an edit open in the page is not ended by losing
    // focus. RunCommand commits it instead.
    button->setFocusPolicy(Qt::NoFocus);
    // The command is copied into the handler because the buttons array is local and gone once this
    // method returns.
    button->OnClick = [this, command = spec.command](QObject* sender) { RunCommand([&] { command(sender); }); };
  }
  return toolPanel;
}

// Like BuildToolBar, returns a panel for the caller's layout to adopt. It needs the binding,
// calculation, kinds, images and messages to exist, since m_history is made here from references
// to them.
QWidget* TMainForm::BuildHistoryPanel()
{
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel3"));
  panel->setMinimumWidth(kMinHistoryPanelWidth);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* searchPanel = new HistSearchPanel(panel);
  layout->addWidget(searchPanel);
  AfterFirstPaint(this, [searchPanel] { searchPanel->ShowClearButtons(); });
  m_histListView = new THistListView(panel);
  m_history = std::make_unique<HistoryCommands>(*m_binding, *m_calculation, *m_kinds, *m_histListView, *m_images, *m_messages);
  connect(m_histListView, &THistListView::HistListViewClick, this,
          [this] { RunCommand([this] { m_history->HistListViewClick(); }); });
  // Filtering and column clicks go straight to m_history without RunCommand, so these handlers do
  // not commit an edit open in the item table. Choosing, copying and deleting entries do go
  // through it.
  connect(searchPanel, &HistSearchPanel::FilterChanged, this,
          [this](const HistoryFilter& filter) { m_history->FilterHistoryList(filter); });
  connect(m_histListView, &THistListView::HistListViewColumnClick, this,
          [this](int column) { m_history->HistListViewColumnClick(column); });
  connect(m_histListView, &THistListView::CopyHistMenuClick, this,
          [this] { RunCommand([this] { m_history->CopyHistMenuClick(); }); });
  connect(m_histListView, &THistListView::DeleteHistMenuClick, this,
          [this] { RunCommand([this] { m_history->DeleteHistMenuClick(); }); });
  // The only stretch in this column, so the list takes all the height left by the search panel and
  // the 30 pixel logo strip.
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
  layout->addWidget(logoStrip);
  return panel;
}

// A window gets a show event each time it is shown again, for example after being hidden, so
// m_shown limits FormShow to the first one. The flag is set before the call, so a show event
// arriving during FormShow does not start it a second time.
void TMainForm::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  if (!m_shown) {
    m_shown = true;
    m_session->FormShow();
  }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
  // Closing from the title bar does not pass through RunCommand, so the commit is made here too.
  // It has to precede the question, which would otherwise be decided without the text still being
  // typed.
  m_page->CommitEdits();
  if (!m_history->ConfirmReplacePage()) {
    event->ignore();
    return;
  }
  // Reached only when the close goes ahead; after a refusal the session carries on untouched.
  m_session->FormClose();
  QMainWindow::closeEvent(event);
}

// Calls the command before returning. Callers pass lambdas that capture their locals by reference,
// so the command must not be stored or queued for later.
void TMainForm::RunCommand(const std::function<void()>& command)
{
  // Every command starts from what the user typed: an edit still open in the
  // item table is committed, with its calculation, before the command runs.
  m_page->CommitEdits();
  command();
}

// Receives key codes from m_keyPreview. Keys other than F1 to F5 have no effect here.
void TMainForm::FormKeyDown(int key)
{
  switch (key) {
  case Qt::Key_F1: RunCommand([this] { m_help->HelpMenuClick(); }); break;
  case Qt::Key_F2: RunCommand([this] { m_history->NewBtnClick(); }); break;
  case Qt::Key_F3: RunCommand([this] { m_history->SaveBtnClick(); }); break;
  // F4 prints at once: the window itself is the sender.
  case Qt::Key_F4: RunCommand([this] { m_print->PrintBtnClick(this); }); break;
  case Qt::Key_F5: RunCommand([this] { m_editing->ShowCalendar(); }); break;
  default: break;
  }
}

void TMainForm::EndBtnClick()
{
  // Done before close() because closeEvent may refuse. The window then stays open, but with no
  // image move still under way.
  m_images->EndImageMove();
  close();
}

} // namespace kestrix
