#include "AppTestSupport.h"
#include "DialogTestSupport.h"
#include "PdfWords.h"
#include "app/CaptionLabel.h"
#include "app/CompanyInfoCommand.h"
#include "app/CompanyInfoForm.h"
#include "app/DocumentBinding.h"
#include "app/DocumentPage.h"
#include "app/HistListView.h"
#include "app/MainForm.h"
#include "app/PageEditing.h"
#include "app/PageImage.h"
#include "app/PrintCommand.h"
#include "app/QualifiedInvoiceCheck.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "controls/BorderEdit.h"
#include "controls/JapaneseFonts.h"
#include "controls/XnsGrid.h"
#include "core/PageLayout.h"
#include "core/RegistrationNumber.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"

#include <QMenu>
#include <QMessageBox>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

const QString kBill = QStringLiteral("BILL_LABELS");
const QString kNumber = QStringLiteral("T1234567890123");

// A stored invoice of three items, the last two marked for the reduced rate.
DocumentRecord MarkedDocument(const QDate& date)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QString::number(date.year()));
  record.SetField(QStringLiteral("MonthEdit"), QString::number(date.month()));
  record.SetField(QStringLiteral("DayEdit"), QString::number(date.day()));
  record.SetField(QStringLiteral("NameEdit"), QStringLiteral("青葉商店"));
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("食品と雑貨"));
  record.SetField(QStringLiteral("SubtotalEdit"), QStringLiteral("3,550"));
  record.SetField(QStringLiteral("TaxEdit"), QStringLiteral("344"));
  record.SetField(QStringLiteral("TotalEdit"), QStringLiteral("3,894"));
  record.SetField(QStringLiteral("MoneyEdit"), QStringLiteral("\\3,894-"));
  const ItemRowCells rows[] = {{"", "文具セット", "2", "1500", "3000"}, {"", "牛乳", "3", "110", "330"},
                               {"", "パン", "2", "110", "220"}};
  for (int row = 1; row <= 3; ++row)
    record.cells[size_t(row - 1)] = rows[row - 1];
  record.SetReducedRate(2, true);
  record.SetReducedRate(3, true);
  return record;
}

// Every word of that text, top to bottom.
QList<QRectF> WordBoxes(const QList<PdfWord>& words, const QString& text)
{
  QList<QRectF> boxes;
  for (const PdfWord& word : words)
    if (word.text == text)
      boxes.append(word.box);
  return boxes;
}

bool OnOneLine(const QRectF& a, const QRectF& b)
{
  return std::abs(a.center().y() - b.center().y()) < 2.0;
}

} // namespace

class QualifiedInvoiceTest : public MainFormFixture {
  Q_OBJECT

private:
  QStringList Boxes() const
  {
    return {Page()->SubtotalEdit->Text(), Page()->TaxEdit->Text(), Page()->TotalEdit->Text()};
  }

  // The lines by rate as shown; hidden ones count as none.
  QStringList ShownLines() const
  {
    QStringList lines;
    for (CaptionLabel* label : Page()->TaxByRateLabels)
      if (label->isVisible())
        lines.append(label->text());
    return lines;
  }

  // Opens the company details, lets fill change the dialog and presses "登録".
  void RegisterCompany(const std::function<void(TCompanyInfoForm*)>& fill)
  {
    AnswerNextModal<TCompanyInfoForm>([fill](TCompanyInfoForm* form) {
      fill(form);
      Click(form->OKBtn);
    });
    QTest::mouseClick(m_form->findChild<QWidget*>(QStringLiteral("CompanyInfoBtn")), Qt::LeftButton);
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init() { NewStore(); }
  void cleanup() { CloseWindowAndStore(); }

  // The number joins the company block under the name; the seals and the
  // logo stay, and without a number every line is back where it was.
  void registrationNumberShowsInTheCompanyBlock()
  {
    QVERIFY(Start());
    const QRect stamp = Page()->StampImage1->geometry();
    const QRect logo = Page()->LogoPanel->geometry();
    m_form->Setup().SavePageSetup();
    // A page setup that never used them stores nothing new.
    QCOMPARE(ReadSetting(kBill, QStringLiteral("REGISTRATION_NUMBER")), QStringLiteral("<missing>"));
    QCOMPARE(ReadSetting(kBill, QStringLiteral("REDUCED_TAX_RATIO")), QStringLiteral("<missing>"));
    QVERIFY(!Page()->RegistrationNumberLabel->isVisible());

    RegisterCompany([](TCompanyInfoForm* form) {
      form->RegistrationNumberEdit->setText(QStringLiteral("Ｔ１２３４-５６７８-９０１２３"));
    });
    CaptionLabel* number = Page()->RegistrationNumberLabel;
    QVERIFY(number->isVisible());
    QCOMPARE(number->text(), QStringLiteral("登録番号 T1234567890123"));
    QCOMPARE(number->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(ReadSetting(kBill, QStringLiteral("REGISTRATION_NUMBER")), kNumber);
    QCOMPARE(ReadSetting(kBill, QStringLiteral("REDUCED_TAX_RATIO")), QStringLiteral("<missing>"));
    // Every line of the block keeps clear of the next and of the seals, and
    // the number lines up with the name on the right.
    QCOMPARE(number->geometry().right(), Page()->Label(QStringLiteral("CompanyNameLabel"))->geometry().right());
    const QStringList block{"CompanyNameLabel", "RegistrationNumberLabel", "PersonLabel", "ZipCodeLabel",
                            "AddressLabel1",    "AddressLabel2",           "TELLabel",    "FAXLabel"};
    for (qsizetype i = 0; i + 1 < block.size(); ++i) {
      const auto* upper = Page()->findChild<QLabel*>(block[i]);
      const auto* lower = Page()->findChild<QLabel*>(block[i + 1]);
      QVERIFY2(upper->geometry().bottom() < lower->geometry().top() + 2, qPrintable(block[i]));
    }
    QVERIFY(Page()->Label(QStringLiteral("FAXLabel"))->geometry().bottom() < stamp.top());
    QCOMPARE(Page()->StampImage1->geometry(), stamp);
    QCOMPARE(Page()->LogoPanel->geometry(), logo);
    // The next start shows it again.
    m_form.reset();
    QVERIFY(Start());
    QCOMPARE(Page()->RegistrationNumber(), kNumber);

    RegisterCompany([](TCompanyInfoForm* form) { form->RegistrationNumberEdit->clear(); });
    QVERIFY(!Page()->RegistrationNumberLabel->isVisible());
    for (const PageLabel& design : PageLabels())
      QCOMPARE(Page()->Label(design.name)->geometry(), design.geometry);
    QCOMPARE(ReadSetting(kBill, QStringLiteral("REGISTRATION_NUMBER")), QString());
  }

  // F6 and the grid's popup mark a row; the tax is then computed rate by
  // rate, each rate rounded once, with the lines and the note on the page.
  // Taking the last mark off brings back the figures of before.
  void marksComputeTheTaxByRate()
  {
    QVERIFY(Start());
    const QString names[] = {"pens", "milk", "bread"};
    const QString quantities[] = {"2", "3", "2"};
    const QString prices[] = {"1500", "110", "110"};
    for (int row = 1; row <= 3; ++row) {
      TypeCell(1, row, names[row - 1]);
      TypeCell(2, row, quantities[row - 1]);
      TypeCell(3, row, prices[row - 1]);
    }
    QCOMPARE(Boxes(), (QStringList{"3,550", "355", "3,905"}));
    QVERIFY(ShownLines().isEmpty());
    QVERIFY(!Page()->ReducedRateNoteLabel->isVisible());

    ClickCell(1, 2);
    Press(Qt::Key_F6);
    QVERIFY(Page()->IsReducedRateRow(2));
    QCOMPARE(Grid()->GetDispCellStr(1, 2), QStringLiteral("milk ※"));
    QCOMPARE(Page()->CellText(1, 2), QStringLiteral("milk"));

    ClickCell(4, 3, Qt::RightButton);
    QMenu* menu = m_form->Editing().GridPopupMenu();
    QTRY_VERIFY(menu->isVisible());
    QAction* mark = m_form->Editing().ReducedRateMenu();
    QVERIFY(!mark->isChecked());
    QCOMPARE(mark->text(), QStringLiteral("軽減税率の対象(※)"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(mark).center());
    QVERIFY(Page()->IsReducedRateRow(3));

    // 8 % of 550 is 44; row by row it would be 26 + 17 = 43.
    QCOMPARE(ShownLines(), (QStringList{"10%対象 ¥3,000　消費税 ¥300", "8%対象 ¥550　消費税 ¥44"}));
    QCOMPARE(Boxes(), (QStringList{"3,550", "344", "3,894"}));
    QCOMPARE(Page()->MoneyEdit->text(), QStringLiteral("\\3,894-"));
    QVERIFY(Page()->ReducedRateNoteLabel->isVisible());
    QCOMPARE(Page()->ReducedRateNoteLabel->text(), QStringLiteral("※は軽減税率対象"));

    ClickCell(4, 3, Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(mark->isChecked());
    QTest::keyClick(menu, Qt::Key_Return);  // the popup has the keyboard; its entry is ready for Enter
    QTRY_VERIFY(!menu->isVisible());
    ClickCell(0, 2);
    Press(Qt::Key_F6);
    QVERIFY(!Page()->IsReducedRateRow(2) && !Page()->IsReducedRateRow(3));
    QCOMPARE(Boxes(), (QStringList{"3,550", "355", "3,905"}));
    QVERIFY(ShownLines().isEmpty());
    QVERIFY(!Page()->ReducedRateNoteLabel->isVisible());
    QCOMPARE(Grid()->GetDispCellStr(1, 2), QStringLiteral("milk"));
  }

  // A stored form that marks an empty row shows and prints no ※ on that
  // line, and keeps the mark as it was stored.
  void aMarkOnAnEmptyRowShowsAndPrintsNoMark()
  {
    const DocumentRecord stored = MarkedDocument(QDate::currentDate());
    const QString key = SaveDocument(stored);
    {
      QXHistRegIni hist;
      hist.WriteString(key, QStringLiteral("ReducedRateRows"), QStringLiteral(" 3 ,14"));
      hist.Close();
    }
    WriteSetting(kSystem, QStringLiteral("RECENT_REPORT"), key);
    QVERIFY(Start());
    QVERIFY(Page()->IsReducedRateRow(3) && Page()->IsReducedRateRow(14));
    QCOMPARE(Grid()->GetDispCellStr(1, 3), QStringLiteral("パン ※"));
    QCOMPARE(Grid()->GetDispCellStr(1, 14), QString());
    const QString pdf = m_store->FilePath(QStringLiteral("empty-row.pdf"));
    QVERIFY(m_form->Printing().WritePdfFile(pdf).ok());
    QCOMPARE(WordBoxes(PdfWords(pdf, WordOrder::TopToBottom), QStringLiteral("※")).size(), 1);
    QVERIFY(!m_form->History().PageChanged());
    QCOMPARE(LoadDocument(key).reducedRate, ReducedRateRowsOfText(QStringLiteral("3,14")));
  }

  // The marks are part of the document: opening, changing, saving and
  // copying it carry them, and a changed mark is unsaved work.
  void marksTravelWithTheDocument()
  {
    const QDate older = QDate::currentDate().addDays(-30);
    const DocumentRecord stored = MarkedDocument(older);
    WriteSetting(kSystem, QStringLiteral("RECENT_REPORT"), SaveDocument(stored));
    QVERIFY(Start());
    QVERIFY(Page()->IsReducedRateRow(2) && Page()->IsReducedRateRow(3) && !Page()->IsReducedRateRow(1));
    QCOMPARE(ShownLines(), (QStringList{"10%対象 ¥3,000　消費税 ¥300", "8%対象 ¥550　消費税 ¥44"}));
    QVERIFY(Page()->ReducedRateNoteLabel->isVisible());
    QVERIFY(!m_form->History().PageChanged());

    ClickCell(1, 1);
    Press(Qt::Key_F6);
    QVERIFY(m_form->History().PageChanged());
    Press(Qt::Key_F6);
    QVERIFY(!m_form->History().PageChanged());

    // Copied to today from the list, marks and all.
    THistListView* view = m_form->HistListView();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                      view->visualRect(view->Model()->index(0, 1)).center());
    QMenu* menu = view->HistPopupMenu();
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(view->CopyHistMenu()).center());
    const QDate today = QDate::currentDate();
    const QString copy = DocumentKey(DocumentKeyDate(today.year(), today.month(), today.day()),
                                     stored.Customer(), stored.Subject());
    QTRY_VERIFY(HistoryEntryExists(copy));
    QCOMPARE(LoadDocument(copy).reducedRate, stored.reducedRate);

    // A new page has no marks, and neither has its saved entry.
    m_form->History().NewBtnClick();
    QVERIFY(!Page()->ReducedRateNoteLabel->isVisible());
    Page()->NameEdit->setText(QStringLiteral("別の客先"));
    QVERIFY(m_form->History().SavePage());
    QVERIFY(!LoadDocument(DocumentKey(m_form->Binding().ShownDocument().Record())).AnyReducedRate());
  }

  // Before an invoice with a registration number goes out, what it lacks is
  // named in a question; いいえ goes back to the page.
  void checkNamesWhatTheInvoiceLacks()
  {
    QVERIFY(Start());
    ShowDocumentWithoutCustomer();
    auto shown = [this] { return m_form->Binding().ShownDocument(); };
    // Without a registration number nothing is checked.
    QVERIFY(MissingInvoiceElements(shown()).isEmpty());

    Page()->SetRegistrationNumber(kNumber);
    QCOMPARE(MissingInvoiceElements(shown()), QStringList{QStringLiteral("客先名")});
    AnswerNextQuestion(Messages::Answer::No);
    QVERIFY(!ConfirmQualifiedInvoice(shown(), m_form->Msgs()));
    QCOMPARE(ShownTexts().size(), 1);
    const QString asked = ShownTexts().last();
    QVERIFY(asked.contains(QStringLiteral("・客先名\n")));
    QVERIFY(asked.startsWith(QStringLiteral("適格請求書として次の記載が足りません。")));

    AnswerNextQuestion(Messages::Answer::Yes);
    QVERIFY(ConfirmQualifiedInvoice(shown(), m_form->Msgs()));

    // A tax typed over the computed one no longer matches the rates; an
    // empty date and no item name are missing too.
    Page()->NameEdit->setText(QStringLiteral("青葉商店"));
    Page()->TaxEdit->setText(QStringLiteral("400"));
    Page()->DayEdit->clear();
    for (int row = 1; row <= 3; ++row)
      Page()->SetCellText(1, row, QString());
    QCOMPARE(MissingInvoiceElements(shown()),
             (QStringList{"日付", "品目（品目名のある行）", "税率ごとの合計と消費税（小計・消費税の欄と一致しません）"}));

    // Other kinds are not qualified invoices.
    m_form->Kinds().SwitchKind(Estimate);
    QVERIFY(MissingInvoiceElements(shown()).isEmpty());
  }

  // A mixed invoice on paper: the registration number in the company
  // block, the marks after the item names, the lines by rate beside the
  // sums and the note under them, all where the window shows them.
  void pdfOfAMixedInvoice()
  {
    WriteSetting(kBill, QStringLiteral("REGISTRATION_NUMBER"), kNumber);
    QVERIFY(Start());
    m_form->History().ShowDocument(MarkedDocument(QDate::currentDate()));
    const QString pdf = m_store->FilePath(QStringLiteral("mixed.pdf"));
    QVERIFY(m_form->Printing().WritePdfFile(pdf).ok());
    const QList<PdfWord> words = PdfWords(pdf, WordOrder::TopToBottom);
    QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) reads the file");
    auto one = [&](const QString& text) {
      const QList<QRectF> boxes = WordBoxes(words, text);
      return boxes.size() == 1 ? boxes.front() : QRectF();
    };

    const QRectF name = one(QStringLiteral("株式会社みなと商会"));
    const QRectF label = one(QStringLiteral("登録番号"));
    const QRectF number = one(kNumber);
    const QRectF person = one(QStringLiteral("代表者"));
    QVERIFY(!name.isNull() && !label.isNull() && !number.isNull() && !person.isNull());
    QVERIFY(OnOneLine(label, number) && label.right() < number.left());
    QVERIFY(std::abs(number.right() - name.right()) < 2.0);  // right-aligned with the block
    QVERIFY(name.bottom() <= number.top() + 1 && number.bottom() <= person.top() + 1);

    const QList<QRectF> marks = WordBoxes(words, QStringLiteral("※"));
    QCOMPARE(marks.size(), 2);
    const QRectF milk = one(QStringLiteral("牛乳"));
    const QRectF bread = one(QStringLiteral("パン"));
    QVERIFY(OnOneLine(marks[0], milk) && marks[0].left() > milk.right());
    QVERIFY(OnOneLine(marks[1], bread) && marks[1].left() > bread.right());

    const QRectF standard = one(QStringLiteral("10%対象"));
    const QRectF reduced = one(QStringLiteral("8%対象"));
    const QRectF subtotalCaption = one(QStringLiteral("小"));
    QVERIFY(!standard.isNull() && !reduced.isNull() && !subtotalCaption.isNull());
    for (const char* text : {"¥3,000", "¥300"})
      QVERIFY2(OnOneLine(one(QString::fromUtf8(text)), standard), text);
    for (const char* text : {"¥550", "¥44"})
      QVERIFY2(OnOneLine(one(QString::fromUtf8(text)), reduced), text);
    // Left of the sums, the standard rate level with the subtotal.
    QVERIFY(OnOneLine(standard, subtotalCaption) && standard.right() < subtotalCaption.left());
    QVERIFY(standard.bottom() < reduced.top());
    const QRectF note = one(QStringLiteral("※は軽減税率対象"));
    QVERIFY(!note.isNull() && reduced.bottom() < note.top() && note.right() < subtotalCaption.left());
    QCOMPARE(WordBoxes(words, QStringLiteral("344")).size(), 1);
  }

  void linesByRateOfTenDigitTaxesShowAndPrintWhole()
  {
    WriteSetting(kBill, QStringLiteral("REGISTRATION_NUMBER"), kNumber);
    QVERIFY(Start());
    TypeCell(2, 1, "1");
    TypeCell(3, 1, "15241592000");
    TypeCell(2, 2, "1");
    TypeCell(3, 2, "20000000000");
    Page()->SetReducedRateRow(2, true);
    TypeCell(2, 2, "1");
    const QStringList expected{QStringLiteral("10%対象 ¥15,241,592,000　消費税 ¥1,524,159,200"),
                               QStringLiteral("8%対象 ¥20,000,000,000　消費税 ¥1,600,000,000")};
    QCOMPARE(ShownLines(), expected);
    for (CaptionLabel* label : Page()->TaxByRateLabels) {
      const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
      QVERIFY2(needed <= label->contentsRect().width(), qPrintable(label->text()));
      QVERIFY(label->font().pixelSize() < 14);
    }

    const QString pdf = m_store->FilePath(QStringLiteral("ten-digits.pdf"));
    QVERIFY(m_form->Printing().WritePdfFile(pdf).ok());
    const QList<PdfWord> words = PdfWords(pdf, WordOrder::TopToBottom);
    QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) reads the file");
    const QList<QRectF> subtotalCaption = WordBoxes(words, QStringLiteral("小"));
    QCOMPARE(subtotalCaption.size(), 1);
    for (const char* figure : {"¥15,241,592,000", "¥1,524,159,200", "¥20,000,000,000", "¥1,600,000,000"}) {
      const QList<QRectF> boxes = WordBoxes(words, QString::fromUtf8(figure));
      QVERIFY2(boxes.size() == 1, figure);
      QVERIFY2(boxes.front().right() < subtotalCaption.front().left(), figure);
    }
  }

  // The check runs before anything else of the print command: going back
  // stores nothing and prints nothing.
  void printingAnIncompleteInvoiceAsksFirst()
  {
    WriteSetting(kBill, QStringLiteral("REGISTRATION_NUMBER"), kNumber);
    QVERIFY(Start());
    ShowDocumentWithoutCustomer();
    QString asked;
    AnswerNextModal<QMessageBox>([&asked](QMessageBox* box) {
      asked = box->text();
      Click(box->button(QMessageBox::No));
    });
    m_form->Printing().PrintBtnClick(m_form->findChild<QWidget*>(QStringLiteral("PrintBtn")));
    QVERIFY(asked.contains(QStringLiteral("・客先名\n")));
    QVERIFY(!HistoryEntryExists(DocumentKey(m_form->Binding().ShownDocument().Record())));
    QCOMPARE(ReadSetting(kSystem, QStringLiteral("RECENT_REPORT")), QStringLiteral("<missing>"));
  }

private:
  void ShowDocumentWithoutCustomer()
  {
    DocumentRecord record = MarkedDocument(QDate::currentDate());
    record.SetField(QStringLiteral("NameEdit"), QString());
    m_form->History().ShowDocument(record);
  }
};

QTEST_MAIN(QualifiedInvoiceTest)
#include "QualifiedInvoiceTest.moc"
