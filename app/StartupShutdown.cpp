#include "app/StartupShutdown.h"

#include "app/DocumentPage.h"
#include "app/FirstMesForm.h"
#include "app/HistoryCommands.h"
#include "app/KindSwitch.h"
#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/PageSetup.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "core/Colors.h"
#include "core/SettingsKeys.h"
#include "storage/DocumentHistory.h"
#include "storage/QXRegIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QTimer>

namespace kestrix {

namespace {

const QString kSystemSetting = QString::fromLatin1(keys::SystemSetting);

QString Key(const char* name)
{
  return QString::fromLatin1(name);
}

} // namespace

StartupShutdown::StartupShutdown(QMainWindow& window, DocumentPage& page, PageSetup& pageSetup,
                                 PageCalculation& calculation, HistoryCommands& history, KindSwitch& kinds,
                                 Messages& messages)
    : QObject(&window), m_window(window), m_page(page), m_pageSetup(pageSetup), m_calculation(calculation),
      m_history(history), m_kinds(kinds), m_messages(messages), m_firstTimer(new QTimer(this)),
      m_firstMesForm(new TFirstMesForm(&window))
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
  m_messages.SetAppCaption(QStringLiteral("Kestrix フリー版"));
  m_handOver = HasHandOverArgument(QCoreApplication::arguments().mid(1));
  QDir::setCurrent(QCoreApplication::applicationDirPath());

  // A store that fails stops the start-up here, with its message.
  if (!m_messages.Report(Attempt([this] { ReadStartupState(); })))
    return;
  m_kinds.UpdateKindButtons();
  if (m_isFirst)
    m_firstTimer->start();
  m_page.ItemEdit->setFocus();
}

void StartupShutdown::ReadStartupState()
{
  QXRegIni ini;
  ini.WriteString(kSystemSetting, Key(keys::InstallExe), QCoreApplication::applicationFilePath());
  m_isFirst = ini.ReadBool(kSystemSetting, Key(keys::IsFirst), true);
  const QString recentReport = ini.ReadString(kSystemSetting, Key(keys::RecentReport), QString());

  const int w0 = m_page.MetricPanel->width();
  const int top = ini.ReadInteger(kSystemSetting, Key(keys::WindowTop), 4);
  const int left = ini.ReadInteger(kSystemSetting, Key(keys::WindowLeft), 50);
  const int width = ini.ReadInteger(kSystemSetting, Key(keys::WindowWidth), 900);
  const int height = ini.ReadInteger(kSystemSetting, Key(keys::WindowHeight), 756);
  m_window.move(left, top);
  m_window.resize(width, height);
  // This window system never rescales the content, so this stays 100; it is
  // still measured so a stored logo position is converted the same way everywhere.
  m_pageSetup.SetPageScale(m_page.MetricPanel->width() * 100.0 / w0);

  for (int n = 1; n <= 5; ++n) {
    RoundingRule& rule = m_calculation.Rules().ByNumber(n);
    rule.RoundType = ini.ReadInteger(kSystemSetting, RoundTypeKey(n), 1);
    rule.NumberOfDecimal = ini.ReadInteger(kSystemSetting, RoundAccuracyKey(n), 0);
  }
  ini.Close();

  m_pageSetup.LoadPageSetup();
  m_history.ResetHistorySort();
  m_history.FillHistoryList();
  if (m_handOver) {
    m_history.LoadDocument(QString::fromLatin1(kHandOverKey));
  } else {
    m_history.LoadDocument(recentReport);
    m_history.SelectHistoryEntry(recentReport);
  }
}

void StartupShutdown::FirstTimerTimer()
{
  m_firstTimer->stop();
  m_firstMesForm->exec();
}

void StartupShutdown::FormClose()
{
  m_messages.Report(Attempt([this] {
    QXRegIni ini;
    ini.WriteInteger(kSystemSetting, Key(keys::WindowTop), m_window.y());
    ini.WriteInteger(kSystemSetting, Key(keys::WindowLeft), m_window.x());
    ini.WriteInteger(kSystemSetting, Key(keys::WindowWidth), m_window.width());
    ini.WriteInteger(kSystemSetting, Key(keys::WindowHeight), m_window.height());
    for (int n = 1; n <= 5; ++n) {
      const RoundingRule& rule = m_calculation.Rules().ByNumber(n);
      ini.WriteInteger(kSystemSetting, RoundTypeKey(n), rule.RoundType);
      ini.WriteInteger(kSystemSetting, RoundAccuracyKey(n), rule.NumberOfDecimal);
    }
    ini.Close();
  }));
}

bool StartupShutdown::HasHandOverArgument(const QStringList& arguments)
{
  return arguments.contains(QStringLiteral("-kvarn_interface"), Qt::CaseSensitive);
}

} // namespace kestrix
