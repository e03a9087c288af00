#include "AppTestSupport.h"
#include "PdfWords.h"
#include "app/PrintCommand.h"
#include "core/CalculationChain.h"
#include "controls/BorderEdit.h"
#include "controls/JapaneseFonts.h"
#include "storage/DocumentHistory.h"

#include <QFile>
#include <QtTest>

#include <optional>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

// A stored invoice of rowCount rows: row r is "品目その<r>", (r % 3 + 1) ×
// 100·r; rows 2, 5 and every tenth are taxed at the reduced rate. The sums
// are stored as the window computes them.
DocumentRecord StoredInvoice(int rowCount)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
  record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("12"));
  record.SetField(QStringLiteral("DayEdit"), QStringLiteral("16"));
  record.SetField(QStringLiteral("NoEdit"), QStringLiteral("No.42"));
  record.SetField(QStringLiteral("NameEdit"), QStringLiteral("株式会社青葉書店"));
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("書籍の納入"));
  record.SetRowCount(rowCount);
  for (int row = 1; row <= rowCount; ++row) {
    const int quantity = row % 3 + 1;
    record.SetCell(0, row, QString::number(row));
    record.SetCell(kItemNameColumn, row, QStringLiteral("品目その%1").arg(row));
    record.SetCell(kQuantityColumn, row, QString::number(quantity));
    record.SetCell(kUnitPriceColumn, row, QString::number(row * 100));
    record.SetCell(kAmountColumn, row, QString::number(quantity * row * 100));
    record.SetReducedRate(row, row == 2 || row == 5 || row % 10 == 0);
  }
  return record;
}

std::optional<PdfWord> Word(const QList<PdfWord>& words, const QString& text)
{
  for (const PdfWord& word : words)
    if (word.text == text)
      return word;
  return std::nullopt;
}

QStringList Texts(const QList<PdfWord>& words)
{
  QStringList texts;
  for (const PdfWord& word : words)
    texts << word.text;
  return texts;
}

} // namespace

class LongDocumentPrintTest : public MainFormFixture {
  Q_OBJECT

private:
  // The stored document opened in the window, its figures computed again as
  // the user's typing would, and saved as a PDF.
  QString PdfOf(const DocumentRecord& record, const QString& name)
  {
    m_form->History().LoadDocument(SaveDocument(record));
    RecalcAllRowAmounts(m_form->Calculation());
    const QString path = m_store->FilePath(name);
    const Result<void> written = m_form->Printing().WritePdfFile(path);
    return written.ok() ? path : QString();
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init()
  {
    NewStore();
    WriteOwnSender();
    qputenv("SOURCE_DATE_EPOCH", "1797374400");
  }
  void cleanup()
  {
    CloseWindowAndStore();
    qunsetenv("SOURCE_DATE_EPOCH");
  }

  // Sixty rows: the first sheet as the page, the rows going on over two
  // more sheets under the table's headings, "n / m" on each, and the sums
  // and lines by rate after the sixtieth row.
  void sixtyRowsPrintOverThreeSheetsWithTheSumsAfterTheLastRow()
  {
    QVERIFY(Start());
    const QString pdf = PdfOf(StoredInvoice(60), QStringLiteral("sixty.pdf"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    QCOMPARE(Page()->SubtotalEdit->Text(), QStringLiteral("364,000"));

    const QList<QList<PdfWord>> sheets = PdfPageWords(pdf);
    QCOMPARE(sheets.size(), 3);
    const std::pair<int, int> rowsOn[] = {{1, 14}, {15, 41}, {42, 60}};
    for (int sheet = 0; sheet < 3; ++sheet) {
      const QList<PdfWord>& words = sheets[sheet];
      const QStringList texts = Texts(words);
      // Its number at the foot, below everything else on it.
      QVERIFY2(texts.join(u' ').contains(QStringLiteral("%1 / 3").arg(sheet + 1)), qPrintable(texts.join(u' ')));
      const auto slash = Word(words, QStringLiteral("/"));
      QVERIFY(slash);
      for (const PdfWord& word : words)
        QVERIFY2(word.box.top() <= slash->box.top() + 0.5, qPrintable(word.text));
      // The table's headings and exactly its rows, in order.
      QVERIFY2(texts.contains(QStringLiteral("数量")), qPrintable(texts.join(u' ')));
      double previous = 0;
      for (int row = 1; row <= 60; ++row) {
        const bool here = row >= rowsOn[sheet].first && row <= rowsOn[sheet].second;
        const auto name = Word(words, QStringLiteral("品目その%1").arg(row));
        QVERIFY2(bool(name) == here, qPrintable(QStringLiteral("row %1 on sheet %2").arg(row).arg(sheet + 1)));
        if (name) {
          QVERIFY(name->box.top() > previous);
          previous = name->box.top();
        }
      }
      // The sums only on the last sheet.
      QCOMPARE(texts.contains(QStringLiteral("合計金額")), sheet == 2);
      QCOMPARE(texts.contains(QStringLiteral("364,000")), sheet == 2);
    }

    const QList<PdfWord>& last = sheets[2];
    const double lastRow = Word(last, QStringLiteral("品目その60"))->box.bottom();
    const auto subtotal = Word(last, QStringLiteral("364,000"));
    const auto tax = Word(last, QStringLiteral("35,558"));
    const auto total = Word(last, QStringLiteral("399,558"));
    QVERIFY(subtotal && tax && total);
    QVERIFY(subtotal->box.top() > lastRow);
    QVERIFY(tax->box.top() > subtotal->box.top());
    QVERIFY(total->box.top() > tax->box.top());
    // The lines by rate beside the sums, with every row's amount in them.
    const QString lastText = Texts(last).join(u' ');
    QVERIFY2(lastText.contains(QStringLiteral("10%対象 ¥321,900 消費税 ¥32,190")), qPrintable(lastText));
    QVERIFY(lastText.contains(QStringLiteral("8%対象 ¥42,100 消費税 ¥3,368")));
    QVERIFY(lastText.contains(QStringLiteral("※は軽減税率対象")));
    QVERIFY(Word(last, QStringLiteral("¥321,900"))->box.top() > lastRow);

    // The charged amount stays at the head of the first sheet.
    QVERIFY(Texts(sheets[0]).join(u' ').contains(QStringLiteral("¥399,558-")));
  }

  // Up to fourteen rows, and a table grown with empty rows only, print one
  // page, the same file as a page that never had more rows.
  void fourteenRowsPrintOnePageAsBefore()
  {
    QVERIFY(Start());
    const QString plain = PdfOf(StoredInvoice(14), QStringLiteral("plain.pdf"));
    QVERIFY(!plain.isEmpty());
    QCOMPARE(PdfInfo(plain, QStringLiteral("Pages")), QStringLiteral("1"));
    const QStringList texts = Texts(PdfPageWords(plain).value(0));
    QVERIFY(!texts.join(u' ').contains(QStringLiteral("1 / 1")));
    QVERIFY(texts.contains(QStringLiteral("品目その14")));
    QVERIFY(texts.contains(QStringLiteral("合計金額")));

    Page()->SetItemRowCount(30);
    const QString path = m_store->FilePath(QStringLiteral("grown.pdf"));
    QVERIFY(m_form->Printing().WritePdfFile(path).ok());
    QFile a(plain);
    QFile b(path);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QVERIFY(a.readAll() == b.readAll());
  }

  // A sheet is added only as rows need it: fifteen rows print on two sheets
  // with the fifteenth row and the sums on the second.
  void oneRowMoreThanThePageTakesASecondSheet()
  {
    QVERIFY(Start());
    const QString pdf = PdfOf(StoredInvoice(15), QStringLiteral("fifteen.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QList<QList<PdfWord>> sheets = PdfPageWords(pdf);
    QCOMPARE(sheets.size(), 2);
    QVERIFY(Texts(sheets[1]).contains(QStringLiteral("品目その15")));
    QVERIFY(Texts(sheets[1]).contains(QStringLiteral("小")) || Texts(sheets[1]).contains(QStringLiteral("小　計")));
    QVERIFY(Texts(sheets[1]).join(u' ').contains(QStringLiteral("2 / 2")));
  }
};

QTEST_MAIN(LongDocumentPrintTest)
#include "LongDocumentPrintTest.moc"
