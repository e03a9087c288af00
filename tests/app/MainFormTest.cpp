/*
 * Drives the real main window against a scratch settings store and checks both what it shows and
 * what it writes back. Most tests store their settings first, since a window takes them over as it
 * starts, then build the window and compare captions, kinds, placement and rounding rules, or read
 * the store again. Work put off until the first paint needs the event loop, so the tests either
 * look before it runs or wait with the QTRY macros. Window placement, message formatting and the
 * start argument are also tested as plain functions, without a window.
 */
#include "AppTestSupport.h"
#include "app/CaptionLabel.h"
#include "app/CompanyInfoCommand.h"
#include "app/DocumentPage.h"
#include "app/FirstMesForm.h"
#include "app/MainForm.h"
#include "app/PageImage.h"
#include "app/ReachableWindow.h"
#include "controls/BaseEdit.h"
#include "controls/JapaneseFonts.h"
#include "controls/SpeedButton2.h"
#include "storage/QXRegIni.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// The name is the control's object name. findChild gives null when nothing on the page matches,
// and the callers use the result unchecked, so renaming a caption means changing the tests too.
CaptionLabel* Label(TMainForm& form, const char* name)
{
  return form.Page()->findChild<CaptionLabel*>(QString::fromLatin1(name));
}

} // namespace

// The windows are locals of the tests, not members, so one test can close a window and start
// another on the same store.
class MainFormTest : public QObject {
  Q_OBJECT

private:
  // Replaced before each test and each data row, so no setting carries over. A test's window is
  // gone by then, being a local.
  std::unique_ptr<ScratchStore> m_store;

  // Runs no event loop of its own after show(), so a caller can still see the state before the
  // first paint.
  std::unique_ptr<TMainForm> Start()
  {
    auto form = std::make_unique<TMainForm>();
    form->show();
    return form;
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }

  void init()
  {
    // Each test decides whether the welcome message is due.
    m_store = std::make_unique<ScratchStore>(true);
  }

  void postalCodeTableIsReadOnceTheWindowHasPainted()
  {
    // A stored 0 keeps the welcome message away. It would otherwise open over the painted window
    // in a test that has no answer ready for it.
    WriteSetting(kSystem, QStringLiteral("IS_FIRST"), 0);
    auto form = Start();
    // Nothing read while the window is built and shown: the reading would
    // compete with its first paint.
    QVERIFY(!form->Company().ZipTable().Finished());
    // Then it is read in the background without being asked for.
    QTRY_VERIFY(form->Company().ZipTable().Finished());
  }

  void firstStartShowsTheDesignedInvoicePage()
  {
    // The answer is set up before the window starts, and the flag proves that the message really
    // came.
    bool welcomed = false;
    // The welcome message opens over the window once it has painted.
    AnswerNextModal<TFirstMesForm>([&](TFirstMesForm* dialog) {
      welcomed = true;
      dialog->reject();
    });
    auto form = Start();
    QTRY_VERIFY(welcomed);

    QCOMPARE(form->pos(), QPoint(50, 4));
    QCOMPARE(form->size(), QSize(900, 756));
    QCOMPARE(form->windowTitle(), QStringLiteral("Kestrix フリー版"));
    QVERIFY(form->Kinds().KindButton(Bill)->Down());
    QVERIFY(!form->Kinds().KindButton(Delivered)->Down());
    // The chosen kind's button has this font colour; it goes back to 0 when another kind is
    // chosen, as the kind test below checks.
    QCOMPARE(form->Kinds().KindButton(Bill)->FontColor(), uint32_t(0xFF0000));
    QCOMPARE(Label(*form, "BillLabel")->text(), QStringLiteral("請 求 書"));
    QCOMPARE(Label(*form, "ChargedAmountLabel")->text(), QStringLiteral("ご請求金額"));
    // Counted by hand: adding a caption to the page's Labels, or removing one, changes this
    // number.
    QCOMPARE(form->Page()->Labels.size(), size_t(23));
    const QStringList headings{"項目", "品 目 名", "数量", "単 価", "金額"};
    for (int c = 0; c < 5; ++c)
      QCOMPARE(form->Page()->HeadingText(c), headings[c]);
    QCOMPARE(form->Setup().ConsumptionTaxRatio(), QStringLiteral("10"));
    QVERIFY(form->Setup().StampPath(1).isEmpty() && form->Setup().LogoPath().isEmpty());
    QCOMPARE(form->Setup().PageScale(), 100.0);
    const QDate today = QDate::currentDate();
    QCOMPARE(form->Page()->MonthEdit->text(), QString::number(today.month()));
    QCOMPARE(form->Page()->DayEdit->text(), QString::number(today.day()));

    QCOMPARE(ReadSetting(kSystem, "INSTALL_EXE"), QCoreApplication::applicationFilePath());
    // The version is written only after the first paint, which the wait for the welcome message
    // has already let happen.
    QCOMPARE(ReadSetting("BILL_LABELS", "VERSION"), form->ProgramVersion());
    // Closing the welcome message unticked asks for it again next time.
    QXRegIni ini;
    // The default passed in is the opposite of what is expected, so a missing entry fails here
    // instead of passing.
    QCOMPARE(ini.ReadBool(kSystem, "IS_FIRST", false), true);
  }

  void welcomeMessageTickedIsNotShownAgain()
  {
    WriteSetting(kSystem, "IS_FIRST", 0);
    TMainForm form;
    // Unticked first, so that the tick below is a change of state however the dialog was built.
    form.Session().FirstMesForm()->NextCheckBox->setChecked(false);
    // Queued before exec(), which does not return until the dialog closes; the timer fires inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [&] { form.Session().FirstMesForm()->NextCheckBox->setChecked(true); form.Session().FirstMesForm()->reject(); });
    form.Session().FirstMesForm()->exec();
    QXRegIni ini;
    QCOMPARE(ini.ReadBool(kSystem, "IS_FIRST", true), false);
  }

  void kindUsedForTheFirstTimeKeepsCaptionsButResetsHeadings()
  {
    WriteSetting(kSystem, "IS_FIRST", 0);
    WriteSetting("BILL_LABELS", "BillLabel", QStringLiteral("御 請 求 書"));
    WriteSetting("BILL_LABELS", "CompanyNameLabel", QStringLiteral("株式会社青葉書店"));
    // The number in the key is the column index counted from 0, so COLUMN_02 is HeadingText(2), by
    // default 数量.
    WriteSetting("BILL_LABELS", "COLUMN_02", QStringLiteral("個数"));
    WriteSetting("BILL_LABELS", "CONSUMPTION_TAX_RATIO", 8);  // an integer value is read as text
    auto form = Start();
    QCOMPARE(Label(*form, "BillLabel")->text(), QStringLiteral("御 請 求 書"));
    QCOMPARE(form->Page()->HeadingText(2), QStringLiteral("個数"));
    QCOMPARE(form->Setup().ConsumptionTaxRatio(), QStringLiteral("8"));

    // Nothing is stored for this kind yet. The heading 個数 and the ratio 8 belong to the bill and
    // fall back to 数量 and 10, while the company name stays on the page.
    QTest::mouseClick(form->Kinds().KindButton(Delivered), Qt::LeftButton);
    QCOMPARE(form->Setup().CurrentKind(), int32_t(Delivered));
    QVERIFY(form->Kinds().KindButton(Delivered)->Down());
    QVERIFY(!form->Kinds().KindButton(Bill)->Down());
    QCOMPARE(form->Kinds().KindButton(Bill)->FontColor(), uint32_t(0));
    // The kind's own wording where it has one; the company block carries over.
    QCOMPARE(Label(*form, "BillLabel")->text(), QStringLiteral("納 品 書"));
    QCOMPARE(Label(*form, "RequestLabel")->text(), QStringLiteral("下記の通り納品申し上げます"));
    QCOMPARE(Label(*form, "CompanyNameLabel")->text(), QStringLiteral("株式会社青葉書店"));
    QCOMPARE(form->Page()->HeadingText(2), QStringLiteral("数量"));
    QCOMPARE(form->Setup().ConsumptionTaxRatio(), QStringLiteral("10"));
    // Changing the kind only loads. ReadSetting answers <missing> for an absent entry, which
    // differs from one stored empty.
    QCOMPARE(ReadSetting("DELIVERED_LABELS", "BillLabel"), QStringLiteral("<missing>"));

    // Saving the page setup stores every caption for the kind now current.
    Label(*form, "BillLabel")->setText(QStringLiteral("納 品 書"));
    form->Setup().SavePageSetup();
    QCOMPARE(ReadSetting("DELIVERED_LABELS", "BillLabel"), QStringLiteral("納 品 書"));
    // The test never touches this caption, so its being stored shows that unchanged captions are
    // saved as well.
    QCOMPARE(ReadSetting("DELIVERED_LABELS", "TransferLabel2"), Label(*form, "TransferLabel2")->text());
    QCOMPARE(ReadSetting("DELIVERED_LABELS", "CONSUMPTION_TAX_RATIO"), QStringLiteral("10"));

    // The save above went to the other kind's section, so the bill still finds its own wording and
    // heading.
    QTest::mouseClick(form->Kinds().KindButton(Bill), Qt::LeftButton);
    QCOMPARE(Label(*form, "BillLabel")->text(), QStringLiteral("御 請 求 書"));
    QCOMPARE(form->Page()->HeadingText(2), QStringLiteral("個数"));
  }

  // An entry stored empty is a value of its own; taken for a missing one, it would bring the
  // designed caption back.
  void emptyCaptionIsKeptAsEmpty()
  {
    WriteSetting(kSystem, "IS_FIRST", 0);
    WriteSetting("BILL_LABELS", "NoteLabel", QString());
    auto form = Start();
    QCOMPARE(Label(*form, "NoteLabel")->text(), QString());
  }

  void logoPositionFollowsTheStoredVersion_data()
  {
    QTest::addColumn<QString>("storedVersion");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("older version: design place") << QStringLiteral("0.9") << QPoint(512, 826);
    // An empty string here means that no VERSION entry is written at all.
    QTest::newRow("no version: design place") << QString() << QPoint(512, 826);
    QTest::newRow("current version: stored place") << QStringLiteral("9.9") << QPoint(300, 700);
  }

  void logoPositionFollowsTheStoredVersion()
  {
    QFETCH(QString, storedVersion);
    QFETCH(QPoint, expected);
    WriteSetting(kSystem, "IS_FIRST", 0);
    if (!storedVersion.isEmpty())
      WriteSetting("BILL_LABELS", "VERSION", storedVersion);
    // The same place is stored for each data row, so the version alone decides whether it is used
    // or gives way to the design place.
    WriteSetting("BILL_LABELS", "LogoImage_X", 300);
    WriteSetting("BILL_LABELS", "LogoImage_Y", 700);
    // No event loop may run between this start and the first look at VERSION, or the delayed write
    // could already be done.
    auto form = Start();
    QCOMPARE(form->Page()->LogoPanel->pos(), expected);
    // The version is brought up to date, so the next load uses the stored
    // place; the write waits for the window's first paint, as a write waits
    // for the disk.
    QCOMPARE(ReadSetting("BILL_LABELS", "VERSION"), storedVersion.isEmpty() ? QStringLiteral("<missing>") : storedVersion);
    QTRY_COMPARE(ReadSetting("BILL_LABELS", "VERSION"), form->ProgramVersion());
  }

  void missingStampFileLeavesTheControlEmpty()
  {
    WriteSetting(kSystem, "IS_FIRST", 0);
    // A path inside the scratch store where no file was ever made.
    WriteSetting("BILL_LABELS", "StampImage1", m_store->FilePath(QStringLiteral("gone.bmp")));
    QImage seal(60, 60, QImage::Format_RGB32);
    seal.fill(Qt::red);
    const QString sealPath = m_store->FilePath(QStringLiteral("seal.bmp"));
    QVERIFY(seal.save(sealPath));
    WriteSetting("BILL_LABELS", "StampImage2", sealPath);
    auto form = Start();
    QVERIFY(form->Setup().StampPath(1).isEmpty());
    QVERIFY(form->Page()->StampImage1->pixmap().isNull());
    QCOMPARE(form->Setup().StampPath(2), sealPath);
    // 60 × 60 shrinks to 47 × 47, centred in the 56 × 61 frame.
    const QImage shown = form->Page()->StampImage2->pixmap().toImage();
    // The side margins are (56 - 47) / 2, about 4 pixels, and those above and below (61 - 47) / 2
    // = 7. So x = 28 falls in the seal and x = 2 in the white margin.
    QCOMPARE(shown.pixelColor(28, 30), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(2, 30), QColor(Qt::white));
    form->Setup().SavePageSetup();
    // Saving the page setup drops the path of the missing file: the entry is now there but empty.
    QCOMPARE(ReadSetting("BILL_LABELS", "StampImage1"), QString());
    QCOMPARE(ReadSetting("BILL_LABELS", "StampImage2"), sealPath);
  }

  void closingKeepsPlacementKindAndRoundingRules()
  {
    // The inner block destroys the first window before the second is built, so the second can know
    // these values only from the store. Placement and kind differ from the defaults, which
    // therefore cannot pass by chance.
    WriteSetting(kSystem, "IS_FIRST", 0);
    {
      auto form = Start();
      QTest::mouseClick(form->Kinds().KindButton(Estimate), Qt::LeftButton);
      form->move(120, 80);
      form->resize(1000, 700);
      form->Calculation().Rules().TaxRule = {2, Round};
      form->Calculation().Rules().QuantityRule = {1, Revalue};
      form->close();
    }
    auto form = Start();
    QCOMPARE(form->pos(), QPoint(120, 80));
    QCOMPARE(form->size(), QSize(1000, 700));
    QCOMPARE(form->Setup().CurrentKind(), int32_t(Estimate));
    QVERIFY(form->Kinds().KindButton(Estimate)->Down());
    QCOMPARE(form->Calculation().Rules().TaxRule, (RoundingRule{2, Round}));
    QCOMPARE(form->Calculation().Rules().QuantityRule, (RoundingRule{1, Revalue}));
    // Left alone above, this rule shows that the two changed ones do not spill over to it.
    QCOMPARE(form->Calculation().Rules().TotalRule, (RoundingRule{0, Omit}));
  }

  // A frame moves only when its title bar would be out of reach; overhanging the screen is no
  // reason by itself, as the 1000 × 700 frame on an 800 × 600 screen shows.
  void framePlacementKeepsTheTitleBarReachable_data()
  {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");
    const QRect screen(0, 0, 1600, 1000);
    QTest::newRow("inside stays") << QRect(50, 4, 1158, 926) << screen << QPoint(50, 4);
    QTest::newRow("larger than the screen, corner in reach, stays")
        << QRect(120, 80, 1000, 700) << QRect(0, 0, 800, 600) << QPoint(120, 80);
    QTest::newRow("title bar above the top") << QRect(50, -20, 900, 756) << screen << QPoint(50, 0);
    QTest::newRow("under a panel at the top") << QRect(50, 4, 900, 756) << QRect(0, 30, 1600, 970) << QPoint(50, 30);
    // Pulled back until the right edges meet: 1600 - 900 = 700. The row below gives the same,
    // since a corner at 1550 would leave only 50 pixels of title bar in view.
    QTest::newRow("on a screen to the right that is gone") << QRect(2000, 100, 900, 700) << screen << QPoint(700, 100);
    QTest::newRow("corner too near the right edge") << QRect(1550, 100, 900, 700) << screen << QPoint(700, 100);
    // The same from below: 1000 - 700 = 300.
    QTest::newRow("below the bottom") << QRect(100, 1200, 900, 700) << screen << QPoint(100, 300);
    QTest::newRow("left of the screen") << QRect(-300, 50, 900, 700) << screen << QPoint(0, 50);
    // Aligning the right edges would give 1600 - 2000 = -400, so the screen's top left corner
    // wins.
    QTest::newRow("larger than the screen and outside it")
        << QRect(-50, -50, 2000, 1200) << screen << QPoint(0, 0);
  }

  void framePlacementKeepsTheTitleBarReachable()
  {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    QCOMPARE(ReachablePosition(frame, available), placed);
  }

  void windowStoredOffTheScreenOpensOnIt()
  {
    WriteSetting(kSystem, "IS_FIRST", 0);
    WriteSetting(kSystem, "WINDOW_LEFT", 5000);
    WriteSetting(kSystem, "WINDOW_TOP", -500);
    auto form = StartMainForm();
    const QRect available = form->screen()->availableGeometry();
    // Only the corner is checked, because the size of the screen the test runs on is not known.
    QVERIFY2(available.contains(form->frameGeometry().topLeft()),
             qPrintable(QStringLiteral("frame at %1,%2").arg(form->frameGeometry().x()).arg(form->frameGeometry().y())));
  }

  void saveRefusesAnImpossibleDate()
  {
    WriteSetting(kSystem, "IS_FIRST", 0);
    auto form = Start();
    // 30 February exists in no year, so the year field can stay as it is.
    form->Page()->MonthEdit->setText(QStringLiteral("2"));
    form->Page()->DayEdit->setText(QStringLiteral("30"));
    form->Msgs().RecordMessages();
    form->History().SaveBtnClick();
    QCOMPARE(form->Msgs().ShownMessages().size(), 1);
    QCOMPARE(form->Msgs().ShownMessages().first().text, QStringLiteral("日付の内容が不正です。"));
    QVERIFY(form->Msgs().ShownMessages().first().box == Messages::Box::Error);
    // Focus goes to the year, the first part of the date, although month and day were the ones
    // changed. The form's own focusWidget() answers even when the window is not active.
    QCOMPARE(form->focusWidget(), form->Page()->YearEdit);
  }

  void functionKeyRunsItsCommandOnce()
  {
    WriteSetting(kSystem, "IS_FIRST", 0);
    auto form = Start();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->Page()->MonthEdit->setText(QStringLiteral("2"));
    form->Page()->DayEdit->setText(QStringLiteral("30"));
    form->Page()->ItemEdit->setFocus();
    // Every message that comes up is counted and answered; F3 on a bad date
    // must say so once.
    int boxes = 0;
    // Messages are not recorded here, so real boxes open and block the key press until closed. The
    // timer must already run by then, as it is what closes them from inside their event loop.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++boxes;
        box->accept();
      }
    });
    poll.start();
    QTest::keyClick(form->Page()->ItemEdit, Qt::Key_F3);
    // Leaves time for a second box to come up, which a check made at once could miss.
    QTest::qWait(200);
    QCOMPARE(boxes, 1);
  }

  void messagesAreFormattedAndCut()
  {
    // The inserted text is not searched again, so its own %s stays, and %% becomes a single
    // percent sign.
    QCOMPARE(Messages::FormatMessage(QStringLiteral("ファイル[%s]です。100%%"), {QStringLiteral("a%sb")}),
             QStringLiteral("ファイル[a%sb]です。100%"));
    // 600 characters are cut to 511.
    QCOMPARE(Messages::FormatMessage(QString(600, QLatin1Char('x')), {}).size(), 511);
  }

  // Case and the leading dash both count, and an empty argument list is no match.
  void handOverArgumentMustMatchExactly()
  {
    QVERIFY(StartupShutdown::HasHandOverArgument({QStringLiteral("-kvarn_interface")}));
    QVERIFY(!StartupShutdown::HasHandOverArgument({QStringLiteral("-KVARN_INTERFACE")}));
    QVERIFY(!StartupShutdown::HasHandOverArgument({QStringLiteral("kvarn_interface")}));
    QVERIFY(!StartupShutdown::HasHandOverArgument({}));
  }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
