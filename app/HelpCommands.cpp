/*
 * Carries out the help menu: the help file beside the program and the web pages go to the
 * desktop's handlers, and the version box runs modally. The maker's logo is watched through an
 * event filter, so a click there takes the same path as the menu command.
 */
#include "app/HelpCommands.h"

#include "app/AboutBox.h"
#include "app/Messages.h"
#include "app/WebAddresses.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QUrl>

namespace kestrix {

HelpCommands::HelpCommands(QWidget* window, const Messages& messages, QString programVersion, QString programBuild)
    : QObject(window), m_messages(messages), m_programVersion(std::move(programVersion)),
      m_programBuild(std::move(programBuild)), m_aboutBox([window] { return new TAboutBox(window); })
{
}

void HelpCommands::HelpMenuClick()
{
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ledgix.chm"));
  // openUrl tells whether the desktop took the file; on failure the message names the full path
  // with the platform's separators.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    m_messages.ShowError(QStringLiteral("ヘルプファイル[%s]のオープンに失敗しました。"), {QDir::toNativeSeparators(path)});
}

void HelpCommands::BrenvikMenuClick()
{
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(web::MakerHomePage)));
}

void HelpCommands::SupportPageMenuClick()
{
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(web::SupportPage)));
}

void HelpCommands::AskMenuClick()
{
  QDesktopServices::openUrl(QUrl(QString::fromLatin1(web::ContactPage)));
}

void HelpCommands::VersionInfMenuClick()
{
  m_aboutBox->SetVersion(m_programVersion, m_programBuild);
  m_aboutBox->exec();
}

void HelpCommands::WatchMakerLogo(QWidget* logo)
{
  m_makerLogo = logo;
  logo->installEventFilter(this);
}

bool HelpCommands::eventFilter(QObject* watched, QEvent* event)
{
  // A release of whichever mouse button counts, and the event still goes on to the logo
  // afterwards.
  if (watched == m_makerLogo && event->type() == QEvent::MouseButtonRelease)
    BrenvikMenuClick();
  return QObject::eventFilter(watched, event);
}

} // namespace kestrix
