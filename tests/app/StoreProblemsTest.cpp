// The window over a store it cannot fully use: a read-only file or folder, a
// store another program holds for writing, a damaged file, a full disk. The
// window shows whatever can be read, says clearly what cannot be done, keeps
// the page's text and never writes over what is there.

#include "AppTestSupport.h"
#include "app/CaptionLabel.h"
#include "app/DocumentBinding.h"
#include "app/DocumentPage.h"
#include "app/HistListView.h"
#include "controls/BaseEdit.h"
#include "controls/JapaneseFonts.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

QByteArray FileDigest(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray("<unreadable>");
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString StorePath()
{
  return qEnvironmentVariable("KESTRIX_STORE");
}

DocumentRecord StoredDocument(const QString& customer, const QString& number)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2024"));
  record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("5"));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("3"));
  record.SetField(QStringLiteral("NameEdit"), customer);
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("件名"));
  record.SetField(QStringLiteral("NoEdit"), number);
  record.SetCell(1, 1, customer + QStringLiteral("の品"));
  return record;
}

// The store every test starts from: two documents, the second the most
// recent one, a caption and a rounding rule of the user's, and start-up
// records that a new program would write again (its path, the version that
// read the page setup).
struct History {
  QString older;
  QString recent;
};

History WriteHistory()
{
  History history;
  history.older = SaveDocument(StoredDocument(QStringLiteral("古い客"), QStringLiteral("1")));
  history.recent = SaveDocument(StoredDocument(QStringLiteral("新しい客"), QStringLiteral("2")));
  WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("BillLabel"), QStringLiteral("御 請 求 書"));
  WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("VERSION"), QStringLiteral("0.1"));
  WriteSetting(kSystem, QStringLiteral("RATETYP01"), 3);
  WriteSetting(kSystem, QStringLiteral("INSTALL_EXE"), QStringLiteral("/elsewhere/kestrix"));
  return history;
}

// Answers every message box while it lives, いいえ where there is one, and
// keeps their texts in order.
class MessageWatch {
public:
  MessageWatch()
  {
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible())
        return;
      m_texts.append(box->text());
      if (QAbstractButton* no = box->button(QMessageBox::No))
        no->click();
      else
        box->accept();
      // The window the box came up over is active again, as for a user.
      if (QPointer<QWidget> owner = box->parentWidget())
        QTimer::singleShot(0, [owner] {
          if (owner)
            QApplication::setActiveWindow(owner->window());
        });
    });
    m_poll.start();
  }
  // The texts shown so far, after a moment for a box still coming up.
  QStringList Texts()
  {
    QTest::qWait(50);
    return m_texts;
  }

private:
  QTimer m_poll;
  QStringList m_texts;
};

QStringList ListedKeys(TMainForm& form)
{
  QStringList keys;
  const HistListModel* model = form.HistListView()->Model();
  for (int row = 0; row < model->EntryCount(); ++row)
    keys.append(model->Entry(row).key);
  return keys;
}

// Types at the end of a field of the page as a user does: a click, End, then the keys.
void TypeInto(TBaseEdit* edit, const QString& text)
{
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, text);
}

// F3 where the user is: a message box that was up took the window's focus with it.
void PressSave(TMainForm& form)
{
  QApplication::setActiveWindow(&form);
  [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&form);
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused ? focused : &form, Qt::Key_F3);
}

// In a child process that RunInChild started: the store the parent prepared.
QString ChildStore()
{
  return qEnvironmentVariable("KESTRIX_TEST_CHILD_STORE");
}

// Runs one test function of this program again in a child process, on this
// test's store, after prepare has set up the child (a file-size limit,
// another user); the child plays the window's part. Returns the child's
// output when it failed, nothing when it passed.
QString FailureInChild(const QString& function, const std::function<void()>& prepare)
{
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KESTRIX_TEST_CHILD_STORE"), StorePath());
  child.setProcessEnvironment(environment);
  child.setChildProcessModifier(prepare);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {function});
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished();
    return QStringLiteral("the child did not finish:\n") + QString::fromLocal8Bit(child.readAll());
  }
  if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
    return {};
  return QString::fromLocal8Bit(child.readAll());
}

} // namespace

class StoreProblemsTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<ScratchStore> m_store;

  // What the window shows over a read-only store written by WriteHistory:
  // everything start-up reads, without a message; a save is refused with
  // the store's message and the page keeps its text; closing writes nothing.
  static void CheckReadOnlyWindow()
  {
    const History history{DocumentKey(StoredDocument(QStringLiteral("古い客"), {})),
                          DocumentKey(StoredDocument(QStringLiteral("新しい客"), {}))};
    const QByteArray before = FileDigest(StorePath());
    MessageWatch messages;
    auto form = StartMainForm();
    QCOMPARE(messages.Texts(), QStringList());
    QCOMPARE(ListedKeys(*form), (QStringList{history.older, history.recent}));
    QCOMPARE(form->HistListView()->SelectedEntry()->key, history.recent);
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("新しい客"));
    QCOMPARE(form->Page()->CellText(1, 1), QStringLiteral("新しい客の品"));
    QCOMPARE(form->Page()->Label(QStringLiteral("BillLabel"))->text(), QStringLiteral("御 請 求 書"));
    QCOMPARE(form->Calculation().Rules().ByNumber(1).RoundType, 3);
    QVERIFY2(form->windowTitle().contains(QStringLiteral("読み取り専用")), qPrintable(form->windowTitle()));
    QVERIFY(form->HistListView()->Notice().isEmpty());

    TypeInto(form->Page()->NoEdit, QStringLiteral("345"));
    const DocumentRecord typed = form->Binding().ShownDocument().Record();
    PressSave(*form);
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral("設定ファイル[%1]に書き込めません。\nファイルが読み取り専用です。").arg(StorePath())});
    QCOMPARE(form->Binding().ShownDocument().Record(), typed);
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NoEdit")), QStringLiteral("2345"));
    QCOMPARE(ListedKeys(*form).size(), 2);

    // The question about the unsaved page is the only thing closing says.
    QVERIFY(form->close());
    QCOMPARE(messages.Texts().size(), 2);
    QCOMPARE(messages.Texts().last(), QStringLiteral("保存しますか？"));
    QCOMPARE(FileDigest(StorePath()), before);
    QCOMPARE(LoadDocument(history.recent).Field(QStringLiteral("NoEdit")), QStringLiteral("2"));
  }

  // The window's part of the full-disk test, in a child that may not grow a
  // file past a limit: a large document cannot be saved.
  static void SaveLargeDocumentOnAFullDisk()
  {
    MessageWatch messages;
    auto form = StartMainForm();
    QCOMPARE(messages.Texts(), QStringList());
    QCOMPARE(ListedKeys(*form).size(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    TypeInto(form->Page()->NameEdit, QStringLiteral("Large"));
    // More than the disk has room for.
    form->Page()->SetCellText(1, 1, QString(100 * 1024, u'長'));
    const DocumentRecord typed = form->Binding().ShownDocument().Record();
    PressSave(*form);
    const QStringList shown = messages.Texts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("設定ファイル[%1]に書き込めません。\n").arg(StorePath())), qPrintable(shown[0]));
    QCOMPARE(form->Binding().ShownDocument().Record(), typed);
    QCOMPARE(ListedKeys(*form).size(), 2);
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }

  void init()
  {
    m_store = std::make_unique<ScratchStore>();
    if (!ChildStore().isEmpty())
      qputenv("KESTRIX_STORE", ChildStore().toUtf8());
  }

  void aReadOnlyStoreIsShownWholeAndRefusesOnlyWrites_data()
  {
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only file") << false;
    QTest::newRow("folder without write permission") << true;
  }

  void aReadOnlyStoreIsShownWholeAndRefusesOnlyWrites()
  {
    QFETCH(bool, folder);
    if (!ChildStore().isEmpty()) {
      CheckReadOnlyWindow();
      return;
    }
    WriteHistory();
    if (!folder) {
      QFile::setPermissions(StorePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
      CheckReadOnlyWindow();
      return;
    }
    // A folder without write permission, and a store file the user may not
    // write either. Permissions bind root only through another user: the
    // window then runs as "nobody" in a child process.
    const QString storeFolder = QFileInfo(StorePath()).absolutePath();
    QFile::setPermissions(StorePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    QFile::setPermissions(storeFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
    if (geteuid() != 0) {
      CheckReadOnlyWindow();
    } else {
      const QString failure = FailureInChild(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':') +
                                               QString::fromLatin1(QTest::currentDataTag()),
                                             [] {
                                               if (setgid(65534) != 0 || setuid(65534) != 0)
                                                 _exit(10);
                                             });
      QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    QFile::setPermissions(storeFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  void aStoreAnotherProgramWritesIsReadAndASaveSaysSo()
  {
    const History history = WriteHistory();
    {
      // A start as usual: the start-up records are as the program writes them.
      MessageWatch messages;
      auto form = StartMainForm();
      QVERIFY(form->close());
      QCOMPARE(messages.Texts(), QStringList());
    }
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(StorePath()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM reg_value;", nullptr, nullptr, nullptr), SQLITE_OK);

    MessageWatch messages;
    auto form = StartMainForm();
    QCOMPARE(messages.Texts(), QStringList());
    QCOMPARE(ListedKeys(*form), (QStringList{history.older, history.recent}));
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("新しい客"));
    QVERIFY(!form->windowTitle().contains(QStringLiteral("読み取り専用")));

    TypeInto(form->Page()->NoEdit, QStringLiteral("9"));
    const DocumentRecord typed = form->Binding().ShownDocument().Record();
    PressSave(*form);
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral("設定ファイル[%1]に書き込めません。\nほかのプログラムが使用中です。").arg(StorePath())});
    QCOMPARE(form->Binding().ShownDocument().Record(), typed);

    // Once the other program is done, the same save goes through.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PressSave(*form);
    QCOMPARE(messages.Texts().size(), 1);
    QCOMPARE(LoadDocument(history.recent).Field(QStringLiteral("NoEdit")), QStringLiteral("29"));
    QCOMPARE(LoadDocument(history.older).Customer(), QStringLiteral("古い客"));
  }

  void aDamagedStoreIsNamedOnceAndNeverWrittenOver_data()
  {
    QTest::addColumn<bool>("foreign");
    QTest::newRow("not a database") << false;
    QTest::newRow("another program's database") << true;
  }

  void aDamagedStoreIsNamedOnceAndNeverWrittenOver()
  {
    QFETCH(bool, foreign);
    QFile::remove(StorePath());
    if (foreign) {
      sqlite3* other = nullptr;
      QCOMPARE(sqlite3_open(QFile::encodeName(StorePath()).constData(), &other), SQLITE_OK);
      QCOMPARE(sqlite3_exec(other, "CREATE TABLE customers(name TEXT); INSERT INTO customers VALUES('x');", nullptr,
                            nullptr, nullptr),
               SQLITE_OK);
      sqlite3_close(other);
    } else {
      QFile file(StorePath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(8192, 'x'));
    }
    // A safety backup a restore once left beside the store.
    const QString safety = m_store->FilePath(QStringLiteral("before-restore-20240503-101010-000.qxf"));
    QFile(safety).open(QIODevice::WriteOnly);
    const QByteArray before = FileDigest(StorePath());

    MessageWatch messages;
    auto form = StartMainForm();
    const QStringList shown = messages.Texts();
    QCOMPARE(shown.size(), 1);
    const QString storeMessage =
      QStringLiteral("設定ファイル[%1]を開けません。\nファイルが壊れているか、設定ファイルではありません。").arg(StorePath());
    QVERIFY2(shown[0].startsWith(storeMessage), qPrintable(shown[0]));
    // What to do about it, and where the last safety backup is.
    QVERIFY2(shown[0].contains(QStringLiteral("バックアップファイル取り込み")), qPrintable(shown[0]));
    QVERIFY2(shown[0].contains(safety), qPrintable(shown[0]));

    // The list says it could not be read, and says so where the user looks.
    THistListView* list = form->HistListView();
    QCOMPARE(list->Model()->EntryCount(), 0);
    QCOMPARE(list->Notice(), QStringLiteral("書類の履歴を読み込めませんでした。"));
    const QImage image = list->viewport()->grab().toImage();
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x)
        drawn = qGray(image.pixel(x, y)) < 128;
    QVERIFY(drawn);
    // A blank page of today to work on.
    QCOMPARE(form->Page()->FieldText(QStringLiteral("YearEdit")), QString::number(QDate::currentDate().year()));

    TypeInto(form->Page()->NameEdit, QStringLiteral("Shop"));
    const DocumentRecord typed = form->Binding().ShownDocument().Record();
    PressSave(*form);
    QCOMPARE(messages.Texts().size(), 2);
    QCOMPARE(messages.Texts().last(), storeMessage);
    QCOMPARE(form->Binding().ShownDocument().Record(), typed);
    QCOMPARE(list->Notice(), QStringLiteral("書類の履歴を読み込めませんでした。"));
    QCOMPARE(FileDigest(StorePath()), before);

    // Closing asks about the page and writes nothing.
    QVERIFY(form->close());
    QCOMPARE(messages.Texts().size(), 3);
    QCOMPARE(messages.Texts().last(), QStringLiteral("保存しますか？"));
    QCOMPARE(FileDigest(StorePath()), before);
  }

  void theListOfAStoreThatComesBackIsReadWhole()
  {
    // The store cannot be opened at start-up (its folder is a file), then can.
    const QString blocked = m_store->FilePath(QStringLiteral("blocked"));
    QFile(blocked).open(QIODevice::WriteOnly);
    qputenv("KESTRIX_STORE", (blocked + QStringLiteral("/store.sqlite3")).toUtf8());
    MessageWatch messages;
    auto form = StartMainForm();
    QCOMPARE(messages.Texts().size(), 1);
    QCOMPARE(form->HistListView()->Notice(), QStringLiteral("書類の履歴を読み込めませんでした。"));

    QFile::remove(blocked);
    SaveDocument(StoredDocument(QStringLiteral("別の客"), QStringLiteral("5")));
    TypeInto(form->Page()->NameEdit, QStringLiteral("Shop"));
    PressSave(*form);
    QCOMPARE(messages.Texts().size(), 1);
    // The whole history is listed, not only the document just saved.
    QCOMPARE(ListedKeys(*form).size(), 2);
    QVERIFY(form->HistListView()->Notice().isEmpty());
  }

  void aSaveOnAFullDiskIsRefusedAndLosesNothing()
  {
    if (!ChildStore().isEmpty()) {
      SaveLargeDocumentOnAFullDisk();
      return;
    }
    const History history = WriteHistory();
    const DocumentRecord recent = LoadDocument(history.recent);
    const rlim_t size = rlim_t(QFileInfo(StorePath()).size()) + 64 * 1024;
    const QString failure = FailureInChild(QString::fromLatin1(QTest::currentTestFunction()), [size] {
      // The disk fills up: no file of the child may grow past this size.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{size, size};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(10);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Nothing already saved is lost, and the refused save left nothing behind.
    QCOMPARE(LoadDocument(history.recent), recent);
    QCOMPARE(ReadHistoryEntries().size(), size_t(2));
    QCOMPARE(LoadDocument(history.older).Customer(), QStringLiteral("古い客"));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(StorePath()).constData(), &db), SQLITE_OK);
    QByteArray check;
    sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* result, int, char** texts, char**) {
        *static_cast<QByteArray*>(result) += texts[0];
        return 0;
      },
      &check, nullptr);
    sqlite3_close(db);
    QCOMPARE(check, QByteArray("ok"));
  }
};

QTEST_MAIN(StoreProblemsTest)
#include "StoreProblemsTest.moc"
