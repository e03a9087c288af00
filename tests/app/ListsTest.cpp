#include "AppTestSupport.h"
#include "app/CustomerListCommand.h"
#include "app/FileDialog.h"
#include "app/ItemListCommand.h"
#include "app/ListEditForm.h"
#include "controls/BaseEdit.h"
#include "core/ItemTable.h"
#include "core/ShiftJis.h"
#include "storage/CustomerList.h"
#include "storage/ItemList.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// Where a key the user presses goes: to the completion popup while it is
// open (it holds the keyboard), else to the focused control.
QWidget* KeyTarget()
{
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup;
  return QApplication::focusWidget();
}

void PressKey(Qt::Key key)
{
  QTest::keyClick(KeyTarget(), key);
}

const Customer kAcme{"ACME 株式会社", "御中", "100-0001", "東京都千代田区", "", "T1234567890123", "", ""};
const Customer kAcmeTrading{"Acme Trading", "様", "", "", "", "", "", ""};
const Customer kBeta{"ベータ商店", "様", "", "", "", "", "", ""};

void StoreCustomers(const std::vector<Customer>& customers)
{
  CustomerList list;
  list.SetEntries(customers);
  list.Save();
}

void StoreItems(const std::vector<ListedItem>& items)
{
  ItemList list;
  list.SetEntries(items);
  list.Save();
}

QByteArray FileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

} // namespace

class ListsTest : public MainFormFixture {
  Q_OBJECT

private slots:
  void init() { NewStore(); }
  void cleanup() { CloseWindowAndStore(); }

  // Typing in the customer field offers the listed names that hold what is
  // typed, whatever the case; Down and Enter put one in the field and tell
  // the page which customer it is.
  void customerCompletionFillsTheCustomerField()
  {
    StoreCustomers({kAcme, kAcmeTrading, kBeta});
    QVERIFY(Start());
    QSignalSpy picked(&m_form->Customers(), &CustomerListCommand::CustomerPicked);
    QCompleter* completer = m_form->Customers().NameCompleter();
    Click(Page()->NameEdit);
    QTest::keyClicks(Page()->NameEdit, "acm");
    QTRY_VERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->completionCount(), 2);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    QCOMPARE(Page()->NameEdit->text(), kAcme.name);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).value<Customer>(), kAcme);
    QCOMPARE(QApplication::focusWidget(), Page()->NameEdit);

    // Japanese from the input method is offered alike, and Escape leaves
    // what was typed.
    Page()->NameEdit->clear();
    Type(Page()->NameEdit, QStringLiteral("商店"));
    QTRY_VERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->currentCompletion(), kBeta.name);
    PressKey(Qt::Key_Escape);
    QVERIFY(!completer->popup()->isVisible());
    QCOMPARE(Page()->NameEdit->text(), QStringLiteral("商店"));
    QCOMPARE(picked.count(), 1);
  }

  // Typing in an item-name cell offers the listed items; taking one fills
  // the row's unit price and reduced-rate mark, and the amount follows the
  // quantity typed next.
  void itemCompletionFillsThePriceAndTheMark()
  {
    StoreItems({{"Bento", "個", "500", true}, {"Bento box", "個", "", false}, {"Bolt M3", "本", "12.5", false}});
    WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("CONSUMPTION_TAX_RATIO"), QStringLiteral("10"));
    QVERIFY(Start());
    QCompleter* completer = m_form->ItemsList().NameCompleter();
    ClickCell(kItemNameColumn, 2);
    TypeKeys("ben");
    QTRY_VERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->completionCount(), 2);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    QCOMPARE(Grid()->GetCellStr(kUnitPriceColumn, 2), QStringLiteral("500"));
    QVERIFY(Page()->IsReducedRateRow(2));
    PressKey(Qt::Key_Return);  // commits the name
    QCOMPARE(Grid()->GetCellStr(kItemNameColumn, 2), QStringLiteral("Bento"));
    TypeCell(kQuantityColumn, 2, "3");
    QCOMPARE(Grid()->GetCellStr(kAmountColumn, 2), QStringLiteral("1500"));
    QCOMPARE(Page()->FieldText(QStringLiteral("SubtotalEdit")), QStringLiteral("1,500"));

    // An item without a price keeps the row's price; its mark replaces the row's.
    ClickCell(kItemNameColumn, 2);
    TypeKeys("box");
    QTRY_VERIFY(completer->popup()->isVisible());
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    QCOMPARE(Grid()->GetCellStr(kItemNameColumn, 2), QStringLiteral("Bento box"));
    QCOMPARE(Grid()->GetCellStr(kUnitPriceColumn, 2), QStringLiteral("500"));
    QVERIFY(!Page()->IsReducedRateRow(2));

    // A name typed whole without taking an offer changes nothing else.
    ClickCell(kItemNameColumn, 3);
    TypeKeys("bolt");
    QTRY_VERIFY(completer->popup()->isVisible());
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_Return);
    QCOMPARE(Grid()->GetCellStr(kItemNameColumn, 3), QStringLiteral("bolt"));
    QCOMPARE(Grid()->GetCellStr(kUnitPriceColumn, 3), QString());
  }

  // A user who keeps no customer list is never asked about one.
  void withoutAListNothingIsOffered()
  {
    QVERIFY(Start());
    RecordMessages();
    Page()->NameEdit->setText(QStringLiteral("新しい客先"));
    Page()->ItemEdit->setText(QStringLiteral("件名1"));
    m_form->FormKeyDown(Qt::Key_F3);
    QCOMPARE(ShownTexts(), QStringList());
    QVERIFY(CustomerList::Read().Entries().empty());
  }

  // A customer typed on a saved document may join the list: asked once per
  // name, whatever the answer, and never for a listed one.
  void aNewCustomerIsOfferedOnceAfterASave()
  {
    StoreCustomers({kAcme});
    QVERIFY(Start());
    RecordMessages();
    auto save = [this](const QString& customer, const QString& subject) {
      Page()->NameEdit->setText(customer);
      Page()->ItemEdit->setText(subject);
      m_form->FormKeyDown(Qt::Key_F3);
    };
    auto questions = [this] {
      int count = 0;
      for (const Messages::Shown& shown : m_form->Msgs().ShownMessages())
        count += shown.box == Messages::Box::Question;
      return count;
    };
    save(kAcme.name, QStringLiteral("件名1"));
    QCOMPARE(questions(), 0);

    AnswerNextQuestion(Messages::Answer::Yes);
    save(QStringLiteral("新しい客先"), QStringLiteral("件名1"));
    QCOMPARE(questions(), 1);
    QVERIFY(ShownTexts().last().contains(QStringLiteral("新しい客先")));
    QVERIFY(CustomerList::Read().Find(QStringLiteral("新しい客先")));
    save(QStringLiteral("新しい客先"), QStringLiteral("件名2"));
    QCOMPARE(questions(), 1);

    AnswerNextQuestion(Messages::Answer::No);
    save(QStringLiteral("一度きり"), QStringLiteral("件名1"));
    QCOMPARE(questions(), 2);
    save(QStringLiteral("一度きり"), QStringLiteral("件名2"));
    QCOMPARE(questions(), 2);
    QVERIFY(!CustomerList::Read().Find(QStringLiteral("一度きり")));
    QCOMPARE(CustomerList::Read().Entries().size(), 2u);
  }

  // The dialog imports a CSV file (bad lines named by line number, the good
  // ones taken, a listed name replaced), edits in place, checks before it
  // keeps anything, exports in both encodings and picks a customer.
  void customerDialogImportsEditsExportsAndPicks()
  {
    StoreCustomers({kAcme});
    QVERIFY(Start());
    RecordMessages();
    const QString importPath = m_store->FilePath(QStringLiteral("customers.csv"));
    WriteFile(importPath, EncodeCp932(QStringLiteral("客先名,敬称,郵便番号,住所1,住所2,登録番号,電子インボイスのアドレス,アドレスの種類\r\n"
                                                     "ACME 株式会社,御中,530-0001,大阪府大阪市,,,,\r\n"
                                                     "丙工業,御中,,,,T12,,\r\n"
                                                     "丁商会,様,,,,,,\r\n")));
    const QString utf8Path = m_store->FilePath(QStringLiteral("out-utf8.csv"));
    const QString sjisPath = m_store->FilePath(QStringLiteral("out-sjis.csv"));
    TListEditForm* form = m_form->Customers().ListForm();
    QString tableAfterImport;
    QStringList messagesInDialog;
    AnswerModal(form, [&] {
      form->ImportDialog()->AnswerNext(importPath);
      Click(form->ImportBtn);
      messagesInDialog = ShownTexts();
      QCOMPARE(form->Table->rowCount(), 2);
      tableAfterImport = form->Table->item(0, 3)->text();
      // A line added and typed in, then one left without a name: refused.
      Click(form->AddBtn);
      TypeKeys("Gamma");
      Press(Qt::Key_Return);
      form->Table->setCurrentCell(2, 1);
      Click(form->AddBtn);
      form->Table->item(3, 1)->setText(QStringLiteral("様"));
      Click(form->OkBtn);
      QVERIFY(form->isVisible());
      messagesInDialog = ShownTexts();
      Click(form->DeleteBtn);
      QCOMPARE(form->Table->rowCount(), 3);

      form->ExportDialog()->AnswerNext(utf8Path);
      Click(form->ExportUtf8Btn);
      form->ExportDialog()->AnswerNext(sjisPath);
      Click(form->ExportShiftJisBtn);

      form->Table->selectRow(1);
      Click(form->PickBtn);
    });
    m_form->Customers().CustomerListMenuClick();

    QCOMPARE(tableAfterImport, QStringLiteral("大阪府大阪市"));
    QVERIFY(messagesInDialog.size() >= 2);
    QVERIFY(messagesInDialog[0].contains(QStringLiteral("2件の客先を取り込みました")));
    QVERIFY(messagesInDialog[0].contains(QStringLiteral("3行目: 登録番号の形式が正しくありません。")));
    QVERIFY(messagesInDialog[1].contains(QStringLiteral("4行目: 客先名がありません。")));

    const CustomerList kept = CustomerList::Read();
    QCOMPARE(kept.Names(), (QStringList{kAcme.name, QStringLiteral("丁商会"), QStringLiteral("Gamma")}));
    QCOMPARE(kept.Find(kAcme.name)->postalCode, QStringLiteral("530-0001"));
    QCOMPARE(Page()->NameEdit->text(), QStringLiteral("丁商会"));

    const QByteArray utf8 = FileBytes(utf8Path);
    QVERIFY(utf8.startsWith("\xEF\xBB\xBF"));
    QVERIFY(QString::fromUtf8(utf8).contains(QStringLiteral("\"丁商会\",\"様\"")));
    const QByteArray sjis = FileBytes(sjisPath);
    QVERIFY(sjis.contains(EncodeCp932(QStringLiteral("\"丁商会\",\"様\""))));
  }

  // The item dialog's 選択 puts the item on the current row with its price.
  void itemDialogPicksOntoTheCurrentRow()
  {
    StoreItems({{"弁当", "個", "480", true}});
    QVERIFY(Start());
    ClickCell(kItemNameColumn, 4);
    TListEditForm* form = m_form->ItemsList().ListForm();
    AnswerModal(form, [&] {
      QCOMPARE(form->Table->rowCount(), 1);
      QCOMPARE(form->Table->item(0, 3)->text(), QStringLiteral("1"));
      form->Table->selectRow(0);
      Click(form->PickBtn);
    });
    m_form->ItemsList().ItemListMenuClick();
    QCOMPARE(Grid()->GetCellStr(kItemNameColumn, 4), QStringLiteral("弁当"));
    QCOMPARE(Grid()->GetCellStr(kUnitPriceColumn, 4), QStringLiteral("480"));
    QVERIFY(Page()->IsReducedRateRow(4));
  }
};

QTEST_MAIN(ListsTest)
#include "ListsTest.moc"
