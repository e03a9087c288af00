// What keeps a user's work: an open cell edit is committed before any
// command, unsaved changes and another stored document are not replaced
// without a question, nothing is deleted without one.

#include "AppTestSupport.h"
#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "app/HistListView.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "controls/JapaneseFonts.h"
#include "controls/SpeedButton2.h"
#include "controls/XnsGrid.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>

#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// Drives the main window with simulated clicks and key presses, then compares what the page shows
// with what the store holds. A test first puts any documents it needs into the new store, then
// opens the window with Start(), so the history list begins with them. A reply to a question is
// set up before the action that raises it, and ShownTexts() tells afterwards what was asked. Rows
// from the _data functions give the reply and the expected outcome, so one body covers yes, no and
// cancel.
DocumentRecord StoredDocument(const QString& customer, const QString& subject, const QString& item)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
  record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("11"));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("30"));
  record.SetField(QStringLiteral("NameEdit"), customer);
  record.SetField(QStringLiteral("ItemEdit"), subject);
  record.SetCell(1, 1, item);
  return record;
}

// Opens the store anew on each call, so the result is what has been written by now, independent of
// the window's own list.
QStringList StoredKeys()
{
  QXHistRegIni hist;
  return hist.ReadSections();
}

using Reply = Messages::Answer;

} // namespace

// The fixture holds the window in m_form and the store. Start() is left to each test rather than
// to init(), because documents saved beforehand have to be there when the window reads its
// history.
class UnsavedWorkTest : public MainFormFixture {
  Q_OBJECT

private:
  // Quantity 3 committed; price 1200 typed into the open editor, not committed.
  void TypeRowLeavingTheEditOpen()
  {
    // Cells are given as column, then row: column 2 is the quantity, 3 the price and 4 the amount.
    // Return commits the quantity; the price gets no such key and stays in the editor.
    ClickCell(2, 1);
    TypeKeys(QStringLiteral("3"));
    Press(Qt::Key_Return);
    ClickCell(3, 1);
    TypeKeys(QStringLiteral("1200"));
    // A failing check here returns from this helper only, not from the test that called it; the
    // failure is still recorded.
    QVERIFY(Grid()->EditorMode());
  }

  // Types a customer into the page, which makes it differ from what was opened.
  void ChangePage(const QString& customer)
  {
    Page()->NameEdit->setFocus();
    // With the old text selected, the typed customer replaces it instead of being added to it.
    Page()->NameEdit->selectAll();
    TypeKeys(customer);
  }

  // The point is in viewport coordinates, so mouse events made from it have to go to the list's
  // viewport, not to the list itself.
  QPoint RowPoint(int row) const
  {
    THistListView* view = m_form->HistListView();
    return view->visualRect(view->Model()->index(row, 1)).center();
  }

  // Gives the first row with this customer, or -1 if there is none. Tests that look up rows by
  // customer therefore store documents with different customers.
  int ListedRow(const QString& customer) const
  {
    const HistListModel* model = m_form->HistListView()->Model();
    for (int row = 0; row < model->EntryCount(); ++row)
      if (model->Entry(row).customer == customer)
        return row;
    return -1;
  }

  // The customer has to be listed already, as the row found goes straight on to RowPoint.
  void ClickEntry(const QString& customer)
  {
    QTest::mouseClick(m_form->HistListView()->viewport(), Qt::LeftButton, {}, RowPoint(ListedRow(customer)));
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  // Runs before each data row too, so counts of stored documents start from zero for every reply
  // tested.
  void init() { NewStore(); }
  void cleanup() { CloseWindowAndStore(); }

  void openCellEditIsCommittedBeforeACommand_data()
  {
    QTest::addColumn<QString>("command");
    QTest::newRow("F3") << "F3";
    QTest::newRow("Ctrl+S") << "Ctrl+S";
    QTest::newRow("save button") << "SaveBtn";
    QTest::newRow("kind button") << "DeliveredBtn";
  }

  void openCellEditIsCommittedBeforeACommand()
  {
    QFETCH(QString, command);
    Start();
    Page()->NameEdit->setText(QStringLiteral("青葉書店"));
    TypeRowLeavingTheEditOpen();
    // F3 and Ctrl+S are sent as keys; any other value is the object name of a button to click.
    if (command == QLatin1String("F3"))
      Press(Qt::Key_F3);
    else if (command == QLatin1String("Ctrl+S"))
      Press(Qt::Key_S, Qt::ControlModifier);
    else
      QTest::mouseClick(m_form->findChild<QWidget*>(command), Qt::LeftButton);

    // The amount can only be right if the open price was committed: 3 × 1200 = 3600.
    QCOMPARE(Grid()->GetCellStr(4, 1), QStringLiteral("3600"));
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("3,600"));
    // The kind button is checked on the page alone; the commands that save go on to the stored
    // record.
    if (command.startsWith(QLatin1String("Delivered")))
      return;
    // The store was empty, so the first key is the document just saved. If nothing was saved,
    // value(0) gives an empty key instead of reading past the end.
    const DocumentRecord saved = LoadDocument(StoredKeys().value(0));
    QCOMPARE(saved.Cell(3, 1), QStringLiteral("1200"));
    QCOMPARE(saved.Cell(4, 1), QStringLiteral("3600"));
    // The total is the subtotal of 3,600 plus 10 percent: 3,600 + 360 = 3,960.
    QCOMPARE(saved.Field(QStringLiteral("TotalEdit")), QStringLiteral("3,960"));
  }

  void unchangedPageIsReplacedWithoutAQuestion()
  {
    SaveDocument(StoredDocument(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("a")));
    SaveDocument(StoredDocument(QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("b")));
    Start();
    // Recording starts before the first action that could ask something, so an empty list at the
    // end covers both the click and F2.
    RecordMessages();
    ClickEntry(QStringLiteral("A"));
    QCOMPARE(Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("A"));
    Press(Qt::Key_F2);
    QCOMPARE(Page()->FieldText(QStringLiteral("NameEdit")), QString());
    QCOMPARE(ShownTexts(), QStringList());
  }

  void changedPageAsksBeforeNew_data()
  {
    QTest::addColumn<int>("reply");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("pageAfter");
    QTest::newRow("yes saves, then a new page") << int(Reply::Yes) << true << QString();
    QTest::newRow("no drops the changes") << int(Reply::No) << false << QString();
    QTest::newRow("cancel keeps the page") << int(Reply::Cancel) << false << QStringLiteral("Z");
  }

  void changedPageAsksBeforeNew()
  {
    QFETCH(int, reply);
    QFETCH(bool, saved);
    QFETCH(QString, pageAfter);
    Start();
    ChangePage(QStringLiteral("Z"));
    AnswerNextQuestion(Reply(reply));
    Press(Qt::Key_F2);
    QCOMPARE(ShownTexts(), QStringList{QStringLiteral("保存しますか？")});
    QCOMPARE(Page()->FieldText(QStringLiteral("NameEdit")), pageAfter);
    // No and cancel both leave the store empty; only the page text tells them apart.
    QCOMPARE(StoredKeys().size(), saved ? 1 : 0);
  }

  void changedPageAsksBeforeAnotherEntryOpens_data()
  {
    // The customer of A is the same in all rows, since the test changes only an item cell.
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("customerA");  // what entry A holds afterwards
    QTest::addColumn<QString>("pageAfter");
    QTest::addColumn<QString>("selected");
    QTest::newRow("yes") << int(Reply::Yes) << "A" << "B" << "B";
    QTest::newRow("no") << int(Reply::No) << "A" << "B" << "B";
    QTest::newRow("cancel") << int(Reply::Cancel) << "A" << "A" << "A";
  }

  void changedPageAsksBeforeAnotherEntryOpens()
  {
    QFETCH(int, reply);
    QFETCH(QString, customerA);
    QFETCH(QString, pageAfter);
    QFETCH(QString, selected);
    const QString keyA = SaveDocument(StoredDocument(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("a")));
    SaveDocument(StoredDocument(QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("b")));
    Start();
    ClickEntry(QStringLiteral("A"));
    // Changing an item (not the key) and answering yes saves it into A.
    Page()->SetCellText(1, 1, QStringLiteral("changed"));
    AnswerNextQuestion(Reply(reply));
    ClickEntry(QStringLiteral("B"));
    // Retries for a while, as the page may change only after the click has been handled.
    QTRY_COMPARE(Page()->FieldText(QStringLiteral("NameEdit")), pageAfter);
    QCOMPARE(LoadDocument(keyA).Cell(1, 1), reply == int(Reply::Yes) ? QStringLiteral("changed") : QStringLiteral("a"));
    QCOMPARE(LoadDocument(keyA).Customer(), customerA);
    // After cancel the selection is A although B was clicked, so the list still matches the page.
    QCOMPARE(m_form->HistListView()->SelectedEntry()->customer, selected);
  }

  void changedPageAsksBeforeTheWindowCloses_data()
  {
    QTest::addColumn<int>("reply");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("stored");
    QTest::newRow("yes") << int(Reply::Yes) << true << 1;
    QTest::newRow("no") << int(Reply::No) << true << 0;
    QTest::newRow("cancel") << int(Reply::Cancel) << false << 0;
  }

  void changedPageAsksBeforeTheWindowCloses()
  {
    QFETCH(int, reply);
    QFETCH(bool, closed);
    QFETCH(int, stored);
    Start();
    ChangePage(QStringLiteral("Z"));
    AnswerNextQuestion(Reply(reply));
    // close() returns false when the window refuses to close, which is what cancel must bring
    // about.
    QCOMPARE(m_form->close(), closed);
    QCOMPARE(m_form->isVisible(), !closed);
    QCOMPARE(StoredKeys().size(), stored);
  }

  void savingOverAnotherStoredDocumentAsks_data()
  {
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("storedItem");
    QTest::newRow("yes replaces it") << int(Reply::Yes) << "new";
    QTest::newRow("no keeps it") << int(Reply::No) << "old";
  }

  void savingOverAnotherStoredDocumentAsks()
  {
    QFETCH(int, reply);
    QFETCH(QString, storedItem);
    const QString key = SaveDocument(StoredDocument(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("old")));
    Start();
    Press(Qt::Key_F2);  // a new page, not the stored document
    // The same customer, subject and date give the same key as the stored document, while the item
    // differs. As the page was new, saving it would replace a document the user had not opened.
    m_form->History().ShowDocument(StoredDocument(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("new")));
    AnswerNextQuestion(Reply(reply));
    Press(Qt::Key_F3);
    QCOMPARE(ShownTexts().size(), 1);
    const QString question = ShownTexts().first();
    QVERIFY(question.contains(QStringLiteral("上書きしますか？")));
    QVERIFY(question.contains(QStringLiteral("2026/11/30")));
    QCOMPARE(LoadDocument(key).Cell(1, 1), storedItem);
    // One document remains for either reply: yes replaces it in place and does not add a second.
    QCOMPARE(StoredKeys().size(), 1);
  }

  void savingTheOpenedDocumentAgainAsksNothing()
  {
    const QString key = SaveDocument(StoredDocument(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("old")));
    Start();
    ClickEntry(QStringLiteral("A"));
    Page()->SetCellText(1, 1, QStringLiteral("new"));
    RecordMessages();
    Page()->ItemEdit->setFocus();
    Press(Qt::Key_F3);
    QCOMPARE(LoadDocument(key).Cell(1, 1), QStringLiteral("new"));
    QCOMPARE(ShownTexts(), QStringList());
  }

  void deleteAsksNamingTheDocument_data()
  {
    QTest::addColumn<int>("reply");
    QTest::addColumn<int>("left");
    QTest::newRow("yes deletes") << int(Reply::Yes) << 0;
    QTest::newRow("no keeps") << int(Reply::No) << 1;
  }

  void deleteAsksNamingTheDocument()
  {
    QFETCH(int, reply);
    QFETCH(int, left);
    SaveDocument(StoredDocument(QStringLiteral("青葉書店"), QStringLiteral("事務用品"), QStringLiteral("a")));
    Start();
    THistListView* view = m_form->HistListView();
    AnswerNextQuestion(Reply(reply));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, RowPoint(0));
    QMenu* menu = view->HistPopupMenu();
    QTRY_VERIFY(menu->isVisible());
    // The menu entry is clicked where it is drawn, which needs the menu to be visible first.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(view->DeleteHistMenu()).center());
    QTRY_COMPARE(ShownTexts().size(), 1);
    const QString question = ShownTexts().first();
    for (const char* part : {"2026/11/30", "青葉書店", "事務用品"})
      QVERIFY2(question.contains(QString::fromUtf8(part)), qPrintable(question));
    // The store and the list are checked separately, as a deletion has to reach both.
    QCOMPARE(StoredKeys().size(), left);
    QCOMPARE(view->Model()->EntryCount(), left);
  }

  void enterAndDoubleClickOpenAnEntry()
  {
    SaveDocument(StoredDocument(QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("a")));
    SaveDocument(StoredDocument(QStringLiteral("B"), QStringLiteral("T"), QStringLiteral("b")));
    Start();
    THistListView* view = m_form->HistListView();
    ClickEntry(QStringLiteral("A"));
    QCOMPARE(Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("A"));
    const int rowA = ListedRow(QStringLiteral("A"));
    // Moves to the other of the two entries whatever the list's order: down if A is in row 0, up
    // if it is in row 1.
    QTest::keyClick(view, rowA == 0 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("A"));  // choosing is not opening
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("B"));
    // A double-click is a click, then a second press of the same button.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowPoint(rowA));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, RowPoint(rowA));
    QCOMPARE(Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("A"));
  }

  void kindWithoutItsOwnCaptionsShowsItsOwnWording()
  {
    Start();
    // Looks a caption up by object name and reads it at once, so the name must exist on the page.
    auto label = [this](const char* name) {
      return Page()->findChild<CaptionLabel*>(QString::fromLatin1(name))->text();
    };
    QTest::mouseClick(m_form->Kinds().KindButton(Estimate), Qt::LeftButton);
    QCOMPARE(label("BillLabel"), QStringLiteral("見 積 書"));
    QCOMPARE(label("ChargedAmountLabel"), QStringLiteral("御見積金額"));
    QTest::mouseClick(m_form->Kinds().KindButton(Delivered), Qt::LeftButton);
    QCOMPARE(label("BillLabel"), QStringLiteral("納 品 書"));
    QTest::mouseClick(m_form->Kinds().KindButton(Bill), Qt::LeftButton);
    QCOMPARE(label("BillLabel"), QStringLiteral("請 求 書"));
    QCOMPARE(label("RequestLabel"), QStringLiteral("下記の通りご請求申し上げます"));

    // Once the kind's captions are stored, they rule.
    WriteSetting(QStringLiteral("ESTIMATE_LABELS"), QStringLiteral("BillLabel"), QStringLiteral("御 見 積 書"));
    // The caption was stored while the window was open, and clicking the kind again is enough to
    // show it.
    QTest::mouseClick(m_form->Kinds().KindButton(Estimate), Qt::LeftButton);
    QCOMPARE(label("BillLabel"), QStringLiteral("御 見 積 書"));
  }

  void historyPanelWidthIsRemembered()
  {
    Start();
    auto* splitter = m_form->findChild<QSplitter*>(QStringLiteral("HistorySplitter"));
    QVERIFY(splitter);
    QCOMPARE(splitter->sizes().value(0), 503);
    // The sizes add up to the splitter's width less its handle, because QSplitter would otherwise
    // scale them. With a width of 1000 and a handle of 5 they are 300 and 695.
    splitter->setSizes({300, splitter->width() - 300 - splitter->handleWidth()});
    m_form->close();
    // The first window is destroyed, so the 300 found later must come from what was kept outside
    // it. Its splitter goes with it and has to be looked up again.
    m_form.reset();
    Start();
    splitter = m_form->findChild<QSplitter*>(QStringLiteral("HistorySplitter"));
    QCOMPARE(splitter->sizes().value(0), 300);
  }
};

QTEST_MAIN(UnsavedWorkTest)
#include "UnsavedWorkTest.moc"
