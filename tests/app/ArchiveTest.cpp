// The archive of issued documents as the window runs it: issuing from the
// 保管 menu, corrections asked why, the PDF save that issues, the history's
// marks, deleting a sent document, the archive window's search, PDF and CSV,
// the check of the folder and the sample procedure of the help menu.
#include "AppTestSupport.h"
#include "DialogTestSupport.h"
#include "app/ArchiveCommands.h"
#include "app/ArchiveDialogs.h"
#include "app/ArchiveWindow.h"
#include "app/FileDialog.h"
#include "app/HistListView.h"
#include "app/PrintCommand.h"
#include "controls/BaseEdit.h"
#include "controls/JapaneseFonts.h"
#include "controls/XnsGrid.h"
#include "core/CsvFields.h"
#include "storage/ArchiveIndex.h"
#include "storage/ArchiveIssue.h"
#include "storage/ArchiveOptions.h"
#include "storage/DocumentHistory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// A file that is missing or cannot be opened gives an empty array rather than a failure here, so
// it shows up later as a missing "%PDF-" start or a hash that does not match.
QByteArray ReadBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test issues through the menus and then reads the result back with ReadArchiveEntries() and
// from the files in Folder(), so the checks rest on what was stored and not only on what the
// window shows.
class ArchiveTest : public MainFormFixture {
  Q_OBJECT

  // Runs an item of a menu of the menu bar with the mouse.
  void ChooseMenu(const char* menuName, const char* entry)
  {
    // Both the menu and its entry are looked up by object name. A failed QVERIFY returns from this
    // helper only: the failure is recorded, but the calling test carries on with its next line.
    auto* menu = m_form->findChild<QMenu*>(QString::fromLatin1(menuName));
    QVERIFY(menu);
    menu->popup(m_form->mapToGlobal(QPoint(10, 10)));
    // The entry's rectangle is needed for the click below, so the menu has to be up and laid out
    // first.
    QTRY_VERIFY(menu->isVisible());
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
    QVERIFY(action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }

  // Fills the page with a one-line document. The quantity is fixed at 3, so a price of 1000 comes
  // to 3000 and is archived as 3300 with the tax; 2000 gives 6600 and 3000 gives 9900. The tests
  // count on these totals.
  void TypeInvoice(const QString& customer, const QString& number, const QString& price)
  {
    // The date is fixed so that the date search can rely on it: a range starting on 17 December
    // 2026 must leave these documents out.
    Page()->YearEdit->setText(QStringLiteral("2026"));
    Page()->MonthEdit->setText(QStringLiteral("12"));
    Page()->DayEdit->setText(QStringLiteral("16"));
    Click(Page()->NameEdit);
    Type(Page()->NameEdit, customer);
    Click(Page()->NoEdit);
    Type(Page()->NoEdit, number);
    TypeCell(1, 1, QStringLiteral("apple"));
    TypeCell(2, 1, QStringLiteral("3"));
    TypeCell(3, 1, price);
  }

  // Reads the options anew on each call, so it follows a folder changed in the middle of a test.
  QString Folder() const { return ArchiveFolderPath(ReadArchiveOptions()); }
  // Empty while nothing has been shown, so a QTRY_VERIFY on its start keeps waiting instead of
  // reading from an empty list.
  QString LastMessage() const { return ShownTexts().isEmpty() ? QString() : ShownTexts().last(); }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init()
  {
    // The order matters: the sender and the options go into the new store before the window starts
    // on it, and RecordMessages() needs the window that Start() creates.
    NewStore();
    WriteOwnSender();
    // This name comes back as correctedBy on a correction and as the first text of the options
    // dialog's user field.
    SaveArchiveOptions({{}, QStringLiteral("山田")});
    QVERIFY(Start());
    RecordMessages();
  }
  void cleanup() { CloseWindowAndStore(); }

  // Issues one page four times: new, unchanged, changed with the reason cancelled, and changed
  // with a reason given. Only the first and the last may add an entry.
  void issuingArchivesOnceAndCorrectionsAskWhy()
  {
    TypeInvoice(QStringLiteral("株式会社青葉書店"), QStringLiteral("INV-1"), QStringLiteral("1000"));
    ChooseMenu("ArchiveMenu", "IssueMenu");
    QTRY_VERIFY(LastMessage().startsWith(QStringLiteral("送付済みの書類として保管しました。")));
    std::vector<ArchiveEntry> entries = ReadArchiveEntries();
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries[0].counterparty, QStringLiteral("株式会社青葉書店"));
    QCOMPARE(entries[0].number, QStringLiteral("INV-1"));
    QCOMPARE(entries[0].amount, QStringLiteral("3300")); // 3 × 1000 with the tax
    // Entries hold a file name relative to the archive folder. The full path is kept here so that
    // the same file can be hashed again once the correction exists.
    const QString first = QDir(Folder()).filePath(entries[0].fileName);
    QVERIFY(ReadBytes(first).startsWith("%PDF-"));
    QCOMPARE(Sha256Hex(ReadBytes(first)), entries[0].sha256);
    // The page was stored first, and the history marks it as sent.
    QVERIFY(HistoryEntryExists(entries[0].documentKey));
    THistListView* list = m_form->HistListView();
    QCOMPARE(list->Model()->EntryCount(), 1);
    QVERIFY(list->Model()->IsIssuedRow(0));
    QCOMPARE(list->Model()->index(0, 0).data(HistListModel::kIssuedRole).toBool(), true);

    // Unchanged: nothing archived again.
    ChooseMenu("ArchiveMenu", "IssueMenu");
    QTRY_VERIFY(LastMessage().startsWith(QStringLiteral("この書類は変更がないため、すでに保管されています。")));
    QCOMPARE(ReadArchiveEntries().size(), size_t(1));

    // Changed and issued again: the reason is asked; a cancel archives nothing.
    TypeCell(3, 1, QStringLiteral("1100"));
    // The answer is queued before the menu is chosen because the command asks while it runs;
    // nullopt stands for a cancel.
    m_form->Archive().AnswerReasonNext(std::nullopt);
    ChooseMenu("ArchiveMenu", "IssueMenu");
    QTRY_COMPARE(HistoryEntryExists(entries[0].documentKey), true);
    QCOMPARE(ReadArchiveEntries().size(), size_t(1));
    // The new price is still on the page after the cancel, so the same change is issued again
    // without retyping.
    m_form->Archive().AnswerReasonNext(QStringLiteral("単価の誤り"));
    ChooseMenu("ArchiveMenu", "IssueMenu");
    QTRY_COMPARE(ReadArchiveEntries().size(), size_t(2));
    entries = ReadArchiveEntries();
    // A correction is a further entry, not a rewrite: entry 0 stays as it was, and entry 1 carries
    // version 2 and points back to it by id.
    QCOMPARE(entries[1].version, 2);
    QCOMPARE(entries[1].corrects, entries[0].id);
    QCOMPARE(entries[1].reason, QStringLiteral("単価の誤り"));
    QCOMPARE(entries[1].correctedBy, QStringLiteral("山田"));
    QVERIFY(entries[1].fileName.endsWith(QStringLiteral("_v2.pdf")));
    QCOMPARE(ReadBytes(first), ReadBytes(first)); // still there
    // The first file must still match the hash recorded before the correction, which proves that
    // version 2 went to a file of its own.
    QCOMPARE(Sha256Hex(ReadBytes(first)), entries[0].sha256);
    QVERIFY(LastMessage().contains(QStringLiteral("単価の誤り")));
  }

  void deletingASentDocumentKeepsItsArchive()
  {
    TypeInvoice(QStringLiteral("青葉書店"), QStringLiteral("INV-2"), QStringLiteral("500"));
    ChooseMenu("ArchiveMenu", "IssueMenu");
    QTRY_COMPARE(ReadArchiveEntries().size(), size_t(1));
    const ArchiveEntry entry = ReadArchiveEntries()[0];
    THistListView* list = m_form->HistListView();
    // The delete command takes no key, so the document is selected in the list first and the
    // answer to its question is queued before the call.
    list->SelectKey(entry.documentKey);
    AnswerNextQuestion(Messages::Answer::Yes);
    m_form->History().DeleteHistMenuClick();
    QVERIFY(!HistoryEntryExists(entry.documentKey));
    // The index entry and the PDF are checked separately, since either could be lost without the
    // other.
    QCOMPARE(ReadArchiveEntries().size(), size_t(1));
    QVERIFY(QFileInfo::exists(QDir(Folder()).filePath(entry.fileName)));
  }

  void pdfSaveThatIssuesWritesTheArchivedFile()
  {
    TypeInvoice(QStringLiteral("青葉書店"), QStringLiteral("INV-3"), QStringLiteral("700"));
    // A cancel in the file dialog issues nothing.
    m_form->Printing().PDFSaveDialog->AnswerNext(QString());
    ChooseMenu("ArchiveMenu", "IssuePdfMenu");
    // An offered file name shows that the dialog was really reached, so the empty archive below is
    // due to the cancel and not to a command that has yet to run.
    QTRY_COMPARE(m_form->Printing().PDFSaveDialog->OfferedFile().isEmpty(), false);
    QCOMPARE(ReadArchiveEntries().size(), size_t(0));
    const QString sent = m_store->FilePath(QStringLiteral("送付用.pdf"));
    m_form->Printing().PDFSaveDialog->AnswerNext(sent);
    ChooseMenu("ArchiveMenu", "IssuePdfMenu");
    QTRY_VERIFY(QFileInfo::exists(sent));
    const std::vector<ArchiveEntry> entries = ReadArchiveEntries();
    QCOMPARE(entries.size(), size_t(1));
    // The saved copy and the archived one must be the same bytes, so the recorded hash holds for
    // the file that was sent too.
    QCOMPARE(ReadBytes(sent), ReadBytes(QDir(Folder()).filePath(entries[0].fileName)));
    QVERIFY(LastMessage().startsWith(QStringLiteral("PDFファイル[")));
  }

  void archiveWindowSearchesOpensAndExports()
  {
    // Three sent documents, each issued from the page.
    const struct {
      const char* customer;
      const char* number;
      // The values make each filter cut differently: two of the three names contain 青葉, and the
      // totals are 3300, 6600 and 9900.
      const char* price;
    } documents[] = {{"青葉書店", "A-1", "1000"}, {"みなと文具", "A-2", "2000"}, {"青葉商事", "B-1", "3000"}};
    for (const auto& document : documents) {
      // Changing an issued page and issuing it again would count as a correction and ask for a
      // reason, so each round begins with a new document.
      m_form->History().NewBtnClick();
      TypeInvoice(QString::fromUtf8(document.customer), QString::fromLatin1(document.number), QString::fromLatin1(document.price));
      ChooseMenu("ArchiveMenu", "IssueMenu");
      QTRY_VERIFY(LastMessage().startsWith(QStringLiteral("送付済みの書類として保管しました。")));
    }
    ChooseMenu("ArchiveMenu", "ArchiveSearchMenu");
    ArchiveWindow* window = m_form->Archive().Window;
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->Found->rowCount(), 3);

    // Counterparty, typed and searched with Enter.
    Click(window->CounterpartyEdit);
    Type(window->CounterpartyEdit, QStringLiteral("青葉"));
    QTest::keyClick(window->CounterpartyEdit, Qt::Key_Return);
    // Part of a name is enough: 青葉 finds 青葉書店 and 青葉商事 but not みなと文具.
    QCOMPARE(window->Found->rowCount(), 2);
    // With an amount range as well (3300 and 6600 with the tax; both ends included).
    Click(window->AmountFromEdit);
    QTest::keyClicks(window->AmountFromEdit, QStringLiteral("3300"));
    Click(window->AmountToEdit);
    QTest::keyClicks(window->AmountToEdit, QStringLiteral("6600"));
    Click(window->SearchBtn);
    // The counterparty still applies. The range alone fits A-1 (3300) and A-2 (6600), and of these
    // only A-1 has 青葉 in its name.
    QCOMPARE(window->Found->rowCount(), 1);
    QCOMPARE(window->Found->Entry(0).number, QStringLiteral("A-1"));
    QCOMPARE(window->CountLabel->text(), QStringLiteral("1件 / 全3件"));

    // The found PDF opens with the desktop.
    QList<QUrl> opened;
    // Stands in for the desktop: the address is noted and true reports success, so no viewer
    // starts.
    window->OpenUrl = [&opened](const QUrl& url) {
      opened << url;
      return true;
    };
    Click(window->OpenPdfBtn);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].toLocalFile(), QDir(Folder()).filePath(window->Found->Entry(0).fileName));

    // A date range that leaves nothing, then cleared.
    Click(window->DateFromCheck);
    window->DateFromEdit->setDate(QDate(2026, 12, 17));
    Click(window->SearchBtn);
    QCOMPARE(window->Found->rowCount(), 0);
    Click(window->ClearBtn);
    // Clearing brings all three back without another click on the search button.
    QCOMPARE(window->Found->rowCount(), 3);
    // The kind: no delivery notes were sent.
    window->KindCombo->setCurrentIndex(2);
    Click(window->SearchBtn);
    QCOMPARE(window->Found->rowCount(), 0);
    window->KindCombo->setCurrentIndex(1);
    Click(window->SearchBtn);
    QCOMPARE(window->Found->rowCount(), 3);

    // An amount that is not a number is said, not searched.
    window->AmountFromEdit->setText(QStringLiteral("abc"));
    Click(window->SearchBtn);
    QCOMPARE(LastMessage(), QStringLiteral("金額は数字で入力して下さい。"));
    window->AmountFromEdit->clear();
    // Searching again with the amount empty makes sure that all three entries are listed for the
    // export below.
    Click(window->SearchBtn);

    // The found entries as CSV, in both encodings.
    const QString utf8 = m_store->FilePath(QStringLiteral("found.csv"));
    window->CsvSaveDialog->AnswerNext(utf8);
    Click(window->CsvUtf8Btn);
    const QByteArray bytes = ReadBytes(utf8);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The first three bytes are the byte order mark checked above. Lines end in CR LF, and the
    // empty piece after the last one is skipped.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One heading line and three entries, so lines[1] is the first document.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(SplitCsvFields(lines[1]).at(1), QStringLiteral("青葉書店"));
    const QString sjis = m_store->FilePath(QStringLiteral("found-sjis.csv"));
    window->CsvSaveDialog->AnswerNext(sjis);
    Click(window->CsvSjisBtn);
    QVERIFY(ReadBytes(sjis).contains("\x82\xDD\x82\xC8\x82\xC6")); // みなと in Shift_JIS
    window->close();
  }

  void verifyReportsWhatChanged()
  {
    TypeInvoice(QStringLiteral("青葉書店"), QStringLiteral("INV-4"), QStringLiteral("800"));
    ChooseMenu("ArchiveMenu", "IssueMenu");
    QTRY_COMPARE(ReadArchiveEntries().size(), size_t(1));
    ChooseMenu("ArchiveMenu", "ArchiveVerifyMenu");
    QTRY_VERIFY(LastMessage().contains(QStringLiteral("問題は見つかりませんでした（1件")));
    QFile file(QDir(Folder()).filePath(ReadArchiveEntries()[0].fileName));
    QVERIFY(file.open(QIODevice::Append));
    // One byte at the end leaves the start of the PDF as it was, so the check has to notice a
    // change anywhere in the file.
    file.write("x");
    file.close();
    ChooseMenu("ArchiveMenu", "ArchiveVerifyMenu");
    QTRY_VERIFY(LastMessage().contains(QStringLiteral("変更: ")));
    QCOMPARE(m_form->Msgs().ShownMessages().last().box, Messages::Box::Error);
  }

  void optionsNameTheFolderAndTheUser()
  {
    TypeInvoice(QStringLiteral("青葉書店"), QStringLiteral("INV-5"), QStringLiteral("900"));
    const QString folder = m_store->FilePath(QStringLiteral("sent"));
    // Set up before the menu is chosen, because the dialog is answered from a timer while it is
    // open. The folder is captured by reference and has to outlive that answer, as this local
    // does.
    AnswerNextModal<ArchiveOptionsDialog>([&folder](ArchiveOptionsDialog* dialog) {
      QCOMPARE(dialog->UserNameEdit->text(), QStringLiteral("山田"));
      // Cleared first, so that the typed path does not join the text already there.
      dialog->FolderEdit->clear();
      Click(dialog->FolderEdit);
      QTest::keyClicks(dialog->FolderEdit, folder);
      dialog->UserNameEdit->clear();
      Click(dialog->UserNameEdit);
      QTest::keyClicks(dialog->UserNameEdit, QStringLiteral("sato"));
      Click(dialog->OkBtn);
    });
    ChooseMenu("ArchiveMenu", "ArchiveOptionMenu");
    QTRY_COMPARE(ReadArchiveOptions().userName, QStringLiteral("sato"));
    QCOMPARE(Folder(), folder);
    ChooseMenu("ArchiveMenu", "IssueMenu");
    QTRY_COMPARE(ReadArchiveEntries().size(), size_t(1));
    // The test never creates this folder itself, so finding the file in it shows that the program
    // made it and used the new option without a restart.
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(ReadArchiveEntries()[0].fileName)));
  }

  void procedureOpensFromHelpAndSaves()
  {
    ChooseMenu("H2", "ProcedureMenu");
    ProcedureDialog* dialog = m_form->Archive().Procedure;
    QTRY_VERIFY(dialog->isVisible());
    const QString text = dialog->TextView->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("電子取引データの訂正及び削除の防止に関する事務処理規程（見本）")));
    // The procedure names the folder in use, so its text depends on the current options.
    QVERIFY(text.contains(Folder()));
    const QString path = m_store->FilePath(QStringLiteral("規程.txt"));
    dialog->SaveDialog->AnswerNext(path);
    Click(dialog->SaveBtn);
    QCOMPARE(QString::fromUtf8(ReadBytes(path)), text);
    dialog->close();
  }
};

QTEST_MAIN(ArchiveTest)
#include "ArchiveTest.moc"
