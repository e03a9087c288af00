#include "AppTestSupport.h"
#include "app/CalendarForm.h"
#include "app/CaptionLabel.h"
#include "app/DocumentBinding.h"
#include "app/DocumentPage.h"
#include "app/ItemNameModifyForm.h"
#include "app/LabelModifyForm.h"
#include "app/MainForm.h"
#include "app/SettingForm.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "controls/BorderEdit.h"
#include "controls/JapaneseFonts.h"
#include "controls/SpeedButton2.h"
#include "controls/XnsGrid.h"
#include "core/ItemRowLine.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"
#include "tests/InputMethodEvents.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// A box has the focus through its inner edit.
bool HasFocus(const QWidget* widget)
{
  // There may be no focused widget at all, for instance while no window is active. The first
  // comparison is needed because isAncestorOf does not count the widget itself.
  QWidget* focused = Focused();
  return focused && (focused == widget || widget->isAncestorOf(focused));
}

// What an input method delivers when the user confirms composed text.
void CommitThroughInputMethod(const QString& text)
{
  // The whole text arrives as one event without any key presses, so checks made on key presses
  // alone do not see it.
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(Focused(), &commit);
}

// Counts the events of one type a widget gets while a condition holds.
class EventCounter : public QObject {
public:
  // The counter is held by reference, so it must outlive this object; declare it first. The
  // condition is asked anew for each matching event, which lets a test start counting midway.
  EventCounter(QObject* watched, QEvent::Type type, std::function<bool()> counting, int& count)
      : m_type(type), m_counting(std::move(counting)), m_count(count)
  {
    watched->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == m_type && m_counting())
      ++m_count;
    // The base class returns false, so the watched widget still gets the event and behaves as it
    // would without the counter.
    return QObject::eventFilter(watched, event);
  }

private:
  QEvent::Type m_type;
  std::function<bool()> m_counting;
  int& m_count;
};

} // namespace

class EditingTest : public MainFormFixture {
  Q_OBJECT

private:
  // The order is subtotal, tax, total, charged amount, and the expected lists below rely on it.
  // The first three are read as formatted text; the charged amount is a plain edit with its own
  // form, a yen sign (the backslash character) in front and a dash behind.
  QStringList Boxes() const
  {
    return {Page()->SubtotalEdit->Text(), Page()->TaxEdit->Text(), Page()->TotalEdit->Text(),
            Page()->MoneyEdit->text()};
  }

  // Finds a caption by its object name; the result is null if the page has none of that name.
  CaptionLabel* Label(const char* name) const
  {
    return Page()->findChild<CaptionLabel*>(QString::fromLatin1(name));
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }

  // Runs before every data row as well, so no stored setting or document carries over. The window
  // is not opened here, which leaves a test room to prepare the store before it calls Start.
  void init() { NewStore(); }

  void cleanup() { CloseWindowAndStore(); }

  void quantityAndPriceFillEveryAmount_data()
  {
    QTest::addColumn<int>("quantityDecimals");
    QTest::addColumn<int>("quantityMode");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("priceByInputMethod");
    QTest::addColumn<QStringList>("cells");  // stored quantity, shown quantity, stored price, shown amount
    QTest::addColumn<QStringList>("boxes");  // subtotal, tax, total, charged amount

    // 3 x 1,200 gives 3,600, ten percent tax is 360, and the total is 3,960. The full-width row
    // must end in the same figures.
    const QStringList invoice{"3,600", "360", "3,960", "\\3,960-"};
    QTest::newRow("3 x 1,200") << 0 << int(Omit) << "3" << "1,200" << false
                               << QStringList{"3", "3", "1200", "3,600"} << invoice;
    QTest::newRow("full-width price from the input method")
        << 0 << int(Omit) << "3" << QStringLiteral("１，２００") << true
        << QStringList{"3", "3", "1200", "3,600"} << invoice;
    // The typed 1.5 stays in the cell's stored text, but the amount follows the quantity that is
    // shown: 1 x 100 is 100, not 150.
    QTest::newRow("1.5 shown and counted as 1") << 0 << int(Omit) << "1.5" << "100" << false
                                                << QStringList{"1.5", "1", "100", "100"}
                                                << QStringList{"100", "10", "110", "\\110-"};
    // The amount comes from the shortened quantity, 1.23 x 100 = 123. The tax of 12.3 loses its
    // fraction, so the total is 123 + 12 = 135.
    QTest::newRow("1.235 stored with two decimals") << 2 << int(Round) << "1.235" << "100" << false
                                                    << QStringList{"1.23", "1.23", "100", "123"}
                                                    << QStringList{"123", "12", "135", "\\135-"};
    // Large figures keep every yen and sen.
    QTest::newRow("4.02 x 10,000,000") << 2 << int(Omit) << "4.02" << "10000000" << false
                                       << QStringList{"4.02", "4.02", "10000000", "40,200,000"}
                                       << QStringList{"40,200,000", "4,020,000", "44,220,000", "\\44,220,000-"};
    // The price keeps its decimals in the store while the amount drops them. Tax is taken from the
    // amount: 6,884,359.9 becomes 6,884,359, and the two add up to 75,727,958.
    QTest::newRow("a price of 68,843,599.96 stored whole")
        << 0 << int(Omit) << "1" << "68843599.96" << false << QStringList{"1", "1", "68843599.96", "68,843,599"}
        << QStringList{"68,843,599", "6,884,359", "75,727,958", "\\75,727,958-"};
    // This product is odd and lies above 2 to the power of 53, where a double holds only even
    // whole numbers. The final 1 therefore survives only if the figure is not passed through a
    // double.
    QTest::newRow("99,999,999 x 99,999,999")
        << 0 << int(Omit) << "99999999" << "99999999" << false
        << QStringList{"99999999", "99,999,999", "99999999", "9,999,999,800,000,001"}
        << QStringList{"9,999,999,800,000,001", "999,999,980,000,000", "10,999,999,780,000,001",
                       "\\10,999,999,780,000,001-"};
  }

  void quantityAndPriceFillEveryAmount()
  {
    QFETCH(int, quantityDecimals);
    QFETCH(int, quantityMode);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(bool, priceByInputMethod);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, boxes);
    QVERIFY(Start());
    // The rule is set in the running window before anything is typed, so the first computation
    // already uses it.
    m_form->Calculation().Rules().QuantityRule = RoundingRule{quantityDecimals, quantityMode};

    TypeCell(2, 1, quantity);
    if (priceByInputMethod) {
      // The commit is sent to the focused control, so the cell has to be clicked first. Return
      // then ends the edit, as it does for typed text.
      ClickCell(3, 1);
      CommitThroughInputMethod(price);
      Press(Qt::Key_Return);
    } else {
      TypeCell(3, 1, price);
    }
    QCOMPARE((QStringList{Page()->CellText(2, 1), Grid()->GetDispCellStr(2, 1), Page()->CellText(3, 1),
                          Grid()->GetDispCellStr(4, 1)}),
             cells);
    QCOMPARE(Boxes(), boxes);
  }

  void emptyingTheOnlyPriceEmptiesEveryAmount_data()
  {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Backspace") << Qt::Key_Backspace;
    QTest::newRow("Delete") << Qt::Key_Delete;
  }

  // One key on the selected cell empties it without opening the editor. The quantity of 3 remains,
  // yet the amount and all four boxes must become empty and not show zero.
  void emptyingTheOnlyPriceEmptiesEveryAmount()
  {
    QFETCH(Qt::Key, key);
    QVERIFY(Start());
    TypeCell(2, 1, "3");
    TypeCell(3, 1, "1200");
    QCOMPARE(Page()->TotalEdit->Text(), QStringLiteral("3,960"));

    ClickCell(3, 1);
    Press(key);
    QVERIFY(!Grid()->EditorMode());
    QCOMPARE(Page()->CellText(3, 1), QString());
    QCOMPARE(Page()->CellText(4, 1), QString());
    QCOMPARE(Boxes(), QStringList(4, QString()));
  }

  // Copying takes the text as shown, "1,200" with its comma, and pasting must bring it back to the
  // stored form "1200". The pasted row gets its own amount, which doubles the subtotal to 7,200.
  // Cutting the first row's quantity then empties that row's amount and brings the sums back to
  // 3,600.
  void copyCutAndPasteCellsFollowTheAmounts()
  {
    QVERIFY(Start());
    TypeCell(2, 1, "3");
    TypeCell(3, 1, "1200");
    // The two cells dragged over with the mouse.
    QTest::mousePress(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(2, 1).center());
    // Press, move and release are sent separately because a plain click would select one cell. The
    // selection is compared as left column, top row, right column, bottom row.
    QTest::mouseMove(Grid()->viewport(), Grid()->CellRect(3, 1).center());
    QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(3, 1).center());
    QCOMPARE(Grid()->Selection(), (TGridRect{2, 1, 3, 1}));
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!Grid()->EditorMode());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3\t1,200"));

    ClickCell(2, 2);
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!Grid()->EditorMode());
    QCOMPARE((QStringList{Page()->CellText(2, 2), Page()->CellText(3, 2), Page()->CellText(4, 2)}),
             (QStringList{"3", "1200", "3600"}));
    QCOMPARE(Boxes(), (QStringList{"7,200", "720", "7,920", "\\7,920-"}));

    ClickCell(2, 1);
    QTest::keyClick(Grid(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3"));
    QCOMPARE(Page()->CellText(4, 1), QString());
    QCOMPARE(Boxes(), (QStringList{"3,600", "360", "3,960", "\\3,960-"}));
  }

  // Text pasted from another program: quotes and commas in an item name are
  // stored and read back as they were, an over-long line is cut, and what
  // lies beyond the page's five columns and fourteen rows is not stored.
  void pastedCellsKeepTheirTextAndNothingBeyondThePageIsStored()
  {
    QVERIFY(Start());
    const QString name = QStringLiteral("ボルト \"M6\", 黒");
    // Longer than the 8,191 characters that a cell keeps, so the cut can be seen on the page and
    // again in the saved document.
    const QString longName = QString(9000, u'長');
    QGuiApplication::clipboard()->setText(name + QStringLiteral("\t2\t100\t\textra\r\n") + longName +
                                          QStringLiteral("\r\n行15\t9\t9\r\n"));
    // Starting at column 1 of row 13, the fields fill columns 1 to 4 and "extra" would fall in
    // column 5, which the page does not have. The second line lands in row 14, and the third would
    // need a row 15.
    ClickCell(1, 13);
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Page()->CellText(1, 13), name);
    // The pasted amount field is empty, so 200 comes from the quantity and price, 2 x 100.
    QCOMPARE(Page()->CellText(4, 13), QStringLiteral("200"));
    QCOMPARE(Page()->CellText(1, 14), longName.left(8191));

    Page()->NameEdit->setFocus();
    TypeKeys("Shop");
    Press(Qt::Key_F3);
    // After F3, RECENT_REPORT gives the key under which the document was stored, and the rest of
    // the test reads the store through it.
    const QString key = ReadSetting(kSystem, QStringLiteral("RECENT_REPORT"));
    const DocumentRecord saved = LoadDocument(key);
    QCOMPARE(saved.Cell(1, 13), name);
    QCOMPARE(saved.Cell(2, 13), QStringLiteral("2"));
    QCOMPARE(saved.Cell(4, 13), QStringLiteral("200"));
    QCOMPARE(saved.Cell(1, 14), longName.left(8191));
    QXHistRegIni hist;
    QVERIFY(hist.ValueExists(key, DocumentRowKey(14)));
    QVERIFY(!hist.ValueExists(key, DocumentRowKey(15)));
    // Looks at the raw stored line, since text beyond the fifth column could not be seen by asking
    // for the record's cells.
    QVERIFY(!hist.ReadString(key, DocumentRowKey(13), QString()).contains(QStringLiteral("extra")));
  }

  // Works on the painted pixels, because the cell's text would read 9,999,800,001 even if the
  // drawing were cut off. Columns 2 and 4 are checked, the typed quantity and the computed amount.
  void wideFiguresShowWholeInTheirCells()
  {
    QVERIFY(Start());
    TypeCell(2, 1, "99999");
    TypeCell(3, 1, "99999");
    QCOMPARE(Grid()->GetDispCellStr(4, 1), QStringLiteral("9,999,800,001"));
    const QImage image = Grid()->viewport()->grab().toImage();
    for (int col : {2, 4}) {
      // Right-aligned up to the inner edge, none in the two pixels before the frame.
      const QRect cell = Grid()->CellRect(col, 1);
      const QRgb background = image.pixel(cell.topLeft() + QPoint(2, 2));
      // Tells whether a pixel column inside the cell holds anything but background. It keeps clear
      // of the top and bottom edges, so the frame does not count as ink.
      auto inkedColumn = [&](int x) {
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
          if (image.pixel(x, y) != background)
            return true;
        return false;
      };
      // In the last column the frame lies on the cell's own right edge; elsewhere it is the pixel
      // just beyond the cell.
      const int frame = col == 4 ? cell.right() : cell.right() + 1;
      QVERIFY2(!inkedColumn(frame - 1) && !inkedColumn(frame - 2), "the figure runs into the frame: it is cut");
      // The figure must also reach close to the frame. Without this, an empty cell or a
      // left-aligned figure would pass.
      QVERIFY(inkedColumn(frame - 3) || inkedColumn(frame - 4) || inkedColumn(frame - 5));
    }
  }

  void lineBreakInAnItemNameShowsItsLines()
  {
    QVERIFY(Start());
    ClickCell(1, 2);
    TypeKeys("ab");
    // Ctrl+Return goes straight to the cell's editor and adds a line, while the bare Return below
    // ends the edit. The break is stored as a carriage return and a line feed.
    QTest::keyClick(Grid()->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    TypeKeys("cd");
    Press(Qt::Key_Return);
    QCOMPARE(Page()->CellText(1, 2), QStringLiteral("ab\r\ncd"));
    // Two lines of ink in the cell, one above the other.
    const QImage image = Grid()->viewport()->grab().toImage();
    // The margin keeps the frame out of the count, and the corner pixel inside it serves as the
    // background colour.
    const QRect cell = Grid()->CellRect(1, 2).adjusted(2, 2, -2, -2);
    const QRgb background = image.pixel(cell.topLeft());
    int lines = 0;
    bool inLine = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      bool inked = false;
      for (int x = cell.left(); x <= cell.right() && !inked; ++x)
        inked = image.pixel(x, y) != background;
      // Counts a line where ink starts after a blank pixel row. The letters "ab" and "cd" have no
      // detached parts, so one line of text gives one band; a dotted letter such as "i" could give
      // two.
      lines += inked && !inLine ? 1 : 0;
      inLine = inked;
    }
    QCOMPARE(lines, 2);
  }

  // An amount can be typed over the computed one, here 5000 in place of 3,600. It holds while
  // other rows change, and is replaced by 2 x 1,200 = 2,400 once the quantity of its own row is
  // entered again.
  void typedAmountStandsUntilItsRowsQuantityChanges()
  {
    QVERIFY(Start());
    TypeCell(2, 1, "3");
    TypeCell(3, 1, "1200");
    TypeCell(4, 1, "5000");
    QCOMPARE(Page()->CellText(4, 1), QStringLiteral("5000"));
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("5,000"));

    // Another row's quantity recomputes that row only.
    TypeCell(2, 2, "2");
    QCOMPARE(Page()->CellText(4, 1), QStringLiteral("5000"));
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("5,000"));

    TypeCell(2, 1, "2");
    QCOMPARE(Page()->CellText(4, 1), QStringLiteral("2400"));
    QCOMPARE(Boxes(), (QStringList{"2,400", "240", "2,640", "\\2,640-"}));
  }

  void emptyTaxRatioLeavesATypedTaxAlone()
  {
    // Written before Start, so the window comes up with an empty tax ratio.
    WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("CONSUMPTION_TAX_RATIO"), QString());
    QVERIFY(Start());
    QCOMPARE(m_form->Setup().ConsumptionTaxRatio(), QString());

    TypeCell(2, 1, "3");
    TypeCell(3, 1, "1200");
    // With no ratio the tax box stays empty, not zero, and the total equals the subtotal.
    QCOMPARE(Boxes(), (QStringList{"3,600", "", "3,600", "\\3,600-"}));

    QTest::mouseClick(Page()->TaxEdit, Qt::LeftButton);
    QVERIFY(HasFocus(Page()->TaxEdit));
    TypeKeys("5");
    // The total follows each keystroke.
    QCOMPARE(Page()->TotalEdit->Text(), QStringLiteral("3,605"));
    TypeKeys("00");
    QCOMPARE(Boxes(), (QStringList{"3,600", "500", "4,100", "\\4,100-"}));

    TypeCell(2, 1, "2");
    // A new quantity recomputes the subtotal, but the typed 500 stays and is added: 2,400 + 500 =
    // 2,900.
    QCOMPARE(Boxes(), (QStringList{"2,400", "500", "2,900", "\\2,900-"}));
  }

  // Changes the quantity to two decimals through the real menu and dialog. Until then 12.5 shows
  // as 12, and 12 x 1,280 is 15,360; afterwards it shows in full and gives 16,000. With the 100
  // typed in row 2 the subtotal is 16,100. This works because the stored text is still 12.5.
  void changedRulesRecomputeTheFiguresAndShowAtOnce()
  {
    QVERIFY(Start());
    TypeCell(2, 1, "12.5");
    TypeCell(3, 1, "1280");
    // A row with an amount typed and neither quantity nor price keeps it.
    TypeCell(4, 2, "100");
    // The quantity shows without decimals, and the amount follows what shows.
    QCOMPARE(Grid()->GetDispCellStr(2, 1), QStringLiteral("12"));
    QCOMPARE(Grid()->GetDispCellStr(4, 1), QStringLiteral("15,360"));

    // Paints of the grid after the dialog has gone.
    int paints = 0;
    bool dialogGone = false;
    EventCounter counter(Grid()->viewport(), QEvent::Paint, [&] { return dialogGone; }, paints);
    // The answer has to be queued before the menu click that brings up the dialog.
    AnswerNextModal<TSettingForm>([](TSettingForm* form) {
      form->RatioEdits[0]->setText(QStringLiteral("2"));
      Click(form->OkBtn);
    });
    auto* menu = m_form->findChild<QMenu*>(QStringLiteral("SettingMenu"));
    menu->popup(m_form->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu->isVisible());
    QAction* option = menu->findChild<QAction*>(QStringLiteral("OptionMenu"));
    // Clicks the entry's own rectangle inside the open menu, so the path from menu to dialog is
    // tested as well.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(option).center());
    dialogGone = true;
    // Paint events arrive through the event loop, so the test waits for one. Reading the cells
    // first would not show whether the screen had been refreshed.
    QTRY_VERIFY(paints > 0);

    QCOMPARE(Grid()->GetDispCellStr(2, 1), QStringLiteral("12.5"));
    QCOMPARE(Grid()->GetDispCellStr(4, 1), QStringLiteral("16,000"));
    QCOMPARE(Grid()->GetDispCellStr(4, 2), QStringLiteral("100"));
    QCOMPARE(Boxes(), (QStringList{"16,100", "1,610", "17,710", "\\17,710-"}));
  }

  // The charged amount copies the total at each keystroke, without thousands separators. Return
  // formats the total as 12,345 when the focus leaves it.
  void typingIntoTheTotalMirrorsToTheMoneyBox()
  {
    QVERIFY(Start());
    QTest::mouseClick(Page()->TotalEdit, Qt::LeftButton);
    TypeKeys("1");
    QCOMPARE(Page()->MoneyEdit->text(), QStringLiteral("\\1-"));
    TypeKeys("2345");
    QCOMPARE(Page()->MoneyEdit->text(), QStringLiteral("\\12345-"));

    Press(Qt::Key_Return);
    QVERIFY(!HasFocus(Page()->TotalEdit));
    QCOMPARE(Page()->TotalEdit->Text(), QStringLiteral("12,345"));
    // The money box keeps the text as typed until it is entered or recomputed.
    QCOMPARE(Page()->MoneyEdit->text(), QStringLiteral("\\12345-"));
  }

  // The columns are the text before entering the box, the text while it has the focus, and the
  // text after leaving. Text without any digit becomes empty. A third decimal is cut, not rounded:
  // 1234.567 turns into 1234.56.
  void moneyBoxIsAPlainNumberWhileEdited_data()
  {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("editing");
    QTest::addColumn<QString>("left");
    QTest::newRow("money-box form") << "\\3,960-" << "3960" << "\\3,960-";
    QTest::newRow("only the yen sign and dash") << "\\-" << "" << "";
    QTest::newRow("one non-digit") << "x" << "" << "";
    QTest::newRow("three decimals") << "1234.567" << "1234.56" << "\\1,234.56-";
  }

  void moneyBoxIsAPlainNumberWhileEdited()
  {
    QFETCH(QString, shown);
    QFETCH(QString, editing);
    QFETCH(QString, left);
    QVERIFY(Start());
    TBaseEdit* money = Page()->MoneyEdit;
    money->setText(shown);

    // Enter walks from the subject to the money box and on into the grid.
    Page()->ItemEdit->setFocus();
    Press(Qt::Key_Return);
    QCOMPARE(Focused(), money);
    QCOMPARE(money->text(), editing);
    // The whole number is selected on entry, so typing replaces it.
    QCOMPARE(money->selectedText(), editing);
    Press(Qt::Key_Return);
    QCOMPARE(Focused(), Grid());
    QCOMPARE(money->text(), left);
  }

  void moneyBoxTakesOnlyNumberCharacters()
  {
    QVERIFY(Start());
    TBaseEdit* money = Page()->MoneyEdit;
    money->setFocus();
    // Letters are dropped one by one while digits, comma, point and minus pass, even in an order
    // that makes no number.
    TypeKeys("1a2,3.-x");
    QCOMPARE(money->text(), QStringLiteral("12,3.-"));
    // The Delete key types DEL on X11; it is an editing key, not a character.
    Press(Qt::Key_Home);
    // The event carries the DEL character as its text, which a filter on characters could reject.
    // Home has put the cursor in front, so the "1" must go.
    QTest::sendKeyEvent(QTest::Click, money, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    QCOMPARE(money->text(), QStringLiteral("2,3.-"));
  }

  // The second column tells whether the field keeps the input method off; of these fields only the
  // charged amount leaves it on. The expected text is the one after leaving the field, so it
  // includes the separators and, for the charged amount, the yen sign and dash.
  void everyNumberFieldFoldsFullWidthInput_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("inputMethodOff");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("shown");  // after leaving the field
    QTest::newRow("year") << "YearEdit" << true << QStringLiteral("２０２５") << "2025";
    QTest::newRow("month") << "MonthEdit" << true << QStringLiteral("１２") << "12";
    QTest::newRow("day") << "DayEdit" << true << QStringLiteral("１５") << "15";
    QTest::newRow("charged amount") << "MoneyEdit" << false << QStringLiteral("１，２００") << "\\1,200-";
    QTest::newRow("charged amount, negative") << "MoneyEdit" << false << QStringLiteral("－５０．５") << "\\-50.5-";
    QTest::newRow("subtotal") << "SubtotalEdit" << true << QStringLiteral("１２００") << "1,200";
    QTest::newRow("tax") << "TaxEdit" << true << QStringLiteral("２００") << "200";
    QTest::newRow("total") << "TotalEdit" << true << QStringLiteral("１，５００") << "1,500";
  }

  // Digits the input method hands over in full width count as typed ones in
  // every number field of the page, and the fields the page keeps free of the
  // input method tell it so.
  void everyNumberFieldFoldsFullWidthInput()
  {
    QFETCH(QString, field);
    QFETCH(bool, inputMethodOff);
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    QVERIFY(Start());
    QWidget* widget = Page()->findChild<QWidget*>(field);
    QVERIFY(widget);
    widget->setFocus(Qt::TabFocusReason);
    // For the bordered boxes the focus is in an inner edit, and that is the widget an input method
    // would talk to.
    QWidget* edit = Focused();
    QVERIFY(HasFocus(widget));
    QCOMPARE(test::TakesInputMethod(edit), !inputMethodOff);
    // Selecting everything makes the commit replace what the field already holds, such as a date.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
      line->selectAll();
    test::ComposeAndCommit(edit, committed);
    // Leaving the field is what brings its text into the final form that is compared below.
    Page()->NoEdit->setFocus(Qt::TabFocusReason);
    auto* box = qobject_cast<TBorderEdit*>(widget);
    // The fields are of two kinds, and each gives its text through a different method.
    QCOMPARE(box ? box->Text() : static_cast<TBaseEdit*>(widget)->text(), shown);
  }

  void aCommitAfterAFocusChangeLandsOnce_data()
  {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("fromRow");  // a grid row, or 0 for the field
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<QString>("composed");
    // The rows aimed at a number field from the customer compose full-width digits, which such a
    // field would accept, so a second landing there would change its value.
    QTest::newRow("customer to subject") << "NameEdit" << 0 << "ItemEdit" << 0 << QStringLiteral("たなか");
    QTest::newRow("customer to day") << "NameEdit" << 0 << "DayEdit" << 0 << QStringLiteral("１５");
    QTest::newRow("customer to a price") << "NameEdit" << 0 << "Grid" << 9 << QStringLiteral("１５");
    QTest::newRow("item name to a price") << "Grid" << 6 << "Grid" << 9 << QStringLiteral("りんご");
    QTest::newRow("item name to the customer") << "Grid" << 6 << "NameEdit" << 0 << QStringLiteral("りんご");
  }

  // Composing, then a click elsewhere: Qt's plugin commits the composition
  // where it was typed, and the input method commits it again into the
  // control that got the focus. Only the first lands; no edit opens.
  void aCommitAfterAFocusChangeLandsOnce()
  {
    QFETCH(QString, from);
    QFETCH(int, fromRow);
    QFETCH(QString, to);
    QFETCH(int, toRow);
    QFETCH(QString, composed);
    QVERIFY(Start());
    // The possible targets are filled beforehand, and the day is remembered, so that a stray
    // commit would show as a changed value.
    Page()->ItemEdit->setText(QStringLiteral("工事"));
    TypeCell(3, 9, "150");
    const QString day = Page()->DayEdit->text();
    // A row above 0 means a grid cell: row 6 is clicked in the item name column and row 9 in the
    // price column. Row 0 means the named field.
    const auto click = [this](const QString& name, int row) {
      if (row > 0)
        ClickCell(row == 6 ? 1 : 3, row);
      else
        QTest::mouseClick(Page()->findChild<QWidget*>(name), Qt::LeftButton);
    };
    click(from, fromRow);
    test::Compose(Focused(), composed.left(1));
    test::Compose(Focused(), composed);
    test::Commit(Focused(), composed);  // Qt's plugin, as the click moves the focus
    click(to, toRow);
    test::Commit(Focused(), composed);  // the input method, once more
    QVERIFY(!Grid()->EditorMode());

    // The text must be where it was composed, once; a second copy would make this comparison fail
    // too.
    QCOMPARE(fromRow > 0 ? Page()->CellText(1, fromRow) : Page()->NameEdit->text(), composed);
    QCOMPARE(Page()->ItemEdit->text(), QStringLiteral("工事"));
    QCOMPARE(Page()->DayEdit->text(), day);
    QCOMPARE(Page()->CellText(3, 9), QStringLiteral("150"));
    // These two look at the places that were not filled beforehand and must still be empty.
    if (fromRow == 0 && to == "Grid")
      QCOMPARE(Page()->CellText(1, 6), QString());
    if (fromRow > 0 && to == "NameEdit")
      QCOMPARE(Page()->NameEdit->text(), QString());
  }

  // "shiten", Space, Escape, Escape in the customer field and in an item
  // name, then a click elsewhere: the text the plugin kept is not put back.
  void aCancelledCompositionNeverComesBack()
  {
    QVERIFY(Start());
    TBaseEdit* name = Page()->NameEdit;
    name->setText(QStringLiteral("青葉"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_End);
    // The preview changes from the converted text back to its reading, then is hidden without a
    // commit. The commit that follows carries that last preview, and the field must still hold
    // just its old text.
    test::Compose(name, QStringLiteral("支店"));
    test::Compose(name, QStringLiteral("してn"));
    test::HideComposition(name);
    test::Commit(name, QStringLiteral("してn"));  // the plugin, as the click moves the focus
    ClickCell(1, 10);
    QCOMPARE(name->text(), QStringLiteral("青葉"));

    // The first composition is sent to the grid itself and opens the cell's editor, so the later
    // events go to whatever has the focus by then.
    test::Compose(Grid(), QStringLiteral("も"));
    QVERIFY(Grid()->EditorMode());
    test::Compose(Focused(), QStringLiteral("もも"));
    test::HideComposition(Focused());
    test::Commit(Focused(), QStringLiteral("もも"));
    ClickCell(1, 12);
    // Both the cell that was composed in and the one clicked afterwards have to stay empty.
    QCOMPARE(Page()->CellText(1, 10), QString());
    QCOMPARE(Page()->CellText(1, 12), QString());
    QCOMPARE(name->text(), QStringLiteral("青葉"));
  }

  void enterAndUpFollowThePageOrder()
  {
    QVERIFY(Start());
    DocumentPage* page = Page();
    // The order Return is expected to follow, from the date to the grid. The sums at the foot of
    // the page form a second chain, checked separately.
    const QList<QWidget*> forward{page->YearEdit, page->MonthEdit, page->DayEdit, page->NoEdit, page->NameEdit,
                                  page->ItemEdit, page->MoneyEdit, page->Grid};
    page->YearEdit->setFocus();
    for (QWidget* next : forward.mid(1)) {
      Press(Qt::Key_Return);
      QVERIFY2(HasFocus(next), qPrintable(next->objectName()));
    }
    page->SubtotalEdit->setFocus();
    for (QWidget* next : {static_cast<QWidget*>(page->TaxEdit), static_cast<QWidget*>(page->TotalEdit)}) {
      Press(Qt::Key_Return);
      QVERIFY2(HasFocus(next), qPrintable(next->objectName()));
    }

    // Up goes back one stop, from the charged amount to the subject.
    page->MoneyEdit->setFocus();
    Press(Qt::Key_Up);
    QCOMPARE(Focused(), page->ItemEdit);
    // The tab stop before the date lies lower on the page: Up stays.
    page->YearEdit->setFocus();
    Press(Qt::Key_Up);
    QCOMPARE(Focused(), page->YearEdit);
  }

  // Positions are column and row. Columns wrap from 4 to 0 of the next row and back, but the first
  // and last cells do not wrap. Up from the first row and Down from the last leave the grid for
  // the box above or below, and the current cell stays where it was.
  void gridKeysWalkTheCells_data()
  {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("focus");

    QTest::newRow("Enter to the next column") << QPoint(2, 3) << Qt::Key_Return << QPoint(3, 3) << "Grid";
    QTest::newRow("Enter to the next row") << QPoint(4, 3) << Qt::Key_Return << QPoint(0, 4) << "Grid";
    QTest::newRow("Enter on the last cell stays") << QPoint(4, 14) << Qt::Key_Return << QPoint(4, 14) << "Grid";
    QTest::newRow("Right to the next row") << QPoint(4, 3) << Qt::Key_Right << QPoint(0, 4) << "Grid";
    QTest::newRow("Left to the previous row") << QPoint(0, 4) << Qt::Key_Left << QPoint(4, 3) << "Grid";
    QTest::newRow("Left on the first cell stays") << QPoint(0, 1) << Qt::Key_Left << QPoint(0, 1) << "Grid";
    QTest::newRow("Up inside the table") << QPoint(2, 5) << Qt::Key_Up << QPoint(2, 4) << "Grid";
    QTest::newRow("Up on the first row") << QPoint(2, 1) << Qt::Key_Up << QPoint(2, 1) << "MoneyEdit";
    QTest::newRow("Down on the last row") << QPoint(4, 14) << Qt::Key_Down << QPoint(4, 14) << "SubtotalEdit";
  }

  void gridKeysWalkTheCells()
  {
    QFETCH(QPoint, from);
    QFETCH(Qt::Key, key);
    QFETCH(QPoint, to);
    QFETCH(QString, focus);
    QVERIFY(Start());
    ClickCell(from.x(), from.y());
    QVERIFY(Grid()->hasFocus());
    // The active cell has one colour while the grid has the focus and another once the focus has
    // gone to a box; the last check below covers the second.
    QCOMPARE(Grid()->ActiveCellColor(), uint32_t(0x00FFFF80));

    Press(key);
    QCOMPARE(QPoint(Grid()->Col(), Grid()->Row()), to);
    QVERIFY(HasFocus(Page()->findChild<QWidget*>(focus)));
    if (focus != QLatin1String("Grid"))
      QCOMPARE(Grid()->ActiveCellColor(), uint32_t(0x00FFFFFF));
  }

  // The first letter opens the editor and Return stores the text and moves one column on. The
  // editor's alignment follows the column, left for the item name and right for the quantity, so
  // it is checked again in the next cell.
  void typedCellCommitsOnEnterAndMovesOn()
  {
    QVERIFY(Start());
    ClickCell(1, 2);
    TypeKeys("abc");
    QVERIFY(Grid()->EditorMode());
    QCOMPARE(Grid()->InplaceEditor()->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    Press(Qt::Key_Return);
    QCOMPARE(Page()->CellText(1, 2), QStringLiteral("abc"));
    QCOMPARE(QPoint(Grid()->Col(), Grid()->Row()), QPoint(2, 2));
    TypeKeys("7");
    QCOMPARE(Grid()->InplaceEditor()->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  }

  void captionAndHeadingRenamesAreStoredForTheCurrentKind()
  {
    QVERIFY(Start());
    // Renames belong to the kind of document being shown. Switching first lets the test check that
    // they go to the delivery labels and leave the bill labels untouched.
    QTest::mouseClick(m_form->Kinds().KindButton(Delivered), Qt::LeftButton);
    QCOMPARE(m_form->Setup().CurrentKind(), int32_t(Delivered));

    CaptionLabel* label = Label("ChargedAmountLabel");
    AnswerNextModal<TLabelModifyForm>([](TLabelModifyForm* dialog) {
      dialog->LabelValEdit->setText(QStringLiteral(" 合計 "));
      QTest::mouseClick(dialog->ModifyBtn, Qt::LeftButton);
    });
    QTest::mouseClick(label, Qt::LeftButton);
    // Waits for the new text, since the dialog may still be open when the click returns. The
    // blanks around a caption are kept, unlike those around a heading further down.
    QTRY_COMPARE(label->text(), QStringLiteral(" 合計 "));
    QCOMPARE(ReadSetting("DELIVERED_LABELS", "ChargedAmountLabel"), QStringLiteral(" 合計 "));
    QVERIFY(ReadSetting("BILL_LABELS", "ChargedAmountLabel") != QStringLiteral(" 合計 "));

    QString offered;
    AnswerNextModal<TItemNameModifyForm>([&](TItemNameModifyForm* dialog) {
      offered = dialog->ItemNamelValEdit->text();
      dialog->ItemNamelValEdit->setText(QStringLiteral(" 単価(税抜) "));
      QTest::mouseClick(dialog->ModifyBtn, Qt::LeftButton);
    });
    // Row 0 is the heading row. The blanks typed around the new heading are trimmed before it is
    // shown and stored.
    ClickCell(3, 0);
    QTRY_COMPARE(Page()->HeadingText(3), QStringLiteral("単価(税抜)"));
    QCOMPARE(offered, QStringLiteral("単 価"));
    QCOMPARE(ReadSetting("DELIVERED_LABELS", "COLUMN_03"), QStringLiteral("単価(税抜)"));

    // The right button opens it too; an emptied heading is the column's own again.
    AnswerNextModal<TItemNameModifyForm>([&](TItemNameModifyForm* dialog) {
      offered = dialog->ItemNamelValEdit->text();
      dialog->ItemNamelValEdit->setText(QStringLiteral("  "));
      QTest::mouseClick(dialog->ModifyBtn, Qt::LeftButton);
    });
    ClickCell(3, 0, Qt::RightButton);
    QTRY_COMPARE(Page()->HeadingText(3), QStringLiteral("単 価"));
    QCOMPARE(offered, QStringLiteral("単価(税抜)"));
    QCOMPARE(ReadSetting("DELIVERED_LABELS", "COLUMN_03"), QStringLiteral("単 価"));
  }

  // The stored subtotal of 1 is wrong by design and must not be shown. The sums come from the row
  // amounts: 1,000 + 250 = 1,250, tax 125, total 1,375. Row 3 has an amount but neither quantity
  // nor price, and row 2 is not stored at all.
  void handedOverDocumentGetsItsSumsFromItsAmounts()
  {
    const QString key = QString::fromLatin1(kHandOverKey);
    {
      QXHistRegIni hist;
      hist.WriteString(key, QStringLiteral("SubtotalEdit"), QStringLiteral("1"));
      hist.WriteString(key, DocumentRowKey(1), ItemRowLine({"", "品", "2", "500", "1000"}));
      hist.WriteString(key, DocumentRowKey(3), ItemRowLine({"", "品", "", "", "250"}));
      // The entry is written and closed before the window starts, so it is complete when it is
      // loaded.
      hist.Close();
    }
    QVERIFY(Start());
    m_form->History().LoadDocument(key);
    QCOMPARE(Boxes(), (QStringList{"1,250", "125", "1,375", "\\1,375-"}));
  }

  // The other program handed nothing over after all: a blank page of today.
  void aMissingHandOverOpensABlankPageOfToday()
  {
    QVERIFY(Start());
    // Left on the page on purpose: the load must clear the previous customer, not merely skip a
    // missing entry.
    Page()->SetFieldText(QStringLiteral("NameEdit"), QStringLiteral("前の客"));
    m_form->History().LoadDocument(QString::fromLatin1(kHandOverKey));
    DocumentRecord blank = LoadDocument(QString());
    blank.SetExtra(QStringLiteral("ReportType"), QStringLiteral("0")); // the page gives its kind
    // Comparing whole records covers every field at once. The expected one is what loading an
    // empty key gives, with the document kind added.
    QCOMPARE(m_form->Binding().ShownDocument().Record(), blank);
    QCOMPARE(Page()->FieldText(QStringLiteral("YearEdit")), QString::number(QDate::currentDate().year()));
    QCOMPARE(Boxes(), (QStringList{"", "", "", ""}));
  }

  // The chosen date goes to all three fields, whichever was double-clicked, and month and day are
  // written without leading zeros.
  void doubleClickOnTheDateOpensTheCalendar()
  {
    QVERIFY(Start());
    AnswerNextModal<TCalendarForm>([](TCalendarForm* dialog) {
      dialog->MonthCalendar->setSelectedDate(QDate(2025, 3, 5));
      QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    QTest::mouseDClick(Page()->DayEdit, Qt::LeftButton);
    QTRY_COMPARE(Page()->YearEdit->text(), QStringLiteral("2025"));
    QCOMPARE(Page()->MonthEdit->text(), QStringLiteral("3"));
    QCOMPARE(Page()->DayEdit->text(), QStringLiteral("5"));
  }

  void bareClicksTakeTheFocusAndTheWheelScrollsByEight()
  {
    QVERIFY(Start());
    auto* scrollBox = m_form->findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
    const QPoint bare(2, 2);
    // Makes sure that the point lies on the page itself, since a control there would take the
    // click.
    QVERIFY(!Page()->childAt(bare));

    Page()->NameEdit->setFocus();
    QTest::mouseClick(Page(), Qt::LeftButton, {}, bare);
    QCOMPARE(Focused(), scrollBox);

    // A click on a caption the user may re-word is the caption's alone.
    Page()->NameEdit->setFocus();
    bool asked = false;
    AnswerNextModal<TLabelModifyForm>([&](TLabelModifyForm* dialog) {
      asked = true;
      QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Label("TitleLabel"), Qt::LeftButton, {}, QPoint(1, 1));
    QTRY_VERIFY(asked);
    // The window's own record: it may not be active again yet.
    QCOMPARE(m_form->focusWidget(), Page()->NameEdit);

    QScrollBar* bar = scrollBox->verticalScrollBar();
    // The steps below go as far as 24. A shorter range would stop the bar early and make the count
    // meaningless.
    QVERIFY(bar->maximum() > 24);
    bar->setValue(0);
    // Sent where a turn over the page ends up once the page and its fields
    // have passed it on (a synthetic wheel event is not passed on).
    const auto wheel = [&](int delta) {
      // The position is mapped from the page to the viewport, because the event is sent to the
      // viewport directly.
      const QPointF pos = Page()->mapTo(scrollBox->viewport(), bare);
      QWheelEvent event(pos, scrollBox->viewport()->mapToGlobal(pos), {}, QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(scrollBox->viewport(), &event);
    };
    // One notch is 120 units and moves the bar by 8, towards the end for negative values: 8, then
    // 16 more to 24, then back to 16.
    wheel(-120);
    QCOMPARE(bar->value(), 8);
    wheel(-240);
    QCOMPARE(bar->value(), 24);
    wheel(120);
    QCOMPARE(bar->value(), 16);
  }
};

// Supplies main with a QApplication; the moc output follows because the test class is defined in
// this source file.
QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
