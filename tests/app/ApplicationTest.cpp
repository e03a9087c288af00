#include "app/AboutBox.h"
#include "app/CompanyInfoCommand.h"
#include "app/KestrixApplication.h"
#include "app/OptionsCommand.h"
#include "app/ProgramIcon.h"
#include "tests/app/AppTestSupport.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

QImage Picture(const QIcon& icon, int size)
{
  return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// What the application object gives every window: the program's icon and
// Qt's own texts in Japanese.
class ApplicationTest : public QObject {
  Q_OBJECT

private slots:
  void iconComesInEverySizeADesktopAsksFor()
  {
    const QIcon icon = ProgramIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    QCOMPARE(Picture(QApplication::windowIcon(), 48), Picture(icon, 48));
  }

  void windowsCarryTheIconAtTheSizesAFrameShows()
  {
    // The larger pictures stay with the desktop's menus; each window carries
    // the sizes of title bars, task bars and switchers, as the same pictures.
    const QIcon window = QApplication::windowIcon();
    QCOMPARE(window.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    for (const int size : {16, 24, 32, 48, 64})
      QCOMPARE(Picture(window, size), Picture(ProgramIcon(), size));
  }

  void everyWindowShowsTheProgramIcon()
  {
    ScratchStore store;
    const std::unique_ptr<TMainForm> form = StartMainForm();
    const QImage expected = Picture(ProgramIcon(), 32);
    // The dialogs are built when first used.
    form->Company().CompanyInfoForm();
    form->Options().SettingForm();
    form->Session().FirstMesForm();
    int windows = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isWindow() || qobject_cast<QMenu*>(window))
        continue;
      ++windows;
      QVERIFY2(Picture(window->windowIcon(), 32) == expected, qPrintable(window->objectName()));
    }
    QVERIFY(windows > 1);  // the main window and its dialogs

    TAboutBox about;
    QCOMPARE(about.ProgramIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), expected);
  }

  void qtTextsSpeakJapanese()
  {
    const QString catalog = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
    if (!QFileInfo::exists(catalog))
      QSKIP("Qt's Japanese translations are not installed");

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));

    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    for (const QAction* action : menu->actions())
      actions << action->text().section(u'\t', 0, 0);  // without its shortcut
    QVERIFY2(actions.contains(QStringLiteral("元に戻す(&U)")) && actions.contains(QStringLiteral("すべてを選択")),
             qPrintable(actions.join(u'|')));
  }
};

// The test runs on the program's own application object rather than a plain
// QApplication, so it sees what the program sets up at start.
int main(int argc, char** argv)
{
  KestrixApplication app(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
