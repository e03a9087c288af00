#include "app/StartupShutdown.h"

#include "app/AfterFirstPaint.h"
#include "app/CompanyInfoCommand.h"
#include "app/DocumentPage.h"
#include "app/FirstMesForm.h"
#include "app/HistoryCommands.h"
#include "app/InstallPathRecord.h"
#include "app/KindSwitch.h"
#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/PageSetup.h"
#include "app/ReachableWindow.h"
#include "app/StoredPrintPage.h"
#include "app/WindowLayout.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "core/Colors.h"
#include "core/PageLayout.h"
#include "core/SettingsKeys.h"
#include "storage/Backup.h"
#include "storage/DocumentHistory.h"
#include "storage/QXRegIni.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QDir>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>

namespace kestrix {

namespace {

const QString kSystemSetting = QString::fromLatin1(keys::SystemSetting);

QString Key(const char* name)
{
  return QString::fromLatin1(name);
}

// What the user can do about a store file that is damaged or is not a store:
// it is left as it is, so the way back is a fresh store and a backup.
QString DamagedStoreMessage(const QString& storeMessage)
{
  QString text = storeMessage +
                 QStringLiteral("\n\nこのファイルはそのまま残し、何も書き込みません。書類の保存や印刷、設定の変更はできません。\n"
                                "ファイルを別の場所へ移してからKestrixを起動し直すと、新しい設定ファイルで始まります。"
                                "そのあと「ファイル」メニューの「バックアップファイル取り込み」で、"
                                "バックアップファイル(.qxf)から書類と設定を戻せます。");
  const QString safety = NewestSafetyBackup();
  if (!safety.isEmpty())
    text += QStringLiteral("\n最後の取り込み前のデータは[%1]にあります。").arg(safety);
  return text;
}

} // namespace

StartupShutdown::StartupShutdown(QMainWindow& window, QSplitter* splitter, DocumentPage& page, PageSetup& pageSetup,
                                 PageCalculation& calculation, HistoryCommands& history, KindSwitch& kinds,
                                 CompanyInfoCommand& company, Messages& messages, InstallPathRecord& installPath)
    : QObject(&window), m_window(window), m_splitter(splitter), m_page(page), m_pageSetup(pageSetup), m_calculation(calculation),
      m_history(history), m_kinds(kinds), m_company(company), m_messages(messages), m_installPath(installPath),
      m_firstTimer(new QTimer(this)), m_firstMesForm([&window] { return new TFirstMesForm(&window); }), m_reachable(new ReachableWindow(window))
{
  m_firstTimer->setObjectName(QStringLiteral("FirstTimer"));
  m_firstTimer->setInterval(1);
  connect(m_firstTimer, &QTimer::timeout, this, &StartupShutdown::FirstTimerTimer);
}

void StartupShutdown::FormCreate()
{
  for (TBaseEdit* edit : {m_page.NameEdit, m_page.ItemEdit, m_page.NoEdit, m_page.YearEdit, m_page.MonthEdit,
                          m_page.DayEdit, m_page.MoneyEdit}) {
    // Light yellow while focused, light grey otherwise.
    edit->setEnterColor(colors::EditEnter);
    edit->setExitColor(colors::EditExit);
  }
}

void StartupShutdown::FormShow()
{
  for (TBorderEdit* box : {m_page.SubtotalEdit, m_page.TaxEdit, m_page.TotalEdit})
    box->setImeMode(imDisable);
  // Read in the background once the window is up; only the postal-code
  // conversion waits for it. The welcome message comes over the painted
  // window, too.
  m_company.LoadZipTable();
  AfterFirstPaint(&m_window, [this] {
    m_company.StartLoadingZipTable();
    // After the table's reading has begun: a write waits for the disk.
    m_pageSetup.RecordPendingStamp();
    if (m_isFirst)
      m_firstTimer->start();
  });
  m_messages.SetAppCaption(QStringLiteral("Kestrix フリー版"));
  m_handOver = HasHandOverArgument(QCoreApplication::arguments().mid(1));
  QDir::setCurrent(QCoreApplication::applicationDirPath());

  // Whatever the store gives is shown. A store that cannot be read leaves the
  // first run's placement, a blank page of today, a list that says it could
  // not be read, and one message.
  PlaceWindow(nullptr);
  const Result<void> read = Attempt([this] { ReadStartupState(); });
  if (!read)
    ShowWithoutStore(read);
  m_kinds.UpdateKindButtons();
  m_page.ItemEdit->setFocus();
}

void StartupShutdown::ReadStartupState()
{
  // Start-up's one write, begun with the window, goes first.
  m_installPath.Wait();
  // Set only once everything is read: a start that fails shows no welcome.
  // The page setup's record waits for the first paint, with the postal table.
  m_isFirst = ReadStoredState(m_handOver ? std::optional<QString>(QString::fromLatin1(kHandOverKey)) : std::nullopt,
                              PageSetup::VersionStamp::Later);
  m_history.FillHistoryListAfterFirstPaint(&m_window);
}

void StartupShutdown::ShowWithoutStore(const Result<void>& failure)
{
  SetStoreState(StoreState::Unreadable);
  m_history.ShowHistoryUnreadable();
  // Nothing of the store on the page: a blank document of today.
  m_history.LoadDocument(QString());
  // Said over the window, once it is up, as the user will work with it.
  const QString message = failure.damagedStore() ? DamagedStoreMessage(failure.error()) : failure.error();
  QTimer::singleShot(0, this, [this, message] { m_messages.ShowError(QStringLiteral("%s"), {message}); });
}

void StartupShutdown::SetStoreState(StoreState state)
{
  m_storeState = state;
  QString title = QStringLiteral("Kestrix フリー版");
  if (state == StoreState::ReadOnly)
    title += QStringLiteral(" [読み取り専用]");
  m_window.setWindowTitle(title);
}

void StartupShutdown::ReloadFromStore()
{
  ReadStoredState(std::nullopt, PageSetup::VersionStamp::Write);
  m_history.FillHistoryListInBackground();
  m_history.WaitForHistoryList();
  m_kinds.UpdateKindButtons();
}

bool StartupShutdown::ReadStoredState(const std::optional<QString>& handedOverKey, PageSetup::VersionStamp stamp)
{
  QXRegIni ini;
  SetStoreState(ini.IsReadOnly() ? StoreState::ReadOnly : StoreState::Writable);
  m_storeGeneration = ini.StoreGeneration();
  const bool isFirst = ini.ReadBool(kSystemSetting, Key(keys::IsFirst), true);
  const QString recentReport = ini.ReadString(kSystemSetting, Key(keys::RecentReport), QString());

  const int w0 = m_page.MetricPanel->width();
  PlaceWindow(&ini);
  // This window system never rescales the content, so this stays 100; it is
  // still measured so a stored logo position is converted the same way everywhere.
  m_pageSetup.SetPageScale(m_page.MetricPanel->width() * 100.0 / w0);

  ReadRoundingRules(ini);
  ini.Close();

  m_pageSetup.LoadPageSetup(stamp);
  m_history.ResetHistorySort();
  // The list fills after the window shows, with the shown document selected
  // (none for a handed-over one, which is never listed).
  m_history.LoadDocument(handedOverKey ? *handedOverKey : recentReport);
  return isFirst;
}

void StartupShutdown::PlaceWindow(const RegIniFile* ini)
{
  const auto read = [ini](const char* name, int def) {
    return ini ? ini->ReadInteger(kSystemSetting, Key(name), def) : def;
  };
  m_window.move(read(keys::WindowLeft, 50), read(keys::WindowTop, 4));
  // The first run has no stored size; a stored one is applied as it is.
  const QSize firstRun = FirstRunSize();
  const int width = read(keys::WindowWidth, firstRun.width());
  const int height = read(keys::WindowHeight, firstRun.height());
  m_window.resize(width, height);
  const int listWidth = read(keys::HistoryPanelWidth, kDesignHistoryPanelWidth);
  m_splitter->setSizes({listWidth, std::max(0, width - listWidth)});
  // A title bar above the screen, or a place on a screen no longer there,
  // would leave the user a window that cannot be moved or seen.
  m_reachable->Check();
}

void StartupShutdown::ReadRoundingRules(const RegIniFile& ini)
{
  m_calculation.Rules() = StoredRoundingRules(ini);
}

bool StartupShutdown::ReadStoredPage(const std::optional<QString>& key)
{
  QXRegIni ini;
  ReadRoundingRules(ini);
  const QString shown = key ? *key : ini.ReadString(kSystemSetting, Key(keys::RecentReport), QString());
  ini.Close();
  if (key && !HistoryEntryExists(*key))
    return false;
  m_pageSetup.LoadPageSetup(PageSetup::VersionStamp::Leave);
  m_history.LoadDocument(shown);
  return true;
}

void StartupShutdown::FirstTimerTimer()
{
  m_firstTimer->stop();
  m_firstMesForm->exec();
}

void StartupShutdown::FormClose()
{
  // A store that can only be read, or could not be read at all, was named
  // at start-up and keeps what it has: closing adds no message of its own.
  if (m_storeState != StoreState::Writable)
    return;
  QString replacedStore;
  const Result<void> written = Attempt([&] {
    try {
      WriteClosingState();
    } catch (const StoreReplacedError& replaced) {
      replacedStore = replaced.FilePath();
    }
  });
  if (replacedStore.isEmpty()) {
    m_messages.Report(written);
    return;
  }
  // A restore from the command line while the window was open: what it
  // restored stays, and the user learns why the window's state did not.
  m_messages.ShowInfo(QStringLiteral("%s"),
                      {QStringLiteral("設定ファイル[%1]は、このウィンドウで読み込んだあとにバックアップファイルから取り込まれたため、"
                                      "ウィンドウの位置と大きさ、端数処理の設定は書き込まずに終了します。")
                         .arg(replacedStore)});
}

void StartupShutdown::WriteClosingState()
{
  QXRegIni ini;
  ini.CheckNotReplacedSince(m_storeGeneration);
  ini.WriteInteger(kSystemSetting, Key(keys::WindowTop), m_window.y());
  ini.WriteInteger(kSystemSetting, Key(keys::WindowLeft), m_window.x());
  ini.WriteInteger(kSystemSetting, Key(keys::WindowWidth), m_window.width());
  ini.WriteInteger(kSystemSetting, Key(keys::WindowHeight), m_window.height());
  ini.WriteInteger(kSystemSetting, Key(keys::HistoryPanelWidth), m_splitter->sizes().value(0));
  for (int n = 1; n <= 5; ++n) {
    const RoundingRule& rule = m_calculation.Rules().ByNumber(n);
    ini.WriteInteger(kSystemSetting, RoundTypeKey(n), rule.RoundType);
    ini.WriteInteger(kSystemSetting, RoundAccuracyKey(n), rule.NumberOfDecimal);
  }
  ini.Close();
}

QSize StartupShutdown::FirstRunSize() const
{
  const QSize design(900, 756);
  const QScreen* screen = QGuiApplication::screenAt(m_window.pos());
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return design;
  // The frame and the task bar take some of the screen.
  const QSize room = screen->availableGeometry().size() - QSize(16, 48);
  const int scrollBar = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int menuBar = m_window.menuWidget() ? m_window.menuWidget()->sizeHint().height() : 0;
  const QSize whole(kDesignHistoryPanelWidth + m_splitter->handleWidth() + kPageWidth + scrollBar + 2,
                    menuBar + kToolPanelHeight + kPageHeight + 2);
  if (room.width() < whole.width())
    return design;
  return {whole.width(), std::clamp(room.height(), design.height(), whole.height())};
}

bool StartupShutdown::HasHandOverArgument(const QStringList& arguments)
{
  return arguments.contains(QStringLiteral("-kvarn_interface"), Qt::CaseSensitive);
}

} // namespace kestrix
