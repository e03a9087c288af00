#pragma once

#include "app/OnFirstUse.h"
#include <QObject>
#include <QString>

class QWidget;

namespace kestrix {

class Messages;
class TAboutBox;

// The help menu: the help file, the maker's web pages and the version box.
class HelpCommands : public QObject {
  Q_OBJECT
public:
  HelpCommands(QWidget* window, const Messages& messages, QString programVersion, QString programBuild);

  void HelpMenuClick();
  void BrenvikMenuClick();
  void SupportPageMenuClick();
  void AskMenuClick();
  void VersionInfMenuClick();

  // A click on the maker's logo under the history list opens its home page.
  void WatchMakerLogo(QWidget* logo);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  const Messages& m_messages;
  const QString m_programVersion;
  const QString m_programBuild;
  OnFirstUse<TAboutBox> m_aboutBox;
  QWidget* m_makerLogo = nullptr;
};

} // namespace kestrix
