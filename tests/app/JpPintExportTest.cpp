/*
 * Drives the JP PINT invoice export of the application from both sides: through the File menu of a
 * live main window, and through the program run as a child process with command-line switches.
 * Every test but the one over the published examples starts from PrepareStore, which writes the
 * seller's settings and one known invoice to the store; window tests then call Start, so the
 * window opens on data that is already there. Answers to dialogs are armed before the menu entry
 * is clicked, because the dialogs are modal. Results are judged from the written XML, the recorded
 * messages, the stored entry values, or the exit status and text streams of the child process.
 */
#include "AppTestSupport.h"
#include "DialogTestSupport.h"
#include "app/FileDialog.h"
#include "app/JpPintDetailsForm.h"
#include "app/JpPintExportCommand.h"
#include "app/MainForm.h"
#include "app/DocumentBinding.h"
#include "app/QualifiedInvoiceCheck.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "controls/JapaneseFonts.h"
#include "einvoice/JpPintReader.h"
#include "storage/CustomerList.h"
#include "storage/DocumentEntryValues.h"
#include "storage/DocumentHistory.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QProcess>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// Settings section that holds the seller's own registration number and electronic address.
const QString kBill = QStringLiteral("BILL_LABELS");

// A saved invoice of three items, the last one at the reduced rate.
DocumentRecord SavedInvoice()
{
  // The totals are typed in, not computed, so they have to agree with the rows below: 3000 + 330 +
  // 220 = 3550. Tax at 10% on 3330 is 333, at 8% on 220 it is 17.6, cut to 17, which gives 350 and
  // a total of 3900. Change a row and these four texts must follow.
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
  record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("11"));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("30"));
  record.SetField(QStringLiteral("NoEdit"), QStringLiteral("2026-0042"));
  record.SetField(QStringLiteral("NameEdit"), QStringLiteral("青葉商店"));
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("11月分"));
  record.SetField(QStringLiteral("SubtotalEdit"), QStringLiteral("3,550"));
  record.SetField(QStringLiteral("TaxEdit"), QStringLiteral("350"));
  record.SetField(QStringLiteral("TotalEdit"), QStringLiteral("3,900"));
  // The escape yields a single backslash, which Japanese fonts draw as the yen sign.
  record.SetField(QStringLiteral("MoneyEdit"), QStringLiteral("\\3,900-"));
  const ItemRowCells rows[] = {{"", "文具セット", "2", "1500", "3000"}, {"", "封筒", "3", "110", "330"},
                               {"", "パン", "2", "110", "220"}};
  // Rows are counted from 1 as in the Cell and SetReducedRate calls, while the cells array starts
  // at 0; row 3 is therefore cells[2], the bread.
  for (int row = 1; row <= 3; ++row)
    record.cells[size_t(row - 1)] = rows[row - 1];
  record.SetReducedRate(3, true);
  return record;
}

// The store of a registered seller with that invoice as the recent document.
QString PrepareStore(bool sellerAddress = true)
{
  WriteOwnSender();
  WriteSetting(kBill, QStringLiteral("REGISTRATION_NUMBER"), QStringLiteral("T1234567890123"));
  // Address and scheme are written as a pair, since the scheme decides which form the address must
  // have. Here the address is the registration number itself under 0221.
  if (sellerAddress) {
    WriteSetting(kBill, QStringLiteral("ELECTRONIC_ADDRESS"), QStringLiteral("T1234567890123"));
    WriteSetting(kBill, QStringLiteral("ELECTRONIC_ADDRESS_SCHEME"), QStringLiteral("0221"));
  }
  // The returned key is what tests later use to attach entry values to this invoice and to name it
  // with "--key".
  const QString key = SaveDocument(SavedInvoice());
  WriteSetting(kSystem, QStringLiteral("RECENT_REPORT"), key);
  return key;
}

// Outcome of one child process. The status is its exit code, or -1 when it crashed or did not
// finish, so a test expecting 1 for a refusal cannot mistake a crash for it.
struct Run {
  int status;
  QString error;
  QString output = {};
};

// Runs the built program to its end and collects both streams. It blocks for up to 60 seconds, and
// the child works from what is on disk, so settings and documents must be saved before the call.
Run RunKestrix(const QStringList& arguments)
{
  QProcess kestrix;
  kestrix.start(QStringLiteral(KESTRIX_EXECUTABLE), arguments);
  if (!kestrix.waitForFinished(60000)) {
    kestrix.kill();
    // Waits for the killed process to be gone before the QProcess object is destroyed.
    kestrix.waitForFinished();
    return {-1, QStringLiteral("did not finish")};
  }
  // An exit code has meaning after a normal exit alone, hence the check before it is used.
  return {kestrix.exitStatus() == QProcess::NormalExit ? kestrix.exitCode() : -1,
          QString::fromUtf8(kestrix.readAllStandardError()), QString::fromUtf8(kestrix.readAllStandardOutput())};
}

} // namespace

class JpPintExportTest : public MainFormFixture {
  Q_OBJECT

private:
  void ChooseFileMenu(const char* entry)
  {
    // The menu is opened with popup, which returns at once, where exec would block the test here.
    auto* file = m_form->findChild<QMenu*>(QStringLiteral("F1"));
    QVERIFY(file);
    file->popup(m_form->mapToGlobal(QPoint(10, 10)));
    // The entry's rectangle is needed for the click below, so the menu has to be on screen first.
    QTRY_VERIFY(file->isVisible());
    // Looked up by object name, so the caption can change without touching the tests.
    QAction* action = file->findChild<QAction*>(QString::fromLatin1(entry));
    QVERIFY(action);
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(action).center());
  }

  // Answers the export's dialog: types the buyer's address and presses "書き出し".
  void FillDetails(const QString& buyerAddress)
  {
    // The address is captured by value: the dialog appears after this function has returned, when
    // a reference to the argument could be dead.
    AnswerNextModal<TJpPintDetailsForm>([buyerAddress](TJpPintDetailsForm* form) {
      form->BuyerAddressEdit->setFocus();
      // Typing then replaces whatever the dialog already proposes instead of adding to it.
      form->BuyerAddressEdit->selectAll();
      QTest::keyClicks(form->BuyerAddressEdit, buyerAddress);
      Click(form->OKBtn);
    });
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  // Qt Test calls init before and cleanup after each test function, so settings and documents of
  // one test don't reach the next.
  void init() { NewStore(); }
  void cleanup() { CloseWindowAndStore(); }

  // The invoice on the page goes out as the file; what was typed is kept on
  // the saved document, and the next export offers it again.
  void exportWritesThePageAndKeepsWhatWasTyped()
  {
    const QString key = PrepareStore();
    QVERIFY(Start());
    RecordMessages();
    const QString path = m_store->FilePath(QStringLiteral("invoice.xml"));
    // Typed with a small letter, a space and hyphens on purpose: the file and the store must both
    // hold T3210987654321.
    FillDetails(QStringLiteral("t 3210-9876-54321"));
    m_form->JpPintExport().JpPintSaveDialog->AnswerNext(path);
    ChooseFileMenu("JpPintExportMenu");
    // The recorded messages are printed on failure, as a refusal would show its reason there.
    QTRY_VERIFY2(QFileInfo::exists(path), qPrintable(ShownTexts().join(u'\n')));
    // The proposed name is built from the invoice number, independent of the path the test answers
    // with.
    QCOMPARE(m_form->JpPintExport().JpPintSaveDialog->OfferedFile().section(u'/', -1), QStringLiteral("請求書_2026-0042.xml"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Result<JpPintInvoice> read = ReadJpPintXml(file.readAll());
    QVERIFY(read.ok());
    QCOMPARE(read->number, QStringLiteral("2026-0042"));
    QCOMPARE(read->buyer.name, QStringLiteral("青葉商店"));
    QCOMPARE(read->buyer.electronicAddress, QStringLiteral("T3210987654321"));
    QCOMPARE(read->seller.name, QStringLiteral("青葉文具株式会社"));
    QCOMPARE(read->seller.electronicAddress, QStringLiteral("T1234567890123"));
    // The period proposed: the month of the invoice's date.
    QCOMPARE(read->periodStart, QDate(2026, 11, 1));
    QCOMPARE(read->periodEnd, QDate(2026, 11, 30));
    QCOMPARE(read->lines.size(), size_t(3));
    // The third row is the one marked as reduced rate, and the mark comes out as this category.
    QCOMPARE(read->lines[2].taxCategory, QStringLiteral("AA"));
    QCOMPARE(XmlDecimalText(*read->payableAmount), QStringLiteral("3900"));
    QVERIFY(ShownTexts().last().contains(QStringLiteral("書き出しました")));

    // Read from the store by key, not from the window, with dates in ISO form. The test picks no
    // scheme itself, so 0221 is what the dialog had set.
    const auto kept = ReadDocumentEntryValues(key, {QStringLiteral("InvoicePeriodStart"), QStringLiteral("BuyerElectronicAddress"),
                                                    QStringLiteral("BuyerElectronicAddressScheme")});
    QCOMPARE(kept.at(QStringLiteral("InvoicePeriodStart")), QStringLiteral("2026-11-01"));
    QCOMPARE(kept.at(QStringLiteral("BuyerElectronicAddress")), QStringLiteral("T3210987654321"));
    QCOMPARE(kept.at(QStringLiteral("BuyerElectronicAddressScheme")), QStringLiteral("0221"));

    // The next time the dialog shows it.
    QString offered;
    AnswerNextModal<TJpPintDetailsForm>([&offered](TJpPintDetailsForm* form) {
      offered = form->BuyerAddressEdit->text();
      // Rejecting ends the second export at the dialog, so no further save answer is needed.
      form->reject();
    });
    ChooseFileMenu("JpPintExportMenu");
    QTRY_COMPARE(offered, QStringLiteral("T3210987654321"));
  }

  // What the checks find is named and nothing is written; the file is not
  // even asked for.
  void refusesAnInvoiceTheChecksFind()
  {
    PrepareStore();
    // Must follow PrepareStore, which writes a valid number, and precede Start.
    WriteSetting(kBill, QStringLiteral("REGISTRATION_NUMBER"), QString());
    QVERIFY(Start());
    RecordMessages();
    FillDetails(QStringLiteral("T3210987654321"));
    ChooseFileMenu("JpPintExportMenu");
    QTRY_VERIFY(!ShownTexts().isEmpty());
    QVERIFY2(ShownTexts().last().contains(QStringLiteral("自社の登録番号（自社情報の「登録番号」）")), qPrintable(ShownTexts().last()));
    QVERIFY(m_form->JpPintExport().JpPintSaveDialog->OfferedFile().isEmpty());
  }

  // The page's own check before printing names what the file would be
  // refused for.
  void qualifiedInvoiceCheckNamesTheSameFigures()
  {
    PrepareStore();
    QVERIFY(Start());
    Document document = m_form->Binding().ShownDocument();
    // The untouched invoice has no findings, which ties the one below to the emptied item name.
    QVERIFY(MissingInvoiceElements(document).isEmpty());
    // Changes a local copy of the shown document; row 1 here is the row the message counts as the
    // first.
    document.SetCell(kItemNameColumn, 1, {});
    QVERIFY(MissingInvoiceElements(document).join(u'\n').contains(QStringLiteral("1行目の品目名")));
  }

  // The dialog refuses an address that is not of its scheme's form and stays open.
  void dialogRefusesAnAddressOfTheWrongForm()
  {
    PrepareStore();
    QVERIFY(Start());
    RecordMessages();
    bool stillOpen = false;
    AnswerNextModal<TJpPintDetailsForm>([&stillOpen](TJpPintDetailsForm* form) {
      // Scheme 0188 wants 13 digits, while the address typed next has a leading T and 14
      // characters.
      form->BuyerSchemeBox->setCurrentIndex(form->BuyerSchemeBox->findData(QStringLiteral("0188")));
      form->BuyerAddressEdit->setFocus();
      QTest::keyClicks(form->BuyerAddressEdit, QStringLiteral("T3210987654321"));
      Click(form->OKBtn);
      // Has to be read between the click and the reject, which closes the dialog either way.
      stillOpen = form->isVisible();
      form->reject();
    });
    ChooseFileMenu("JpPintExportMenu");
    QTRY_VERIFY(stillOpen);
    // value(0) gives an empty text when no message was recorded, so the check fails instead of
    // asserting.
    QVERIFY(ShownTexts().value(0).contains(QStringLiteral("0188 法人番号なら13桁の数字")));
  }

  // Withholding has no place in the format: refused before anything is asked.
  void withholdingIsRefused()
  {
    const QString key = PrepareStore();
    QVERIFY(WriteDocumentEntryValues(key, {{QStringLiteral("Withholding"), QStringLiteral("1")}}));
    QVERIFY(Start());
    RecordMessages();
    // Set up before the menu click so that it would count a details dialog opened by the export.
    ModalWatch<TJpPintDetailsForm> dialogs;
    ChooseFileMenu("JpPintExportMenu");
    QTRY_VERIFY(!ShownTexts().isEmpty());
    QVERIFY(ShownTexts().last().contains(QStringLiteral("源泉徴収")));
    QCOMPARE(dialogs.Seen(), 0);
  }

  // The published examples as "--jp-pint-read" prints them: every field the
  // program uses is there.
  void commandLinePrintsThePublishedExamples()
  {
    const QDir examples(qEnvironmentVariable("KESTRIX_JP_PINT") + QStringLiteral("/example"));
    const QStringList files = examples.entryList({QStringLiteral("*.xml")});
    // Without a fixed count an empty or wrong folder would let the loop pass with nothing tested.
    QCOMPARE(files.size(), 9);
    for (const QString& name : files) {
      QFile file(examples.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      const Result<JpPintInvoice> read = ReadJpPintXml(file.readAll());
      QVERIFY(read.ok());
      const Run result = RunKestrix({QStringLiteral("--jp-pint-read"), examples.filePath(name)});
      QVERIFY2(result.status == 0, qPrintable(name + result.error));
      // Expected texts come from the same reader the test calls directly, so the printing is what
      // is tested here. An unlabelled field that is empty in an example passes, as every text
      // contains the empty one.
      const QStringList expected{QStringLiteral("請求書番号: ") + read->number,
                                 QStringLiteral("日付: ") + read->issueDate.toString(Qt::ISODate),
                                 QStringLiteral("売り手: ") + read->seller.name,
                                 QStringLiteral("買い手: ") + read->buyer.name,
                                 read->seller.electronicAddress,
                                 read->seller.registrationNumber,
                                 QStringLiteral("請求金額: ") + XmlDecimalText(*read->payableAmount)};
      for (const QString& text : expected)
        QVERIFY2(result.output.contains(text), qPrintable(name + u' ' + text));
      for (const JpPintLine& line : read->lines)
        QVERIFY2(result.output.contains(line.name + QStringLiteral("  ")) &&
                   result.output.contains(QStringLiteral("= ") + XmlDecimalText(line.lineAmount)),
                 qPrintable(name + u' ' + line.name));
    }
  }

  // A buyer whose electronic address the customer list keeps needs nothing
  // typed for the invoice: the export takes it from the list.
  void buyerComesFromTheCustomerList()
  {
    const QString key = PrepareStore();
    CustomerList customers = CustomerList::Read();
    Customer buyer;
    // The same name as on the saved invoice, which is what links the two.
    buyer.name = QStringLiteral("青葉商店");
    buyer.electronicAddress = QStringLiteral("3210987654321");
    buyer.electronicAddressScheme = QStringLiteral("0188");
    customers.Put(buyer);
    // Saved before the run, since the child process cannot see the list in memory.
    customers.Save();

    const QString out = m_store->FilePath(QStringLiteral("listed.xml"));
    const Run result = RunKestrix({QStringLiteral("--jp-pint"), out, QStringLiteral("--key"), key});
    QVERIFY2(result.status == 0, qPrintable(result.error));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // Searched in the raw text so that scheme and number are proved to sit in one element.
    QVERIFY(xml.contains(QStringLiteral("schemeID=\"0188\">3210987654321<")));
  }

  // Without a window: the values the window kept are used; without them the
  // file is refused with the findings. The file read back and saved becomes
  // a document with the same rows.
  void commandLineExportsAndReadsBack()
  {
    const QString key = PrepareStore();
    const QString out = m_store->FilePath(QStringLiteral("cli.xml"));
    // No entry values exist yet, so the buyer's electronic address is the finding that is
    // reported.
    Run result = RunKestrix({QStringLiteral("--jp-pint"), out});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.error.contains(QStringLiteral("相手先の電子アドレス")), qPrintable(result.error));
    QVERIFY(!QFileInfo::exists(out));

    QVERIFY(WriteDocumentEntryValues(key, {{QStringLiteral("BuyerElectronicAddress"), QStringLiteral("3210987654321")},
                                           {QStringLiteral("BuyerElectronicAddressScheme"), QStringLiteral("0188")},
                                           {QStringLiteral("InvoicePeriodStart"), QStringLiteral("2026-11-01")},
                                           {QStringLiteral("InvoicePeriodEnd"), QStringLiteral("2026-11-30")}}));
    result = RunKestrix({QStringLiteral("--jp-pint"), out, QStringLiteral("--key"), key});
    QVERIFY2(result.status == 0, qPrintable(result.error));
    QCOMPARE(result.error, QString());
    QVERIFY(QFileInfo::exists(out));

    result = RunKestrix({QStringLiteral("--jp-pint-read"), out, QStringLiteral("--save")});
    QCOMPARE(result.status, 0);
    // The key is written out by hand: the issue date as 20261130, then the buyer and the seller in
    // quotes.
    const DocumentRecord saved = LoadDocument(QStringLiteral("20261130,\"青葉商店\",\"青葉文具株式会社\""));
    const DocumentRecord original = SavedInvoice();
    for (int row = 1; row <= 3; ++row) {
      QCOMPARE(saved.Cell(kItemNameColumn, row), original.Cell(kItemNameColumn, row));
      QCOMPARE(saved.Cell(kQuantityColumn, row), original.Cell(kQuantityColumn, row));
      QCOMPARE(saved.Cell(kUnitPriceColumn, row), original.Cell(kUnitPriceColumn, row));
      QCOMPARE(saved.Cell(kAmountColumn, row), original.Cell(kAmountColumn, row));
      QCOMPARE(saved.IsReducedRate(row), original.IsReducedRate(row));
    }
    // The file carries 3900; the saved document has the page's form with the separator again.
    QCOMPARE(saved.Field(QStringLiteral("TotalEdit")), QStringLiteral("3,900"));
    QCOMPARE(saved.Field(QStringLiteral("NoEdit")), QStringLiteral("2026-0042"));
    // Once more: the entry exists now and is never replaced.
    result = RunKestrix({QStringLiteral("--jp-pint-read"), out, QStringLiteral("--save")});
    // The same file was accepted a moment ago, so the refusal comes from the entry that run
    // created.
    QCOMPARE(result.status, 1);
    QVERIFY(result.error.contains(QStringLiteral("同じキー")));
  }
};

// Supplies main with an application object; the moc include must follow because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(JpPintExportTest)
#include "JpPintExportTest.moc"
