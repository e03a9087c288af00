#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace kestrix {

// The version box of the help menu: product, version and build, the maker,
// and two web pages that open in the user's browser when clicked.
class TAboutBox : public QDialog {
  Q_OBJECT
public:
  // Starts with the version stamped into this build.
  explicit TAboutBox(QWidget* parent = nullptr);

  // The version and build the box shows from its next opening on.
  void SetVersion(const QString& programVersion, const QString& programBuild);

  QLabel* ProgramIcon;
  QLabel* TitleLabel;
  QLabel* VersionLabel;
  QLabel* CopyrightLabel;
  QLabel* MakerImage;
  QLabel* HomePageLinkLabel;
  QLabel* SupportLinkLabel;
  QPushButton* OKButton;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString m_programVersion;
  QString m_programBuild;
};

} // namespace kestrix
