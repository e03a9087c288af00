// Backup and restore from the file menu: the chosen file, the refusals and
// their messages, and a restore that the running window then shows and keeps.

#include "AppTestSupport.h"
#include "app/BackupCommands.h"
#include "app/DocumentPage.h"
#include "app/FileDialog.h"
#include "app/HistListView.h"
#include "controls/JapaneseFonts.h"
#include "controls/SpeedButton2.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/RegIniFile.h"
#include "storage/StoreLocation.h"
#include "app/Result.h"
#include "storage/Backup.h"

#include <QMessageBox>
#include <QtTest>

#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// Closes the next message box and keeps its text and whether it was an error.
struct Shown {
  QString text;
  bool error = false;
};
void KeepNextMessage(Shown* shown)
{
  AnswerNextModal<QMessageBox>([shown](QMessageBox* box) {
    shown->text = box->text();
    shown->error = box->icon() == QMessageBox::Critical;
    box->accept();
  });
}

DocumentRecord StoredDocument(const QString& customer)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
  record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("11"));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("30"));
  record.SetField(QStringLiteral("NameEdit"), customer);
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("S"));
  return record;
}

} // namespace

class BackupMenuTest : public MainFormFixture {
  Q_OBJECT

private:
  void Trigger(const char* item)
  {
    m_form->findChild<QAction*>(QString::fromLatin1(item))->trigger();
  }

  // Runs a menu item through the real file dialog and message box.
  Shown RunThroughDialogs(const char* item, const QString& path)
  {
    Shown shown;
    ChooseInNextFileDialog(path);
    KeepNextMessage(&shown);
    Trigger(item);
    [&] { QTRY_VERIFY(!shown.text.isEmpty()); }();
    return shown;
  }

  // Runs a menu item with the file chosen and the message kept through
  // their seams.
  Shown Run(const char* item, const QString& path)
  {
    BackupCommands& backup = m_form->Backup();
    (item == QByteArray("BackupMenu") ? backup.BackupSaveDialog() : backup.BackupOpenDialog())->AnswerNext(path);
    const qsizetype before = m_form->Msgs().ShownMessages().size();
    RecordMessages();
    Trigger(item);
    const QList<Messages::Shown>& messages = m_form->Msgs().ShownMessages();
    [&] { QCOMPARE(messages.size(), before + 1); }();
    if (messages.size() <= before)
      return {};
    return {messages.last().text, messages.last().box == Messages::Box::Error};
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init() { NewStoreAndWindow(); }
  void cleanup() { CloseWindowAndStore(); }

  void backupWritesTheChosenFileAndAddsTheExtension()
  {
    SaveDocument(StoredDocument(QStringLiteral("A")));
    const QString chosen = m_store->FilePath(QStringLiteral("all data"));
    const Shown shown = RunThroughDialogs("BackupMenu", chosen);
    QCOMPARE(shown.text, QStringLiteral("バックアップファイルの[%1.qxf]の書き出しが完了しました。").arg(chosen));
    QVERIFY(!shown.error);
    QVERIFY(QFileInfo(chosen + QStringLiteral(".qxf")).size() > 0);
  }

  void refusalsNameTheFileOrTheExtension_data()
  {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // %1: the chosen path
    QTest::newRow("backup to .reg") << "BackupMenu" << "x.reg"
                                    << "バックアップファイルの拡張子は[.qxf]である必要があります";
    QTest::newRow("backup over a read-only file") << "BackupMenu" << "read-only.qxf"
                                                  << "指定ファイル[%1]にはファイル属性などの理由で保存できません。";
    QTest::newRow("restore from .reg") << "ReadBackupMenu" << "x.reg"
                                       << "バックアップファイルの拡張子は[.qxf]である必要があります";
    QTest::newRow("restore a missing file") << "ReadBackupMenu" << "missing.qxf"
                                            << "指定されたバックアップファイル[%1]は読み込めません";
  }

  void refusalsNameTheFileOrTheExtension()
  {
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString readOnly = m_store->FilePath(QStringLiteral("read-only.qxf"));
    QFile(readOnly).open(QIODevice::WriteOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    const QString path = m_store->FilePath(name);
    const Shown shown = Run(item.toLatin1().constData(), path);
    QCOMPARE(shown.text, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    QVERIFY(shown.error);
    QVERIFY(!QFileInfo::exists(m_store->FilePath(QStringLiteral("x.reg"))));
  }

  void restoreKeepsLaterDocumentsAndItsRulesSurviveACloseAndRestart()
  {
    // The state the backup holds: quantities to one decimal, rounded up.
    m_form->Calculation().Rules().QuantityRule = {1, Revalue};
    m_form->close();
    SaveDocument(StoredDocument(QStringLiteral("before")));
    m_form = StartMainForm();
    QTest::mouseClick(m_form->Kinds().KindButton(Delivered), Qt::LeftButton);
    const QString file = m_store->FilePath(QStringLiteral("b.qxf"));
    Run("BackupMenu", file);

    // Meanwhile: another document, other rules, another kind.
    SaveDocument(StoredDocument(QStringLiteral("later")));
    m_form->History().FillHistoryList();
    m_form->Calculation().Rules().QuantityRule = {2, Round};
    QTest::mouseClick(m_form->Kinds().KindButton(Estimate), Qt::LeftButton);

    const Shown shown = Run("ReadBackupMenu", file);
    QVERIFY2(!shown.error, qPrintable(shown.text));
    QCOMPARE(shown.text.section(u'\n', 0, 0), QStringLiteral("バックアップファイルの[%1]の読み込みが完了しました。").arg(file));
    QVERIFY(shown.text.contains(QStringLiteral("取り込み前のデータは[")));
    QVERIFY(!shown.text.contains(QStringLiteral("再起動")));

    // The window shows the store as restored, and the later document stays.
    QCOMPARE(m_form->Calculation().Rules().QuantityRule, (RoundingRule{1, Revalue}));
    QCOMPARE(m_form->Setup().CurrentKind(), int32_t(Delivered));
    QVERIFY(m_form->Kinds().KindButton(Delivered)->Down());
    QCOMPARE(m_form->HistListView()->Model()->EntryCount(), 2);

    m_form->close();
    m_form = StartMainForm();
    QCOMPARE(m_form->Calculation().Rules().QuantityRule, (RoundingRule{1, Revalue}));
    QCOMPARE(m_form->HistListView()->Model()->EntryCount(), 2);
  }

  // A restore run from the command line while the window is open: closing
  // the window neither writes its older rules and placement over the
  // restored ones nor lets a page setup change put back the old captions;
  // it says why.
  void aRestoreMadeUnderTheWindowIsNotUndoneByIt()
  {
    m_form->Calculation().Rules().QuantityRule = {1, Revalue};
    m_form->close();
    m_form = StartMainForm();
    const QString file = m_store->FilePath(QStringLiteral("b.qxf"));
    QVERIFY(Attempt([&] { return BackupToFile(file); }));

    m_form->Calculation().Rules().QuantityRule = {2, Round};
    const Result<QString> restored = Attempt([&] { return RestoreFromFile(file); });
    QVERIFY(restored.ok());

    QVERIFY_THROWS_EXCEPTION(StoreReplacedError, m_form->Setup().SavePageSetup());
    Shown shown;
    KeepNextMessage(&shown);
    m_form->close();
    QTRY_VERIFY(!shown.text.isEmpty());
    QVERIFY(!shown.error);
    QCOMPARE(shown.text, QStringLiteral("設定ファイル[%1]は、このウィンドウで読み込んだあとにバックアップファイルから取り込まれたため、"
                                        "ウィンドウの位置と大きさ、端数処理の設定は書き込まずに終了します。")
                           .arg(StoreFilePath()));
    m_form = StartMainForm();
    QCOMPARE(m_form->Calculation().Rules().QuantityRule, (RoundingRule{1, Revalue}));

    // A window started after the restore writes as usual.
    m_form->Calculation().Rules().QuantityRule = {0, Round};
    m_form->close();
    m_form = StartMainForm();
    QCOMPARE(m_form->Calculation().Rules().QuantityRule, (RoundingRule{0, Round}));
  }
};

QTEST_MAIN(BackupMenuTest)
#include "BackupMenuTest.moc"
