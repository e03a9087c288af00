/*
 * Drives the main window with synthesized keys and clicks and compares what results in three
 * places: the entries in the store, the rows of the history list and the text on the page. A test
 * either saves documents and settings first and then starts the window, which reads them as it
 * opens, or starts it empty and puts a record on the page. Commands then come through shortcuts,
 * buttons, the list's popup menu or triggered actions. The helpers read the store afresh, so a
 * match between store and list is a real agreement and not one cached value seen twice.
 */
#include "AppTestSupport.h"
#include "app/CaptionLabel.h"
#include "app/DocumentBinding.h"
#include "app/DocumentPage.h"
#include "app/DocumentDetailsForm.h"
#include "controls/BitBtn2.h"
#include "app/HistListView.h"
#include "app/PageCalculation.h"
#include "core/CalculationChain.h"
#include "controls/SpeedButton2.h"
#include "app/MainForm.h"
#include "controls/BaseEdit.h"
#include "controls/BgrColor.h"
#include "controls/JapaneseFonts.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// Builds the record in memory only; it reaches the store through SaveDocument or a save from the
// page. No ReportType is set, so a record saved as it is counts as one without a kind.
DocumentRecord StoredDocument(const QDate& date, const QString& customer, const QString& subject,
                        const QString& number = {})
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QString::number(date.year()));
  record.SetField(QStringLiteral("MonthEdit"), QString::number(date.month()));
  record.SetField(QStringLiteral("DayEdit"), QString::number(date.day()));
  record.SetField(QStringLiteral("NameEdit"), customer);
  record.SetField(QStringLiteral("ItemEdit"), subject);
  record.SetField(QStringLiteral("NoEdit"), number);
  // The first item is derived from the subject, "S" giving "S 一式", so a test can tell whether the
  // grid travelled with the document or only the fields did.
  record.SetCell(1, 1, subject + QStringLiteral(" 一式"));
  return record;
}

QString RecentReport()
{
  QXRegIni ini;
  // The default cannot be mistaken for a document key, so a test can check that nothing was
  // recorded as recent.
  return ini.ReadString(kSystem, QStringLiteral("RECENT_REPORT"), QStringLiteral("<none>"));
}

QStringList StoredKeys()
{
  // Opens the store anew on each call, so the answer is what has been written and not what the
  // window remembers.
  QXHistRegIni hist;
  return hist.ReadSections();
}

// Answers the next message box as soon as it is up, keeping its text.
// The text of the last message the window showed through its seam.
QString LastShown(const TMainForm& form)
{
  const QList<Messages::Shown>& shown = form.Msgs().ShownMessages();
  // An empty string stands for no message at all, which lets a comparison fail readably instead of
  // reading the last element of an empty list.
  return shown.isEmpty() ? QString() : shown.last().text;
}

} // namespace

// Each private slot is a test of its own, and a slot ending in _data feeds rows to the test of the
// same name. The window is a local of the test that starts it, so it is gone before init replaces
// the store under it.
class HistoryTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<ScratchStore> m_store;

  static std::unique_ptr<TMainForm> Start() { return StartMainForm(); }

  static QStringList ListedKeys(TMainForm& form)
  {
    // Keys are collected in row order, so comparing the result checks the sorting as well as the
    // contents.
    QStringList keys;
    const HistListModel* model = form.HistListView()->Model();
    for (int row = 0; row < model->EntryCount(); ++row)
      keys.append(model->Entry(row).key);
    return keys;
  }

  static QStringList ListedCustomers(TMainForm& form)
  {
    QStringList customers;
    const HistListModel* model = form.HistListView()->Model();
    for (int row = 0; row < model->EntryCount(); ++row)
      customers.append(model->Entry(row).customer);
    return customers;
  }

  static QString SelectedKey(TMainForm& form)
  {
    const HistListEntry* entry = form.HistListView()->SelectedEntry();
    // With no entry selected the view gives a null pointer; the placeholder turns that into an
    // ordinary mismatch.
    return entry ? entry->key : QStringLiteral("<none>");
  }

  // The point is in viewport coordinates, so clicks made with it have to go to the view's
  // viewport() and not to the view. Column 1, the default, is the customer.
  static QPoint RowPoint(TMainForm& form, int row, int column = 1)
  {
    THistListView* view = form.HistListView();
    return view->visualRect(view->Model()->index(row, column)).center();
  }

  // The key goes to whichever widget has the focus, as it would for a user, so something must hold
  // the focus first. After a modal dialog the tests activate the window and focus a field before
  // calling this.
  static void PressKey(Qt::Key key)
  {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key);
  }

  static void ClickHeading(TMainForm& form, int column)
  {
    QHeaderView* header = form.HistListView()->header();
    // The middle of the section is used because a press near its edge would grab the resize handle
    // instead of sorting.
    const QPoint point(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
  }

  // Right-clicks an entry and chooses a command of the popup menu.
  static void ChooseFromPopup(TMainForm& form, int row, QAction* command)
  {
    THistListView* view = form.HistListView();
    // The right click has to come back with the menu still open, since the choice is made by a
    // second click below.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, RowPoint(form, row));
    QMenu* menu = view->HistPopupMenu();
    // The menu may need a few turns of the event loop to appear, and only then is the click on it
    // meaningful.
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
  }

  // Shows the record through the history's own path without saving it. Tests rely on this to bring
  // up a page whose key is not in the store yet.
  static void SetPage(TMainForm& form, const DocumentRecord& record)
  {
    form.History().ShowDocument(record);
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }

  void init()
  {
    // Every test begins with a store of its own, so entries, settings and numbers of one test
    // cannot reach the next.
    m_store = std::make_unique<ScratchStore>();
  }

  void emptyHistoryStartsBlankAndListsNothing()
  {
    auto form = Start();
    QCOMPARE(form->HistListView()->Model()->EntryCount(), 0);
    QCOMPARE(form->Page()->FieldText(QStringLiteral("YearEdit")), QString::number(QDate::currentDate().year()));
    // The point lies where a first row would be; with nothing listed the click must select
    // nothing.
    QTest::mouseClick(form->HistListView()->viewport(), Qt::LeftButton, {}, QPoint(50, 10));
    QVERIFY(!form->HistListView()->SelectedEntry());
  }

  void saveTwiceKeepsOneEntryAndANewSubjectAddsOne()
  {
    auto form = Start();
    SetPage(*form, StoredDocument(QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("1")));
    PressKey(Qt::Key_F3);
    // The number is not part of the key, which is made of date, customer and subject. Changing it
    // from 1 to 2 therefore overwrites the same entry.
    form->Page()->SetFieldText(QStringLiteral("NoEdit"), QStringLiteral("2"));
    PressKey(Qt::Key_F3);
    const QString first = QStringLiteral("20240503,\"A\",\"S\"");
    QCOMPARE(StoredKeys(), QStringList{first});
    QCOMPARE(ListedKeys(*form), QStringList{first});
    QCOMPARE(SelectedKey(*form), first);

    // The subject is part of the key, so this save adds a second entry beside the first instead of
    // renaming it.
    form->Page()->SetFieldText(QStringLiteral("ItemEdit"), QStringLiteral("T"));
    // Ctrl+S must do what F3 does; the key is sent directly because PressKey takes no modifiers.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    const QString second = QStringLiteral("20240503,\"A\",\"T\"");
    QCOMPARE(StoredKeys(), (QStringList{first, second}));
    QCOMPARE(SelectedKey(*form), second);
    QCOMPARE(RecentReport(), second);
    // Shows two things at once: the second save did replace number 1 with 2, and adding the entry
    // for T left the first one alone.
    QCOMPARE(LoadDocument(first).Field(QStringLiteral("NoEdit")), QStringLiteral("2"));

    // New empties the page; the list and the store stay as they are.
    PressKey(Qt::Key_F2);
    QCOMPARE(form->Page()->FieldText(QStringLiteral("ItemEdit")), QString());
    QCOMPARE(form->Page()->CellText(1, 1), QString());
    QCOMPARE(ListedKeys(*form).size(), 2);
  }

  void newPageMarksNoEntryAndStartsAtTheFirstRow_data()
  {
    // The value picks the route to the New command; for the button it is also the object name by
    // which the widget is found.
    QTest::addColumn<QString>("from");
    QTest::newRow("F2 in the list") << "list";
    QTest::newRow("F2 in the grid") << "grid";
    QTest::newRow("新規作成 button") << "NewBtn";
  }

  void newPageMarksNoEntryAndStartsAtTheFirstRow()
  {
    QFETCH(QString, from);
    auto form = Start();
    SetPage(*form, StoredDocument(QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("1")));
    PressKey(Qt::Key_F3);
    // The stored document is opened from the list and the grid walked down.
    QTest::mouseClick(form->HistListView()->viewport(), Qt::LeftButton, {}, RowPoint(*form, 0));
    QCOMPARE(SelectedKey(*form), QStringLiteral("20240503,\"A\",\"S\""));
    XnsGrid* grid = form->Page()->Grid;
    // The second argument is the row. Row 6 is far enough from row 1 that a grid left where it was
    // would be noticed below.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 6).center());
    QCOMPARE(grid->Row(), 6);
    // The click above left the focus in the grid, so only the list case has to move it before F2.
    if (from == QLatin1String("list"))
      form->HistListView()->setFocus();
    if (from == QLatin1String("NewBtn"))
      QTest::mouseClick(form->findChild<QWidget*>(from), Qt::LeftButton);
    else
      PressKey(Qt::Key_F2);
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NameEdit")), QString());
    QCOMPARE(SelectedKey(*form), QStringLiteral("<none>"));
    // The view's own selection is checked besides SelectedEntry, so that a row left highlighted
    // also fails the test.
    QVERIFY(!form->HistListView()->selectionModel()->hasSelection());
    QCOMPARE(grid->Row(), 1);
  }

  void unstorableKeysAreRefusedAndThePageKeepsItsText_data()
  {
    // Each row expects a message that names the offending part: the customer, the subject, or both
    // when they are too long together.
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    QTest::newRow("backslash in customer") << QStringLiteral("A\\B") << QStringLiteral("S")
                                           << QStringLiteral("客先名に「\\」が含まれているため保存できません。");
    QTest::newRow("backslash in subject") << QStringLiteral("A") << QStringLiteral("C:\\請求")
                                          << QStringLiteral("件名に「\\」が含まれているため保存できません。");
    QTest::newRow("too long") << QStringLiteral("A") << QString(300, u'件')
                              << QStringLiteral("客先名と件名が長すぎるため保存できません。");
  }

  void unstorableKeysAreRefusedAndThePageKeepsItsText()
  {
    QFETCH(QString, customer);
    QFETCH(QString, subject);
    QFETCH(QString, message);
    auto form = Start();
    const DocumentRecord record = StoredDocument(QDate(2024, 5, 3), customer, subject);
    SetPage(*form, record);
    // Recording has to be on before the click, because the refusal is raised while the click is
    // being handled.
    form->Msgs().RecordMessages();
    QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("SaveBtn")), Qt::LeftButton);
    const QString shown = LastShown(*form);
    QVERIFY(!shown.isEmpty());
    // Only the beginning is compared, as the message may go on after it; on failure the whole text
    // is printed.
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    // A refused save must leave no trace: neither an entry nor a changed note of the most recent
    // document.
    QVERIFY(StoredKeys().isEmpty());
    QCOMPARE(RecentReport(), QStringLiteral("<none>"));
    DocumentRecord shownAsInvoice = record; // the page gives its kind with the document
    shownAsInvoice.SetExtra(QStringLiteral("ReportType"), QStringLiteral("0"));
    QCOMPARE(form->Binding().ShownDocument().Record(), shownAsInvoice);
  }

  void startOpensTheMostRecentDocumentNewestFirstWithoutTheHandOver()
  {
    SaveDocument(StoredDocument(QDate(2024, 10, 1), QStringLiteral("十月"), QStringLiteral("S")));
    // The recent document is the middle one by date, so a window that simply opened the first or
    // the last entry would fail.
    const QString recent = SaveDocument(StoredDocument(QDate(2024, 5, 3), QStringLiteral("五月"), QStringLiteral("S"), QStringLiteral("7")));
    SaveDocument(StoredDocument(QDate(2023, 12, 24), QStringLiteral("去年"), QStringLiteral("S")));
    {
      QXHistRegIni hist;
      // This section sits in the history store beside the documents but is none. Its customer name
      // must not turn up in the list or on the page.
      hist.WriteString(QStringLiteral("kvarn_interface"), QStringLiteral("NameEdit"), QStringLiteral("渡された"));
      hist.Close();
      QXRegIni ini;
      // Written after the saves and before the start, since the window reads at start which
      // document to open.
      ini.WriteString(kSystem, QStringLiteral("RECENT_REPORT"), recent);
      ini.Close();
    }
    auto form = Start();
    // By date, not by caption text: 2024/10/1 is newer than 2024/5/3.
    QCOMPARE(ListedCustomers(*form), (QStringList{"十月", "五月", "去年"}));
    QCOMPARE(SelectedKey(*form), recent);
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NoEdit")), QStringLiteral("7"));
    QCOMPARE(form->Page()->CellText(1, 1), QStringLiteral("S 一式"));

    // Clicking an entry opens it.
    QTest::mouseClick(form->HistListView()->viewport(), Qt::LeftButton, {}, RowPoint(*form, 2));
    // Row 2 is the oldest entry, 2023/12/24, so the page must change both customer and month.
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("去年"));
    QCOMPARE(form->Page()->FieldText(QStringLiteral("MonthEdit")), QStringLiteral("12"));
  }

  void headingsSortWithADirectionPerColumn()
  {
    SaveDocument(StoredDocument(QDate(2024, 10, 1), QStringLiteral("b"), QStringLiteral("S")));
    SaveDocument(StoredDocument(QDate(2024, 5, 3), QStringLiteral("C"), QStringLiteral("S")));
    SaveDocument(StoredDocument(QDate(2023, 1, 9), QStringLiteral("a"), QStringLiteral("S")));
    auto form = Start();
    QCOMPARE(ListedCustomers(*form), (QStringList{"b", "C", "a"}));
    // The list starts with the newest date first, so a click on the date heading, already the sort
    // column, turns it round: 2023/1/9, 2024/5/3, 2024/10/1.
    ClickHeading(*form, 0);
    QCOMPARE(ListedCustomers(*form), (QStringList{"a", "C", "b"}));
    ClickHeading(*form, 1);
    // A first click on the customer heading sorts upwards without regard to case. By plain
    // character codes the capital C would come before a and b.
    QCOMPARE(ListedCustomers(*form), (QStringList{"a", "b", "C"}));
    ClickHeading(*form, 1);
    QCOMPARE(ListedCustomers(*form), (QStringList{"C", "b", "a"}));
    ClickHeading(*form, 0);
    // Coming back from another column keeps the direction the date had, oldest first. A heading
    // turns round only when its column is already the one sorted by.
    QCOMPARE(ListedCustomers(*form), (QStringList{"a", "C", "b"}));
    QCOMPARE(form->History().HistSortColumn(), 0);
    // The customer column remembers its descending order while the list is sorted by date.
    QCOMPARE(form->History().HistSortDirection(1), -1);
    // Saving refills the list in the order chosen.
    SetPage(*form, StoredDocument(QDate(2022, 1, 1), QStringLiteral("z"), QStringLiteral("S")));
    PressKey(Qt::Key_F3);
    // The date of z, 2022/1/1, is the oldest, so under the chosen ascending order the new entry
    // goes to the top and not to the end.
    QCOMPARE(ListedCustomers(*form), (QStringList{"z", "a", "C", "b"}));
    QCOMPARE(SelectedKey(*form), QStringLiteral("20220101,\"z\",\"S\""));
    // Resaving an entry under a new date moves nothing else, and the list
    // after the save is the list a full refill gives.
    SetPage(*form, StoredDocument(QDate(2024, 5, 3), QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("again")));
    // The answer has to be in place before the key press, because the save asks and finishes
    // within it.
    form->Msgs().AnswerNext(Messages::Answer::Yes);
    PressKey(Qt::Key_F3);
    const QStringList afterSave = ListedKeys(*form);
    QCOMPARE(afterSave.size(), 4);
    form->History().FillHistoryList();
    QCOMPARE(ListedKeys(*form), afterSave);
  }

  void compareFoldsOnlyAsciiLettersAndTreatsNonDatesAsToday()
  {
    // Sets only the two members the comparisons below depend on; a column of 1 compares customers
    // and 0 compares dates.
    const auto entry = [](const QString& customer, int sortDate) {
      HistListEntry e;
      e.customer = customer;
      e.sortDate = sortDate;
      return e;
    };
    QCOMPARE(HistListViewCompare(entry("abc", 0), entry("ABC", 0), 1, 1), 0);
    // Full-width letters differ only in case here, yet must stay different: folding stops at the
    // ASCII letters.
    QVERIFY(HistListViewCompare(entry("ａｂｃ", 0), entry("ＡＢＣ", 0), 1, 1) != 0);
    // Without folding, B (code 66) would come before a (code 97). The next line repeats the pair
    // with direction -1, which reverses the sign.
    QVERIFY(HistListViewCompare(entry("a", 0), entry("B", 0), 1, 1) < 0);
    QVERIFY(HistListViewCompare(entry("a", 0), entry("B", 0), 1, -1) > 0);
    // Sort dates are numbers in the form year, month, day, so 20240503 is less than 20241001 and
    // needs no calendar arithmetic.
    QVERIFY(HistListViewCompare(entry("x", 20240503), entry("x", 20241001), 0, 1) < 0);

    // 2024/2/30 is no date: it sorts as today, between the past and the future.
    HistListModel model;
    std::vector<HistoryEntry> entries(3);
    entries[0].key = "past";
    entries[0].year = 2001;
    entries[1].key = "no date";
    entries[1].year = 2024;
    entries[1].month = 2;
    entries[1].day = 30;
    entries[2].key = "future";
    entries[2].year = 2999;
    // Today is handed in as 2024/6/1, which keeps the result independent of the day the test runs.
    model.SetEntries(entries, QDate(2024, 6, 1));
    model.Sort(0, 1);
    QCOMPARE(model.Entry(1).key, QStringLiteral("no date"));
    // Only the sorting replaces the impossible date by today; the list still shows the figures as
    // they were stored.
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("2024/2/30"));
  }

  void copyRefusesTodayAndAnExistingCopy()
  {
    const QDate today = QDate::currentDate();
    const QDate older = today.addDays(-40);
    SaveDocument(StoredDocument(today, QStringLiteral("今日"), QStringLiteral("S")));
    // Same customer and subject as the entry above, so a copy dated today would get exactly that
    // entry's key. The third document has no such twin.
    SaveDocument(StoredDocument(older, QStringLiteral("今日"), QStringLiteral("S")));
    SaveDocument(StoredDocument(older.addDays(-1), QStringLiteral("古い"), QStringLiteral("T"), QStringLiteral("99")));
    auto form = Start();
    THistListView* view = form->HistListView();
    QCOMPARE(ListedKeys(*form).size(), 3);

    form->Msgs().RecordMessages();
    // The rows stand newest first: 0 is today's document, 1 the one whose copy exists already, 2
    // the one that can be copied.
    ChooseFromPopup(*form, 0, view->CopyHistMenu());
    QTRY_COMPARE(LastShown(*form), QStringLiteral("今日の日付のデータはコピー出来ません。"));

    ChooseFromPopup(*form, 1, view->CopyHistMenu());
    QTRY_COMPARE(LastShown(*form), QStringLiteral("コピー元を今日の日付にしたデータはすでに存在します。"));
    QCOMPARE(StoredKeys().size(), 3);

    ChooseFromPopup(*form, 2, view->CopyHistMenu());
    const QString copy = DocumentKey(DocumentKeyDate(today.year(), today.month(), today.day()),
                                     QStringLiteral("古い"), QStringLiteral("T"));
    QTRY_COMPARE(ListedKeys(*form).size(), 4);
    QVERIFY(ListedKeys(*form).contains(copy));
    QCOMPARE(RecentReport(), copy);
    // The copy is shown on the page and noted as recent, but its row is not selected.
    QVERIFY(!view->SelectedEntry());
    QCOMPARE(form->Page()->FieldText(QStringLiteral("DayEdit")), QString::number(today.day()));
    // No number pattern is set in this test, so the copy carries the number of its source.
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NoEdit")), QStringLiteral("99"));
    QCOMPARE(LoadDocument(copy).Cell(1, 1), QStringLiteral("T 一式"));
  }

  void deleteLeavesThePageAloneAndSavingRecreatesTheEntry()
  {
    const QString key = SaveDocument(StoredDocument(QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("5")));
    SaveDocument(StoredDocument(QDate(2024, 5, 2), QStringLiteral("B"), QStringLiteral("S")));
    {
      QXRegIni ini;
      ini.WriteString(kSystem, QStringLiteral("RECENT_REPORT"), key);
      ini.Close();
    }
    auto form = Start();
    const DocumentRecord onPage = form->Binding().ShownDocument().Record();
    // Must be set up before the command, since the box is modal and has to be answered while the
    // command waits for it.
    AnswerNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    ChooseFromPopup(*form, 0, form->HistListView()->DeleteHistMenu());
    QTRY_COMPARE(ListedKeys(*form).size(), 1);
    QCOMPARE(StoredKeys(), QStringList{QStringLiteral("20240502,\"B\",\"S\"")});
    // Deletion touches the store and the list only. The page keeps its text and the recent note
    // still names the deleted key, so the next save can bring the entry back.
    QCOMPARE(form->Binding().ShownDocument().Record(), onPage);
    QCOMPARE(RecentReport(), key);

    // The question box took the window's focus with it.
    QApplication::setActiveWindow(form.get());
    form->Page()->ItemEdit->setFocus();
    PressKey(Qt::Key_F3);
    // The entry of 2024/5/3 returns above the one of 2024/5/2, at the place its date gives it and
    // not at the end.
    QCOMPARE(ListedKeys(*form).first(), key);
    QCOMPARE(SelectedKey(*form), key);
  }

  // An entry that keeps its kind opens as that kind, the page switching as
  // the kind buttons switch it; an entry saved before documents kept their
  // kind opens under the kind the page shows, as it always did. Saving
  // stores the kind the page shows.
  void anEntryOpensAsItsKind()
  {
    DocumentRecord estimate = StoredDocument(QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("見積"));
    // The kind is stored as its number in text; 2 is the estimate, as the checks below show.
    estimate.SetExtra(QStringLiteral("ReportType"), QStringLiteral("2"));
    const QString estimateKey = SaveDocument(estimate);
    const QString olderKey = SaveDocument(StoredDocument(QDate(2024, 5, 2), QStringLiteral("B"), QStringLiteral("旧")));
    // The window starts on the entry without a kind, so it shows the default kind, an invoice, and
    // the click on the estimate has something to switch.
    WriteSetting(kSystem, QStringLiteral("RECENT_REPORT"), olderKey);
    auto form = Start();
    QCOMPARE(form->Setup().CurrentKind(), int32_t(Bill));
    QTRY_COMPARE(ListedKeys(*form).size(), 2);

    QTest::mouseClick(form->HistListView()->viewport(), Qt::LeftButton, {}, RowPoint(*form, 0));
    QTRY_COMPARE(form->Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("A"));
    QCOMPARE(form->Setup().CurrentKind(), int32_t(Estimate));
    QVERIFY(form->Kinds().KindButton(Estimate)->Down());
    {
      // The switch is also written to the settings, so the kind is checked in three places: the
      // setup, the button and the stored REPORT_TYPE.
      QXRegIni ini;
      QCOMPARE(ini.ReadInteger(kSystem, QStringLiteral("REPORT_TYPE"), -1), int32_t(Estimate));
    }
    // Switching the kind by opening an entry is no edit, so the page must not count as changed.
    QVERIFY(!form->History().PageChanged());

    QTest::mouseClick(form->HistListView()->viewport(), Qt::LeftButton, {}, RowPoint(*form, 1));
    QTRY_COMPARE(form->Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("B"));
    // Entry B stores no kind, so the page stays an estimate from the entry opened before it.
    QCOMPARE(form->Setup().CurrentKind(), int32_t(Estimate));
    QVERIFY(!form->History().PageChanged());
    form->History().SaveBtnClick();
    QXHistRegIni hist;
    // B was opened while the page showed an estimate, so saving it gives it kind 2 although it had
    // none.
    QCOMPARE(hist.ReadString(olderKey, QStringLiteral("ReportType"), {}), QStringLiteral("2"));
    QCOMPARE(hist.ReadString(estimateKey, QStringLiteral("ReportType"), {}), QStringLiteral("2"));
  }

  // Under a number pattern the first save of a page with an empty number
  // field numbers it; a number the user types stays, and one that another
  // document of the kind carries is pointed out before saving. A copy is a
  // document of its own and takes the next number.
  void savingNumbersFromThePattern()
  {
    // The 0 at the end of the setting's name is the kind, here the invoice. The year comes from
    // the document's date, so a document of 2024 gets 2024 whatever the year is now.
    WriteSetting(kSystem, QStringLiteral("NUMBER_PATTERN_0"), QStringLiteral("INV-{yyyy}-{0000}"));
    auto form = Start();
    SetPage(*form, StoredDocument(QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("S")));
    PressKey(Qt::Key_F3);
    const QString first = QStringLiteral("20240503,\"A\",\"S\"");
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NoEdit")), QStringLiteral("INV-2024-0001"));
    QCOMPARE(LoadDocument(first).Field(QStringLiteral("NoEdit")), QStringLiteral("INV-2024-0001"));
    QVERIFY(!form->History().PageChanged());
    PressKey(Qt::Key_F3); // saved again: the number stays
    QCOMPARE(LoadDocument(first).Field(QStringLiteral("NoEdit")), QStringLiteral("INV-2024-0001"));

    PressKey(Qt::Key_F2);
    // Another date and customer make another key, so the number is the only thing the two
    // documents share.
    SetPage(*form, StoredDocument(QDate(2024, 6, 1), QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("INV-2024-0001")));
    // No leaves the store with one document; the same save answered with Yes below stores the
    // number a second time, as the user insists.
    form->Msgs().AnswerNext(Messages::Answer::No);
    PressKey(Qt::Key_F3);
    QCOMPARE(form->Msgs().ShownMessages().size(), 1);
    QVERIFY(LastShown(*form).startsWith(QStringLiteral("番号「INV-2024-0001」はほかの請求書ですでに使われています。")));
    QVERIFY(LastShown(*form).contains(QStringLiteral("客先名: A")));
    QCOMPARE(StoredKeys().size(), 1);
    form->Msgs().AnswerNext(Messages::Answer::Yes);
    PressKey(Qt::Key_F3);
    QCOMPARE(StoredKeys().size(), 2);
    form->Page()->SetFieldText(QStringLiteral("NoEdit"), QString());
    PressKey(Qt::Key_F3); // emptied: numbered afresh
    // 0001 is in use, so the emptied field gets 0002.
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NoEdit")), QStringLiteral("INV-2024-0002"));

    // Row 1 is document A: B, dated 2024/6/1, stands above it.
    ChooseFromPopup(*form, 1, form->HistListView()->CopyHistMenu());
    QTRY_COMPARE(StoredKeys().size(), 3);
    const QDate today = QDate::currentDate();
    // The copy is dated today and the count runs by year, so the 2024 numbers do not push it up
    // and it starts at 0001.
    QCOMPARE(form->Page()->FieldText(QStringLiteral("NoEdit")), QStringLiteral("INV-%1-0001").arg(today.year()));
    // One message for each of the two answered questions; numbering and copying add none.
    QCOMPARE(form->Msgs().ShownMessages().size(), 2);
  }

  // An estimate becomes an invoice in one command: same customer, subject
  // and items, today's date, the invoice's next number and its due date from
  // the payment terms; the estimate stays. Made again the same day, the
  // invoice would take the first one's key: it is shown, not saved.
  void anEstimateBecomesAnInvoice()
  {
    WriteSetting(kSystem, QStringLiteral("NUMBER_PATTERN_0"), QStringLiteral("INV-{yyyy}-{0000}"));
    // With these terms the due date is the last day of the month after the invoice's date, which
    // is what the test works out below.
    WriteSetting(kSystem, QStringLiteral("PAYMENT_TERMS"), QStringLiteral("closing:31,1,31"));
    DocumentRecord estimate = StoredDocument(QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("見2405-001"));
    estimate.SetExtra(QStringLiteral("ReportType"), QStringLiteral("2"));
    // An estimate's validity date has no place on an invoice; it is set here to prove that the
    // conversion drops it.
    estimate.SetExtra(QStringLiteral("ValidUntil"), QStringLiteral("2024-06-02"));
    estimate.SetCell(2, 1, QStringLiteral("3"));
    estimate.SetCell(3, 1, QStringLiteral("1000"));
    estimate.SetCell(4, 1, QStringLiteral("3000"));
    const QString estimateKey = SaveDocument(estimate);
    // Read back from the store so that the later comparison is between two loaded records and
    // shows any change the conversion made to the estimate.
    const DocumentRecord storedEstimate = LoadDocument(estimateKey);
    const QString other = SaveDocument(StoredDocument(QDate(2024, 5, 2), QStringLiteral("B"), QStringLiteral("T")));
    // The page starts on B, so the command has to work on the row that was clicked and not on the
    // document shown.
    WriteSetting(kSystem, QStringLiteral("RECENT_REPORT"), other);
    auto form = Start();
    form->Msgs().RecordMessages();

    // Only an estimate converts.
    ChooseFromPopup(*form, 1, form->findChild<QAction*>(QStringLiteral("ConvertToBillHistMenu")));
    QTRY_COMPARE(LastShown(*form), QStringLiteral("見積書として保存された書類から作成できます。"));

    ChooseFromPopup(*form, 0, form->findChild<QAction*>(QStringLiteral("ConvertToBillHistMenu")));
    const QDate today = QDate::currentDate();
    const QString invoiceKey = DocumentKey(DocumentKeyDate(today.year(), today.month(), today.day()),
                                           QStringLiteral("A"), QStringLiteral("S"));
    QTRY_COMPARE(StoredKeys().size(), 3);
    QCOMPARE(LoadDocument(estimateKey), storedEstimate);
    const DocumentRecord invoice = LoadDocument(invoiceKey);
    QCOMPARE(invoice.Extra(QStringLiteral("ReportType")), QStringLiteral("0"));
    QCOMPARE(invoice.Field(QStringLiteral("NoEdit")), QStringLiteral("INV-%1-0001").arg(today.year()));
    // Going to the first of the month before adding one keeps the month right for long months too.
    // From 2025/1/31 this gives 2025/2/1, whose month has 28 days, so the due date is 2025-02-28.
    const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1);
    QCOMPARE(invoice.Extra(QStringLiteral("DueDate")),
             QDate(nextMonth.year(), nextMonth.month(), nextMonth.daysInMonth()).toString(Qt::ISODate));
    QCOMPARE(invoice.Extra(QStringLiteral("ValidUntil")), QString());
    QCOMPARE(invoice.Cell(1, 1), QStringLiteral("S 一式"));
    QCOMPARE(invoice.Cell(4, 1), QStringLiteral("3000"));
    // The estimate was stored without a subtotal, so this figure can only come from the conversion
    // calculating 3 times 1000.
    QCOMPARE(invoice.Field(QStringLiteral("SubtotalEdit")), QStringLiteral("3,000"));
    QCOMPARE(form->Setup().CurrentKind(), int32_t(Bill));
    QCOMPARE(SelectedKey(*form), invoiceKey);
    QVERIFY(!form->History().PageChanged());
    QVERIFY(form->Page()->DueDateLabel->isVisible());

    // The page is an invoice now: the menu asks for an estimate.
    form->findChild<QAction*>(QStringLiteral("ConvertToDeliveredMenu"))->trigger();
    QCOMPARE(LastShown(*form), QStringLiteral("見積書を開いてから実行して下さい。"));

    // Converted once more today, the new invoice's key is taken.
    QTest::mouseClick(form->HistListView()->viewport(), Qt::LeftButton, {}, RowPoint(*form, 1));
    QTRY_COMPARE(form->Setup().CurrentKind(), int32_t(Estimate));
    form->findChild<QAction*>(QStringLiteral("ConvertToBillMenu"))->trigger();
    QVERIFY(LastShown(*form).startsWith(QStringLiteral("同じ日付・客先名・件名の書類がすでに保存されているため")));
    QCOMPARE(StoredKeys().size(), 3);
    QCOMPARE(LoadDocument(invoiceKey).Field(QStringLiteral("NoEdit")), QStringLiteral("INV-%1-0001").arg(today.year()));
    // The second invoice stays on the page unsaved, while the stored one keeps its number; the
    // user can change the subject or date and save it.
    QVERIFY(form->History().PageChanged());
  }

  // The document's own values, set in their dialog, show on the page at
  // once and are saved with the document: the due date beside the number,
  // the withholding line with the charged amount after it, the honorific
  // and note in place of the kind's captions, which stay the default of a
  // new page. A new invoice takes its due date from the payment terms.
  void aDocumentsOwnValuesShowAndAreSavedWithIt()
  {
    WriteSetting(kSystem, QStringLiteral("PAYMENT_TERMS"), QStringLiteral("days:30"));
    auto form = Start();
    PressKey(Qt::Key_F2);
    const QDate today = QDate::currentDate();
    const QDate due = today.addDays(30);
    // Month and day are written without leading zeros, so the expected text uses plain numbers.
    QCOMPARE(form->Page()->DueDateLabel->text(),
             QStringLiteral("お支払期限 %1年%2月%3日").arg(due.year()).arg(due.month()).arg(due.day()));
    // A due date filled in from the terms is not the user's edit and must not make a new page
    // count as changed.
    QVERIFY(!form->History().PageChanged());

    DocumentRecord record = StoredDocument(QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("S"));
    record.SetCell(2, 1, QStringLiteral("1"));
    record.SetCell(3, 1, QStringLiteral("100000"));
    record.SetCell(4, 1, QStringLiteral("100000"));
    SetPage(*form, record);
    // Showing a record does not rely on its sums being present; the calculation is started here so
    // that 100,000 plus 10 percent tax gives the 110,000 checked next.
    RecalcSubtotal(form->Calculation());
    QCOMPARE(form->Page()->FieldText(QStringLiteral("MoneyEdit")), QStringLiteral("\\110,000-"));
    // Kept from before the dialog, because the label will show the document's own note and the
    // kind's caption has to be compared later.
    const QString noteCaption = form->Page()->Label(QStringLiteral("NoteLabel"))->text();

    AnswerNextModal<TDocumentDetailsForm>([](TDocumentDetailsForm* dialog) {
      // The page is an invoice, so the dialog offers the due date and hides the estimate's
      // validity date.
      QVERIFY(dialog->DueDateCheck->isVisible());
      QVERIFY(!dialog->ValidUntilCheck->isVisible());
      dialog->DueDateCheck->setChecked(true);
      dialog->DueDateEdit->setDate(QDate(2024, 6, 30));
      QTest::mouseClick(dialog->WithholdingCheck, Qt::LeftButton);
      dialog->HonorificCombo->setEditText(QStringLiteral("御中"));
      dialog->NoteEdit->setText(QStringLiteral("お振込手数料はご負担下さい"));
      QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
    });
    form->findChild<QAction*>(QStringLiteral("DocumentDetailsMenu"))->trigger();
    QCOMPARE(form->Page()->DueDateLabel->text(), QStringLiteral("お支払期限 2024年6月30日"));
    QVERIFY(form->Page()->WithholdingLabel->isVisible());
    // The tax withheld is 10.21 percent of the 100,000 before tax, 10,210; the amount charged is
    // 110,000 less that, 99,790. The money box must show the reduced amount too.
    QCOMPARE(form->Page()->WithholdingLabel->text(), QStringLiteral("源泉徴収税額 \\10,210　　差引請求金額 \\99,790"));
    QCOMPARE(form->Page()->FieldText(QStringLiteral("MoneyEdit")), QStringLiteral("\\99,790-"));
    QCOMPARE(form->Page()->Label(QStringLiteral("HonorificTitleLabel"))->text(), QStringLiteral("御中"));
    QCOMPARE(form->Page()->Label(QStringLiteral("NoteLabel"))->text(), QStringLiteral("お振込手数料はご負担下さい"));
    // The printed page shows what the window shows.
    const Document printed = form->Binding().ShownDocument();
    QCOMPARE(printed.Caption(QStringLiteral("HonorificTitleLabel")), QStringLiteral("御中"));
    QVERIFY(form->History().PageChanged());

    // The dialog took the window's focus with it.
    QApplication::setActiveWindow(form.get());
    form->Page()->ItemEdit->setFocus();
    PressKey(Qt::Key_F3);
    // The key is still made of date, customer and subject; the values from the dialog are kept
    // inside the record and do not alter it.
    const DocumentRecord saved = LoadDocument(QStringLiteral("20240503,\"A\",\"S\""));
    QCOMPARE(saved.Extra(QStringLiteral("DueDate")), QStringLiteral("2024-06-30"));
    QCOMPARE(saved.Extra(QStringLiteral("Withholding")), QStringLiteral("1"));
    QCOMPARE(saved.Extra(QStringLiteral("Honorific")), QStringLiteral("御中"));
    QCOMPARE(saved.Extra(QStringLiteral("Note")), QStringLiteral("お振込手数料はご負担下さい"));
    QCOMPARE(saved.Field(QStringLiteral("MoneyEdit")), QStringLiteral("\\99,790-"));
    // The kind's captions are not the document's: saving the page setup keeps them.
    form->Setup().SavePageSetup();
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("NoteLabel")), noteCaption);

    PressKey(Qt::Key_F2);
    QCOMPARE(form->Page()->Label(QStringLiteral("NoteLabel"))->text(), noteCaption);
    QCOMPARE(form->Page()->Label(QStringLiteral("HonorificTitleLabel"))->text(), QStringLiteral("様"));
    QVERIFY(!form->Page()->WithholdingLabel->isVisible());

    QTest::mouseClick(form->HistListView()->viewport(), Qt::LeftButton, {}, RowPoint(*form, 0));
    QTRY_COMPARE(form->Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("A"));
    QCOMPARE(form->Page()->Label(QStringLiteral("NoteLabel"))->text(), QStringLiteral("お振込手数料はご負担下さい"));
    QVERIFY(form->Page()->WithholdingLabel->isVisible());
    // Opening a document that has values of its own puts them on the page without counting as an
    // edit.
    QVERIFY(!form->History().PageChanged());
  }

  void rowsAreSkyBlueWhenSelectedAndLightGreyOtherwise()
  {
    SaveDocument(StoredDocument(QDate(2024, 5, 3), QStringLiteral("A"), QStringLiteral("S")));
    SaveDocument(StoredDocument(QDate(2024, 5, 2), QStringLiteral("B"), QStringLiteral("S")));
    auto form = Start();
    THistListView* view = form->HistListView();
    view->SelectKey(QStringLiteral("20240503,\"A\",\"S\""));
    // The viewport is grabbed and not the whole view, so the rectangles from visualRect address
    // the image directly. The image is in device pixels, so this holds at a pixel ratio of 1.
    const QImage image = view->viewport()->grab().toImage();
    const QRect selected = view->visualRect(view->Model()->index(0, 2));
    const QRect other = view->visualRect(view->Model()->index(1, 2));
    // Three pixels from the right edge of the subject column, well clear of its one-letter text,
    // so the pixel shows the row's background.
    const QPoint blank(selected.right() - 3, selected.center().y());
    QCOMPARE(image.pixelColor(blank), BgrColor(0x00F0CAA6));
    QCOMPARE(image.pixelColor(QPoint(blank.x(), other.center().y())), BgrColor(0x00E8E8E8));

    // The date is blue; customer and subject are black and start after a space.
    const auto colours = [&](const QRect& rect) {
      // Gathers each colour in the rectangle, edges included, so a test can ask whether a text
      // colour occurs without knowing where the glyphs lie.
      QSet<QRgb> found;
      for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
          found.insert(image.pixel(x, y));
      return found;
    };
    // Row 1 is examined because it is not selected and so has the plain grey background.
    QVERIFY(colours(view->visualRect(view->Model()->index(1, 0))).contains(qRgb(0, 0, 255)));
    const QRect customer = view->visualRect(view->Model()->index(1, 1));
    QVERIFY(colours(customer).contains(qRgb(0, 0, 0)));
    // Four pixels of indent plus the space: nothing but the row colour there.
    QCOMPARE(colours(QRect(customer.left(), customer.top(), 6, customer.height())), QSet<QRgb>{BgrColor(0x00E8E8E8).rgb()});
  }
};

// The class is declared in this source and uses Q_OBJECT, so its generated meta-object code has to
// be included after it.
QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
