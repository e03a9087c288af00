// The made-up sender the page is designed with never goes out unasked: a
// kind without a sender of the user's own starts from the user's sender of
// another kind, and printing a page that still shows the made-up one asks.

#include "AppTestSupport.h"
#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "controls/BaseEdit.h"
#include "controls/JapaneseFonts.h"

#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

const QString kBill = QStringLiteral("BILL_LABELS");
const QString kDelivered = QStringLiteral("DELIVERED_LABELS");
const QString kEstimate = QStringLiteral("ESTIMATE_LABELS");
const QString kSampleName = QStringLiteral("株式会社みなと商会");

} // namespace

class OwnSenderTest : public MainFormFixture {
  Q_OBJECT

private:
  QString ShownName() const { return Page()->Label(QStringLiteral("CompanyNameLabel"))->text(); }
  QString ShownTransfer() const { return Page()->Label(QStringLiteral("TransferLabel1"))->text(); }

  void ClickKind(const char* button)
  {
    QTest::mouseClick(m_form->findChild<QWidget*>(QString::fromLatin1(button)), Qt::LeftButton);
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init() { NewStore(); }
  void cleanup() { CloseWindowAndStore(); }

  void aKindWithoutItsOwnSenderStartsFromTheInvoices_data()
  {
    QTest::addColumn<int>("startKind");
    QTest::addColumn<QString>("estimateSender");
    // Started on the delivery note after a restart, or switched to it from
    // the invoice or from an estimate that has a sender of its own: the
    // invoice's sender comes first either way.
    QTest::newRow("start on 納品書") << 1 << "";
    QTest::newRow("switch from 請求書") << 0 << "";
    QTest::newRow("switch from 見積書 with its own") << 2 << "見積専用株式会社";
  }

  void aKindWithoutItsOwnSenderStartsFromTheInvoices()
  {
    QFETCH(int, startKind);
    QFETCH(QString, estimateSender);
    WriteOwnSender(kBill);
    if (!estimateSender.isEmpty())
      WriteSetting(kEstimate, QStringLiteral("CompanyNameLabel"), estimateSender);
    // A delivery note that once stored every caption, the made-up sender too.
    WriteSetting(kDelivered, QStringLiteral("CompanyNameLabel"), kSampleName);
    WriteSetting(kSystem, QStringLiteral("REPORT_TYPE"), startKind);
    QVERIFY(Start());
    if (startKind == 2)
      QCOMPARE(ShownName(), estimateSender);
    if (startKind != 1)
      ClickKind("DeliveredBtn");

    QCOMPARE(ShownName(), QStringLiteral("青葉文具株式会社"));
    QCOMPARE(ShownTransfer(), QStringLiteral("振込先： 青葉銀行 一番町支店 普通 7654321"));
    // Stored, so the next start and `--pdf` show the same: at once when
    // switched to, once the window has been painted when started on it.
    QTRY_COMPARE(ReadSetting(kDelivered, QStringLiteral("CompanyNameLabel")), QStringLiteral("青葉文具株式会社"));
    QCOMPARE(ReadSetting(kDelivered, QStringLiteral("TransferLabel2")),
             QStringLiteral("口座名義 アオバブングカブシキガイシヤ"));

    // A kind with a sender of its own keeps it.
    if (!estimateSender.isEmpty()) {
      ClickKind("EstimateBtn");
      QCOMPARE(ShownName(), estimateSender);
      QCOMPARE(ReadSetting(kEstimate, QStringLiteral("CompanyNameLabel")), estimateSender);
    }
  }

  void withoutAnySenderOfTheUsersNothingIsStored()
  {
    WriteSetting(kSystem, QStringLiteral("REPORT_TYPE"), 1);
    QVERIFY(Start());
    QCOMPARE(ShownName(), kSampleName);
    QCOMPARE(ReadSetting(kDelivered, QStringLiteral("CompanyNameLabel")), QStringLiteral("<missing>"));
  }

  void printingAMadeUpSenderAsksFirst_data()
  {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("goOn");
    QTest::newRow("印刷(F4) button, back to the page") << "PrintBtn" << false;
    QTest::newRow("印刷(F4) button, go on") << "PrintBtn" << true;
    QTest::newRow("F4, back to the page") << "F4" << false;
    QTest::newRow("PDF保存, back to the page") << "MakePDFBtn" << false;
  }

  void printingAMadeUpSenderAsksFirst()
  {
    QFETCH(QString, trigger);
    QFETCH(bool, goOn);
    QVERIFY(Start());
    // Only the transfer line is the user's; the rest is made up.
    Page()->Label(QStringLiteral("TransferLabel1"))->setText(QStringLiteral("振込先： 青葉銀行 本店 普通 1111111"));
    Page()->NameEdit->setFocus();
    TypeKeys(QStringLiteral("Aoba"));

    QString question;
    AnswerNextModal<QMessageBox>([&question, goOn](QMessageBox* box) {
      question = box->text();
      box->button(goOn ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    int previews = 0;
    if (goOn)
      AnswerNextModal<QPrintPreviewDialog>([&previews](QPrintPreviewDialog* dialog) {
        ++previews;
        dialog->reject();
      });
    ModalWatch<QDialog> others;
    if (trigger == QLatin1String("F4"))
      Press(Qt::Key_F4);
    else
      QTest::mouseClick(m_form->findChild<QWidget*>(trigger), Qt::LeftButton);

    QVERIFY2(question.contains(kSampleName), qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("代表者　港 一郎")));
    QVERIFY(!question.contains(QStringLiteral("みなと銀行")));
    QCOMPARE(previews, goOn ? 1 : 0);
    QCOMPARE(others.Seen(), 0);
    // Going back to the page stores nothing either.
    QCOMPARE(ReadSetting(kSystem, QStringLiteral("RECENT_REPORT")) != QStringLiteral("<missing>"), goOn);
  }

  void theUsersOwnSenderPrintsWithoutAQuestion()
  {
    WriteOwnSender(kBill);
    QVERIFY(Start());
    int previews = 0;
    AnswerNextModal<QPrintPreviewDialog>([&previews](QPrintPreviewDialog* dialog) {
      ++previews;
      dialog->reject();
    });
    ModalWatch<QMessageBox> questions;
    QTest::mouseClick(m_form->findChild<QWidget*>(QStringLiteral("PrintBtn")), Qt::LeftButton);
    QCOMPARE(previews, 1);
    QCOMPARE(questions.Seen(), 0);
  }
};

QTEST_MAIN(OwnSenderTest)
#include "OwnSenderTest.moc"
