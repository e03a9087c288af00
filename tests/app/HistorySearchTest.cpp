// The search panel above the history list as a user works it: typing into
// the search field, choosing the kind, typing date and amount ranges, and the
// list following each key.
#include "AppTestSupport.h"
#include "app/DocumentPage.h"
#include "app/HistListView.h"
#include "app/HistSearchPanel.h"
#include "app/HistoryCommands.h"
#include "app/MainForm.h"
#include "controls/BaseEdit.h"
#include "controls/JapaneseFonts.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

struct Stored {
  QDate date;
  QString customer;
  QString subject;
  QString number;
  QString amount; // as the money box shows it
  QString kind;   // empty: saved before documents recorded their kind
  QString item;
};

void Store(const Stored& document)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QString::number(document.date.year()));
  record.SetField(QStringLiteral("MonthEdit"), QString::number(document.date.month()));
  record.SetField(QStringLiteral("DayEdit"), QString::number(document.date.day()));
  record.SetField(QStringLiteral("NameEdit"), document.customer);
  record.SetField(QStringLiteral("ItemEdit"), document.subject);
  record.SetField(QStringLiteral("NoEdit"), document.number);
  record.SetField(QStringLiteral("MoneyEdit"), document.amount);
  record.SetCell(1, 1, document.item);
  const QString key = SaveDocument(record);
  if (!document.kind.isEmpty()) {
    QXHistRegIni hist;
    hist.WriteString(key, QString::fromLatin1(kReportTypeName), document.kind);
    hist.Close();
  }
}

} // namespace

class HistorySearchTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<ScratchStore> m_store;
  std::unique_ptr<TMainForm> m_form;

  THistListView* List() const { return m_form->HistListView(); }
  template <typename T>
  T* Field(const char* name) const
  {
    T* field = m_form->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(field);
    return field;
  }

  // The customers listed, top to bottom.
  QStringList Listed() const
  {
    QStringList customers;
    for (int row = 0; row < List()->Model()->EntryCount(); ++row)
      customers.append(List()->Model()->Entry(row).customer);
    return customers;
  }

  void TypeInto(QLineEdit* edit, const QString& text)
  {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, text);
  }

  void ClearField(QLineEdit* edit)
  {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QString());
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }

  void init()
  {
    m_store = std::make_unique<ScratchStore>();
    Store({QDate(2024, 5, 3), "Apple", "roof", "INV-0001", "\\136,946,066-", "0", "Hex bolt"});
    Store({QDate(2024, 6, 10), "Apricot", "wall", "INV-0002", "\\1,000-", "0", "Nut"});
    Store({QDate(2024, 6, 20), "Banana", "fence", "E-0001", "\\1,000.01-", "2", "Washer"});
    Store({QDate(2023, 12, 1), "Cherry", "gate", "D-0001", "\\999-", "1", "Bolt cutter"});
    Store({QDate(2022, 4, 1), "青葉商店", "古い請求", "", "\\50,000-", "", "六角ボルト"});
    m_form = StartMainForm();
    m_form->History().WaitForItemNames();
  }

  void cleanup()
  {
    m_form.reset();
    m_store.reset();
  }

  // The list's reading and the fields' clear buttons wait for the window's
  // first paint and then come by themselves; whatever needs the list before
  // then reads it at once.
  void theListAndTheClearButtonsComeAfterTheFirstPaint()
  {
    m_form.reset();
    for (const bool neededAtOnce : {false, true}) {
      auto form = std::make_unique<TMainForm>();
      form->show();
      THistListView* list = form->HistListView();
      auto* search = form->findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
      QCOMPARE(list->Model()->EntryCount(), 0);
      QVERIFY(!search->isClearButtonEnabled());
      if (neededAtOnce) {
        form->History().WaitForHistoryList();
        QCOMPARE(list->Model()->EntryCount(), 5);
      }
      QTRY_COMPARE(list->Model()->EntryCount(), 5);
      QTRY_VERIFY(search->isClearButtonEnabled());
      for (const char* name : {"DateFromEdit", "DateToEdit", "AmountFromEdit", "AmountToEdit"})
        QVERIFY(form->findChild<QLineEdit*>(QString::fromLatin1(name))->isClearButtonEnabled());
    }
  }

  void theListFollowsEachKey()
  {
    QCOMPARE(Listed(), (QStringList{"Banana", "Apricot", "Apple", "Cherry", "青葉商店"}));
    QLineEdit* search = Field<QLineEdit>("SearchEdit");
    TypeInto(search, QStringLiteral("a"));
    QCOMPARE(Listed(), (QStringList{"Banana", "Apricot", "Apple", "Cherry"})); // Cherry's subject: gate
    QTest::keyClick(search, Qt::Key_P);
    QCOMPARE(Listed(), (QStringList{"Apricot", "Apple"}));
    QTest::keyClick(search, Qt::Key_R);
    QCOMPARE(Listed(), QStringList{"Apricot"});
    QTest::keyClick(search, Qt::Key_Backspace);
    QCOMPARE(Listed(), (QStringList{"Apricot", "Apple"}));
    ClearField(search);
    QCOMPARE(List()->Model()->EntryCount(), 5);
  }

  void theFieldFindsNumbersItemNamesAndJapanese()
  {
    QLineEdit* search = Field<QLineEdit>("SearchEdit");
    TypeInto(search, QStringLiteral("inv-0002"));
    QCOMPARE(Listed(), QStringList{"Apricot"});
    ClearField(search);
    // Item names, read after the list was filled; the case does not count.
    QTest::keyClicks(search, QStringLiteral("BOLT"));
    QCOMPARE(Listed(), (QStringList{"Apple", "Cherry"}));
    ClearField(search);
    // Japanese arrives from the input method as a committed text.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ボルト"));
    QApplication::sendEvent(search, &commit);
    QCOMPARE(Listed(), QStringList{"青葉商店"});
    // Two words: both must be found.
    ClearField(search);
    QTest::keyClicks(search, QStringLiteral("bolt gate"));
    QCOMPARE(Listed(), QStringList{"Cherry"});
  }

  void theKindLimitsTheListAndShows()
  {
    QComboBox* kind = Field<QComboBox>("KindCombo");
    QTest::mouseClick(kind, Qt::LeftButton);
    if (QWidget* popup = QApplication::activePopupWidget())
      QTest::keyClick(popup, Qt::Key_Escape);
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down); // 請求書, with the entry saved without a kind
    QCOMPARE(kind->currentText(), QStringLiteral("請求書"));
    QCOMPARE(Listed(), (QStringList{"Apricot", "Apple", "青葉商店"}));
    QTest::keyClick(kind, Qt::Key_Down);
    QCOMPARE(Listed(), QStringList{"Cherry"});
    QTest::keyClick(kind, Qt::Key_Down);
    QCOMPARE(Listed(), QStringList{"Banana"});
    // The kind column names each entry's kind; blank where none was stored.
    const HistListModel* model = List()->Model();
    QCOMPARE(model->data(model->index(0, KindColumn), Qt::DisplayRole).toString(), QStringLiteral("見積書"));
    QCOMPARE(model->data(model->index(0, AmountColumn), Qt::DisplayRole).toString(), QStringLiteral("¥1,000.01"));
    QTest::keyClick(kind, Qt::Key_Home);
    QCOMPARE(List()->Model()->EntryCount(), 5);
    QCOMPARE(model->data(model->index(4, KindColumn), Qt::DisplayRole).toString(), QString());
  }

  void amountAndDateRangesAsTyped()
  {
    QLineEdit* from = Field<QLineEdit>("AmountFromEdit");
    QLineEdit* to = Field<QLineEdit>("AmountToEdit");
    // The figures as the money box shows them, to the sen.
    TypeInto(from, QStringLiteral("\\1,000-"));
    QCOMPARE(Listed(), (QStringList{"Banana", "Apricot", "Apple", "青葉商店"}));
    TypeInto(to, QStringLiteral("\\1,000-"));
    QCOMPARE(Listed(), QStringList{"Apricot"});
    ClearField(to);
    TypeInto(to, QStringLiteral("\\136,946,065-"));
    QCOMPARE(Listed(), (QStringList{"Banana", "Apricot", "青葉商店"}));
    ClearField(to);
    TypeInto(to, QStringLiteral("\\136,946,066-"));
    QCOMPARE(Listed(), (QStringList{"Banana", "Apricot", "Apple", "青葉商店"}));
    // While a figure is unreadable it limits nothing and shows in red.
    TypeInto(from, QStringLiteral("x"));
    QVERIFY(from->styleSheet().contains(QStringLiteral("color")));
    QCOMPARE(List()->Model()->EntryCount(), 5);
    QTest::keyClick(from, Qt::Key_Backspace);
    QVERIFY(from->styleSheet().isEmpty());

    // Dates with the amounts: both hold.
    TypeInto(Field<QLineEdit>("DateFromEdit"), QStringLiteral("2024/6"));
    QCOMPARE(Listed(), (QStringList{"Banana", "Apricot"}));
    TypeInto(Field<QLineEdit>("DateToEdit"), QStringLiteral("2024/6/15"));
    QCOMPARE(Listed(), QStringList{"Apricot"});
    // And a word that none of them has.
    TypeInto(Field<QLineEdit>("SearchEdit"), QStringLiteral("fence"));
    QCOMPARE(Listed(), QStringList{});
  }

  void theSelectionStaysWhileItsEntryIsShown()
  {
    const HistListModel* model = List()->Model();
    const QRect apricot = List()->visualRect(model->index(1, CustomerColumn));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, apricot.center());
    QCOMPARE(m_form->Page()->NameEdit->text(), QStringLiteral("Apricot"));
    QLineEdit* search = Field<QLineEdit>("SearchEdit");
    TypeInto(search, QStringLiteral("ap"));
    QVERIFY(List()->SelectedEntry());
    QCOMPARE(List()->SelectedEntry()->customer, QStringLiteral("Apricot"));
    // A click on a row of the shorter list opens that row's document.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualRect(model->index(1, CustomerColumn)).center());
    QCOMPARE(m_form->Page()->NameEdit->text(), QStringLiteral("Apple"));
    TypeInto(search, QStringLiteral("x"));
    QVERIFY(!List()->SelectedEntry());
  }

  void aSaveWhileSearchingKeepsTheSearch()
  {
    TypeInto(Field<QLineEdit>("SearchEdit"), QStringLiteral("ap"));
    QCOMPARE(Listed(), (QStringList{"Apricot", "Apple"}));
    // A new document whose customer matches is listed and selected.
    m_form->History().NewBtnClick();
    TypeInto(m_form->Page()->NameEdit, QStringLiteral("Grape"));
    QTest::keyClick(m_form->Page()->NameEdit, Qt::Key_F3);
    QCOMPARE(List()->SelectedEntry() ? List()->SelectedEntry()->customer : QString(), QStringLiteral("Grape"));
    QCOMPARE(List()->Model()->EntryCount(), 3);
    // One that does not match is saved but not listed until the search allows it.
    m_form->History().NewBtnClick();
    TypeInto(m_form->Page()->NameEdit, QStringLiteral("Kiwi"));
    QTest::keyClick(m_form->Page()->NameEdit, Qt::Key_F3);
    const std::vector<HistoryEntry> stored = ReadHistoryEntries();
    QVERIFY(std::any_of(stored.begin(), stored.end(), [](const HistoryEntry& e) { return e.customer == "Kiwi"; }));
    QCOMPARE(List()->Model()->EntryCount(), 3);
    ClearField(Field<QLineEdit>("SearchEdit"));
    QVERIFY(Listed().contains(QStringLiteral("Kiwi")));
  }

  void aListReadAgainKeepsTheSearch()
  {
    TypeInto(Field<QLineEdit>("SearchEdit"), QStringLiteral("cutter"));
    QCOMPARE(Listed(), QStringList{"Cherry"});
    // Read again (as after a restore): the search stays, and the item names,
    // read again in the background, are searched once they arrive.
    m_form->History().FillHistoryList();
    QCOMPARE(List()->Model()->AllEntryCount(), 5);
    m_form->History().WaitForItemNames();
    QCOMPARE(Listed(), QStringList{"Cherry"});
  }
};

QTEST_MAIN(HistorySearchTest)
#include "HistorySearchTest.moc"
