/*
 * Drives the company details dialog with simulated keys and clicks, then checks the texts it hands
 * back, the texts it refuses and the messages it shows. Execute blocks while the dialog is up, so
 * a test first hands the user's actions to AnswerModal, which runs them inside Execute's event
 * loop, and checks the outcome once Execute has returned. Local variables captured by reference
 * carry what was seen on screen out to those checks. Every test row gets a new form, while the
 * postal code table is loaded once and shared.
 */
#include "app/CompanyInfoForm.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "controls/JapaneseFonts.h"
#include "core/ZipTable.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/InputMethodEvents.h"

#include <QMessageBox>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

CompanyInfo SampleInfo()
{
  CompanyInfo info;
  info.CompanyNameLabel = QStringLiteral("株式会社 見本商事");
  info.PersonLabel = QStringLiteral("代表取締役　山田太郎");
  info.ZipCodeLabel = QStringLiteral("〒 100-0001");
  info.AddressLabel1 = QStringLiteral("東京都千代田区");
  info.AddressLabel2 = QStringLiteral("見本ビル 3F");
  info.TELLabel = QStringLiteral("TEL 03-1234-5678");
  info.FAXLabel = QStringLiteral("FAX 03-1234-5679");
  info.TransferLabel1 = QStringLiteral("見本銀行 本店 普通 1234567");
  info.TransferLabel2 = QStringLiteral("口座名義 ミホンシヨウジ");
  info.ConsumptionTaxRatio = QStringLiteral("10");
  return info;
}

// How a test ends the dialog without registering.
enum class Ending { CancelButton, EscapeKey, CloseWindow };

// A refusal box as the user saw it.
struct Shown {
  QString title;
  QString text;
  // Stays NoIcon, with both texts empty, as long as no box was answered; checks for "no message"
  // rest on that.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next message box with OK and records it.
void AnswerMessage(Shown& shown)
{
  // Must be set up before the click that raises the box, since that click does not return until
  // the box is closed. The record is held by reference and has to live until then.
  AnswerNextModal<QMessageBox>([&shown](QMessageBox* box) {
    shown = {box->windowTitle(), box->text(), box->icon()};
    Click(box->button(QMessageBox::Ok));
  });
}

} // namespace

// QtTest calls initTestCase once, then init and cleanup around every test function and, for
// functions with a _data partner, around every row.
class CompanyInfoFormTest : public QObject {
  Q_OBJECT

private:
  // Each form is given a pointer to this loader, so it has to outlive them; as a member it does,
  // because cleanup deletes the form first.
  ZipTableLoader m_zipTable;
  TCompanyInfoForm* m_form = nullptr;

  // The ten edits, in tab order.
  QList<QWidget*> Edits() const
  {
    return {m_form->CompanyNameEdit, m_form->RepresentEdit, m_form->ZipNumberEdit, m_form->AddressEdit1,
            m_form->AddressEdit2,    m_form->TELEdit,       m_form->FAXEdit,       m_form->TransferEdit1,
            m_form->TransferEdit2,   m_form->TaxEdit};
  }

  // Replaces the text of edit the way a user does: click into it, select it
  // all, type.
  static void Retype(TBaseEdit* edit, const QString& text)
  {
    Click(edit);
    // Clearing is a step of its own because Type sends no key at all for an empty text;
    // Retype(edit, QString()) must still leave the edit empty.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    Type(edit, text);
  }

private slots:
  void initTestCase()
  {
    InstallJapaneseFonts();
    // The nationwide table, read in the background as at start-up; the first
    // conversion waits for it.
    m_zipTable.Start(QStringLiteral(KESTRIX_ZIP_TABLE));
  }

  void init() { m_form = new TCompanyInfoForm(&m_zipTable); }
  void cleanup() { delete m_form; }

  void looksLikeTheCompanyDialog()
  {
    QCOMPARE(m_form->windowTitle(), QStringLiteral("自社情報"));
    // One row taller than the design for the electronic address.
    QCOMPARE(m_form->size(), QSize(424, 335));
    QCOMPARE(m_form->OKBtn->Caption(), QStringLiteral("登録"));
    QCOMPARE(m_form->CancelBtn->Caption(), QStringLiteral("ｷｬﾝｾﾙ"));
    QCOMPARE(m_form->ZipToAddressBtn->Caption(), QStringLiteral("郵便番号→住所変換"));
    QCOMPARE(m_form->CompanyNameEdit->font().pixelSize(), 13);
    // Only the attribute is checked here; fullWidthTaxRates checks how the edit behaves when
    // full-width text arrives all the same.
    QVERIFY(!m_form->TaxEdit->testAttribute(Qt::WA_InputMethodEnabled));
  }

  // Filled from the caller's copy; Tab walks the ten edits in order past the
  // conversion button; "登録" hands every text back as typed.
  void copyInTabOrderAndCopyOut()
  {
    CompanyInfo info = SampleInfo();
    // The blanks are expected to be gone already when the dialog shows the ratio, as "8", before
    // anything is typed.
    info.ConsumptionTaxRatio = QStringLiteral(" 8 ");
    QStringList shown;
    QList<QWidget*> order;
    // Only starts a timer and returns, so it has to come before Execute. A failed check inside the
    // lambda would leave just the lambda, which is why results are collected here and compared
    // below.
    AnswerModal(m_form, [&] {
      for (QWidget* edit : Edits())
        shown.append(static_cast<TBaseEdit*>(edit)->text());
      // Each edit is entered by Tab with its text selected, so typing replaces it.
      const QStringList typed{QStringLiteral("有限会社 新商店 "), QStringLiteral("店主 鈴木"), QStringLiteral("〒 060-0000"),
                              QStringLiteral("北海道札幌市中央区"), QString(), QStringLiteral("011-000-0000"),
                              QStringLiteral(" "), QStringLiteral("北洋銀行"), QStringLiteral("\"口座\", 名義"),
                              QStringLiteral("08")};
      for (const QString& text : typed) {
        // Noted before typing, so the list holds where each Tab landed. Ten texts give ten
        // entries.
        order.append(Focused());
        // Type would send nothing for the empty text and the selected old address would stay, so
        // it is deleted by key.
        if (text.isEmpty())
          QTest::keyClick(Focused(), Qt::Key_Delete);
        else
          Type(Focused(), text);
        QTest::keyClick(Focused(), Qt::Key_Tab);
      }
      // The eleventh stop: Tab from the tax edit must reach the register button.
      order.append(Focused());
      Click(m_form->OKBtn);
    });
    QVERIFY(m_form->Execute(info));

    QCOMPARE(shown, (QStringList{"株式会社 見本商事", "代表取締役　山田太郎", "〒 100-0001", "東京都千代田区", "見本ビル 3F",
                                 "TEL 03-1234-5678", "FAX 03-1234-5679", "見本銀行 本店 普通 1234567",
                                 "口座名義 ミホンシヨウジ", "8"}));
    QCOMPARE(order, Edits() << m_form->OKBtn);
    CompanyInfo expected;
    // The trailing blank is kept, as is the lone blank in the fax below. Only the tax is
    // rewritten, from "08" to "8".
    expected.CompanyNameLabel = QStringLiteral("有限会社 新商店 ");
    expected.PersonLabel = QStringLiteral("店主 鈴木");
    expected.ZipCodeLabel = QStringLiteral("〒 060-0000");
    expected.AddressLabel1 = QStringLiteral("北海道札幌市中央区");
    expected.AddressLabel2 = QString();
    expected.TELLabel = QStringLiteral("011-000-0000");
    expected.FAXLabel = QStringLiteral(" ");
    expected.TransferLabel1 = QStringLiteral("北洋銀行");
    expected.TransferLabel2 = QStringLiteral("\"口座\", 名義");
    expected.ConsumptionTaxRatio = QStringLiteral("8");
    QCOMPARE(info, expected);
  }

  void editLimits_data()
  {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Each length row types more than the edit takes and expects the start of it to remain: of 300
    // characters the first 256.
    QTest::newRow("company name 256") << "CompanyNameEdit" << QString(300, u'x') << QString(256, u'x');
    QTest::newRow("representative 128") << "RepresentEdit" << QString(130, u'y') << QString(128, u'y');
    QTest::newRow("postal code 32") << "ZipNumberEdit" << QString(40, u'1') << QString(32, u'1');
    QTest::newRow("address 256") << "AddressEdit1" << QString(257, u'a') << QString(256, u'a');
    QTest::newRow("telephone 64") << "TELEdit" << QString(70, u'0') << QString(64, u'0');
    QTest::newRow("fax 64") << "FAXEdit" << QString(65, u'0') << QString(64, u'0');
    QTest::newRow("transfer 256") << "TransferEdit2" << QString(260, u't') << QString(256, u't');
    QTest::newRow("tax two digits") << "TaxEdit" << "123" << "12";
    // The letter and the minus are turned away at the key, so just the 5 arrives.
    QTest::newRow("tax digits only") << "TaxEdit" << "a-5" << "5";
  }

  void editLimits()
  {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // Looks the edit up by object name, so the names in the rows must match those set in the form.
    // A wrong name stops at the next check instead of crashing in the lambda.
    auto* target = m_form->findChild<TBaseEdit*>(edit);
    QVERIFY(target);
    CompanyInfo info;
    QString text;
    AnswerModal(m_form, [&] {
      Retype(target, typed);
      // Has to be read while the dialog is up: it ends with cancel, so nothing typed comes back
      // through info.
      text = target->text();
      Click(m_form->CancelBtn);
    });
    QVERIFY(!m_form->Execute(info));
    QCOMPARE(text, kept);
  }

  void taxRatioRules_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ratio");
    QTest::newRow("leading zero") << "08" << "8";
    QTest::newRow("comma skipped") << "1,0" << "10";
    // A minus counts only as the first character; after a digit, as in the next row, the whole
    // text gives no ratio.
    QTest::newRow("minus first") << "-5" << "-5";
    QTest::newRow("minus later") << "5-" << "";
    QTest::newRow("letter") << "1a" << "";
    QTest::newRow("point") << "1." << "";
    QTest::newRow("blank inside") << "1 0" << "";
    QTest::newRow("empty: no tax") << "" << "";
    // Commas are skipped, yet what remains is read as 0, unlike the truly empty text above, which
    // stays empty and means no tax.
    QTest::newRow("commas only") << ",," << "0";
    // Length is counted before leading zeros drop out: 31 zeros and a 7 make 32 characters and
    // give 7, while one more zero gives nothing.
    QTest::newRow("32 characters") << (QString(31, u'0') + u'7') << "7";
    QTest::newRow("33 characters") << (QString(32, u'0') + u'7') << "";
    // 99999999999 is above 2147483647, the largest signed 32-bit value, and gives no ratio rather
    // than a wrapped one.
    QTest::newRow("beyond 32 bits") << "99999999999" << "";
  }

  void taxRatioRules()
  {
    QFETCH(QString, text);
    QFETCH(QString, ratio);
    // Calls the conversion directly, which allows texts the tax edit would not let a user type,
    // such as "1a" or 33 characters.
    QCOMPARE(TaxRatioText(text), ratio);
  }

  // The tax as the user leaves it in the edit.
  void taxThroughTheDialog_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ratio");
    QTest::newRow("08") << "08" << "8";
    QTest::newRow("emptied: no tax") << "" << "";
    // The empty ratio shows that the point stays in the edit: were it dropped at the key, "1"
    // would be left and the ratio would be 1.
    QTest::newRow("1.") << "1." << "";
    QTest::newRow("5") << "5" << "5";
  }

  void taxThroughTheDialog()
  {
    QFETCH(QString, typed);
    QFETCH(QString, ratio);
    CompanyInfo info = SampleInfo();
    AnswerModal(m_form, [&] {
      Retype(m_form->TaxEdit, typed);
      Click(m_form->OKBtn);
    });
    // Registration succeeds in every row, "1." included. An unreadable tax is stored as empty and
    // does not hold the dialog open, unlike a malformed registration number.
    QVERIFY(m_form->Execute(info));
    QCOMPARE(info.ConsumptionTaxRatio, ratio);
    QCOMPARE(info.CompanyNameLabel, SampleInfo().CompanyNameLabel);
  }

  void fullWidthTaxRates_data()
  {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("ratio");
    QTest::newRow("standard rate") << "TaxEdit" << QStringLiteral("１０") << "10";
    QTest::newRow("reduced rate") << "ReducedTaxEdit" << QStringLiteral("０８") << "8";
  }

  // Both rates are free of the input method; what it hands over in full width
  // all the same counts as typed digits, and is stored.
  void fullWidthTaxRates()
  {
    QFETCH(QString, edit);
    QFETCH(QString, committed);
    QFETCH(QString, ratio);
    auto* target = m_form->findChild<TBaseEdit*>(edit);
    QVERIFY(target);
    CompanyInfo info = SampleInfo();
    // Starts as true so that the check below fails if the lambda never runs.
    bool takesInputMethod = true;
    AnswerModal(m_form, [&] {
      Click(target);
      takesInputMethod = test::TakesInputMethod(target);
      // The committed text has to replace the old rate; added behind "10" it would meet the
      // two-digit limit.
      target->selectAll();
      test::ComposeAndCommit(target, committed);
      Click(m_form->OKBtn);
    });
    QVERIFY(m_form->Execute(info));
    QVERIFY(!takesInputMethod);
    QCOMPARE(edit == "TaxEdit" ? info.ConsumptionTaxRatio : info.ReducedTaxRatio, ratio);
  }

  void zipToAddress_data()
  {
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("refusal");
    const QString chiyoda = QStringLiteral("東京都千代田区千代田");
    const QString digitCount = QStringLiteral("郵便番号の桁数が７桁ではありません。\n処理を中止します。");
    QTest::newRow("〒 and hyphen") << "〒 100-0001" << chiyoda << "";
    QTest::newRow("full width") << "１００－０００１" << chiyoda << "";
    QTest::newRow("plain, blanks around") << " 1000001 " << chiyoda << "";
    // The table has no town for this code, so the address ends with the ward and nothing is
    // appended.
    QTest::newRow("empty town") << "060-0000" << "北海道札幌市中央区" << "";
    // The message quotes the bare digits, 9999999, not the text with its hyphen as typed.
    QTest::newRow("unknown code keeps the line") << "999-9999" << "元の住所"
                                                << "郵便番号[9999999]は郵便番号ファイルにありません。";
    // Digits are counted after other characters are set aside: "100-001" has seven characters but
    // six digits.
    QTest::newRow("six digits") << "100-001" << "元の住所" << digitCount;
    QTest::newRow("eight digits") << "100-00011" << "元の住所" << digitCount;
    QTest::newRow("no digits") << "〒" << "元の住所" << digitCount;
  }

  // The conversion fills address line 1 only; ending with ｷｬﾝｾﾙ afterwards
  // hands nothing back, the converted address included.
  void zipToAddress()
  {
    QFETCH(QString, zip);
    QFETCH(QString, address);
    QFETCH(QString, refusal);
    const bool refused = !refusal.isEmpty();
    CompanyInfo info = SampleInfo();
    // Matches no address in the rows' table results, so a line left alone can be told from a
    // converted one.
    info.AddressLabel1 = QStringLiteral("元の住所");
    const CompanyInfo before = info;
    Shown message;
    QString converted, zipAfter, line2After;
    AnswerModal(m_form, [&] {
      Retype(m_form->ZipNumberEdit, zip);
      if (refused)
        AnswerMessage(message);
      Click(m_form->ZipToAddressBtn);
      converted = m_form->AddressEdit1->text();
      zipAfter = m_form->ZipNumberEdit->text();
      line2After = m_form->AddressEdit2->text();
      Click(m_form->CancelBtn);
    });
    QVERIFY(!m_form->Execute(info));
    QCOMPARE(converted, address);
    // The conversion reads the postal code without tidying it: full width, blanks and hyphen stay
    // as typed.
    QCOMPARE(zipAfter, zip);
    QCOMPARE(line2After, before.AddressLabel2);
    // In rows without a refusal both sides are empty, which also shows that no box was recorded.
    QCOMPARE(message.text, refusal);
    if (refused) {
      QCOMPARE(message.title, QStringLiteral("Kestrix フリー版"));
      QCOMPARE(message.icon, QMessageBox::Critical);
    }
    QCOMPARE(info, before);
  }

  void convertedAddressIsRegistered()
  {
    CompanyInfo info = SampleInfo();
    // Emptied so that the address can only come from the conversion, which uses the postal code
    // Execute filled in.
    info.AddressLabel1 = QString();
    AnswerModal(m_form, [&] {
      Click(m_form->ZipToAddressBtn);
      // Return in an edit presses "登録".
      QTest::keyClick(m_form->AddressEdit2, Qt::Key_Return);
    });
    QVERIFY(m_form->Execute(info));
    CompanyInfo expected = SampleInfo();
    expected.AddressLabel1 = QStringLiteral("東京都千代田区千代田");
    QCOMPARE(info, expected);
  }

  void cancelChangesNothing_data()
  {
    QTest::addColumn<Ending>("ending");
    QTest::newRow("ｷｬﾝｾﾙ") << Ending::CancelButton;
    QTest::newRow("Esc") << Ending::EscapeKey;
    QTest::newRow("window closed") << Ending::CloseWindow;
  }

  // Typed texts and a converted address are dropped alike, and the next
  // opening shows the caller's texts again.
  void cancelChangesNothing()
  {
    QFETCH(Ending, ending);
    CompanyInfo info = SampleInfo();
    AnswerModal(m_form, [&] {
      Retype(m_form->CompanyNameEdit, QStringLiteral("別の会社"));
      Retype(m_form->TaxEdit, QStringLiteral("5"));
      Retype(m_form->ZipNumberEdit, QStringLiteral("0600000"));
      Click(m_form->ZipToAddressBtn);
      switch (ending) {
      case Ending::CancelButton: Click(m_form->CancelBtn); break;
      // Sent to whichever control has the focus, as a real key would be; the dialog must still
      // receive it from there.
      case Ending::EscapeKey: QTest::keyClick(Focused(), Qt::Key_Escape); break;
      case Ending::CloseWindow: m_form->close(); break;
      }
    });
    QVERIFY(!m_form->Execute(info));
    QCOMPARE(info, SampleInfo());

    QStringList shown;
    AnswerModal(m_form, [&] {
      for (QWidget* edit : Edits())
        shown.append(static_cast<TBaseEdit*>(edit)->text());
      Click(m_form->CancelBtn);
    });
    QVERIFY(!m_form->Execute(info));
    QCOMPARE(shown.mid(0, 4), (QStringList{"株式会社 見本商事", "代表取締役　山田太郎", "〒 100-0001", "東京都千代田区"}));
    QCOMPARE(shown.last(), QStringLiteral("10"));
  }

  void withoutTableEveryCodeIsUnknown()
  {
    // A form of its own without a table, in place of m_form. The button must answer as for a code
    // that is not listed.
    TCompanyInfoForm form(nullptr);
    CompanyInfo info = SampleInfo();
    QString converted = QStringLiteral("<untouched>");
    Shown message;
    AnswerModal(&form, [&] {
      AnswerMessage(message);
      Click(form.ZipToAddressBtn);
      converted = form.AddressEdit1->text();
      // A failed conversion does not stand in the way of registering; the old address line is
      // handed back.
      Click(form.OKBtn);
    });
    QVERIFY(form.Execute(info));
    QCOMPARE(message.text, QStringLiteral("郵便番号[1000001]は郵便番号ファイルにありません。"));
    QCOMPARE(converted, SampleInfo().AddressLabel1);
    QCOMPARE(info.AddressLabel1, SampleInfo().AddressLabel1);
  }

  // The registration number as typed, full width folded; a malformed one is
  // refused with a message and the dialog stays open on it until mended.
  void registrationNumberAndReducedRate()
  {
    CompanyInfo info = SampleInfo();
    QStringList shownBefore;
    Shown refusal;
    bool stayedOpen = false;
    QWidget* focusAfterRefusal = nullptr;
    AnswerModal(m_form, [&] {
      // The sample sets neither field, so this is what the defaults look like: a reduced rate of 8
      // and no number.
      shownBefore = {m_form->ReducedTaxEdit->text(), m_form->RegistrationNumberEdit->text()};
      Retype(m_form->ReducedTaxEdit, QStringLiteral("08"));
      Retype(m_form->RegistrationNumberEdit, QStringLiteral("T12345"));
      AnswerMessage(refusal);
      Click(m_form->OKBtn);
      // Gives the refusal time to be recorded before the state of the dialog is read.
      QTRY_VERIFY(!refusal.text.isEmpty());
      stayedOpen = m_form->isVisible();
      // Asks the form, not the application, so the answer does not depend on which window is
      // active just after the box closes.
      focusAfterRefusal = m_form->focusWidget();
      // The lower-case t is raised and the blanks are dropped, giving T1234567890123, a T and 13
      // digits.
      Retype(m_form->RegistrationNumberEdit, QStringLiteral("t 1234 5678 90123"));
      Click(m_form->OKBtn);
    });
    QVERIFY(m_form->Execute(info));
    QCOMPARE(shownBefore, (QStringList{"8", ""}));
    QCOMPARE(refusal.text, QStringLiteral("登録番号の形式が正しくありません。\n"
                                          "「T」に続けて13桁の数字を入力して下さい。（例：T1234567890123）"));
    QCOMPARE(refusal.icon, QMessageBox::Critical);
    QVERIFY(stayedOpen);
    QCOMPARE(focusAfterRefusal, m_form->RegistrationNumberEdit);
    QCOMPARE(info.RegistrationNumber, QStringLiteral("T1234567890123"));
    // The rate was typed before the refusal and not again, so it must have survived it.
    QCOMPARE(info.ReducedTaxRatio, QStringLiteral("8"));
    QCOMPARE(info.CompanyNameLabel, SampleInfo().CompanyNameLabel);

    // Shown again on the next opening; emptied, it is no number at all.
    QString shownAgain;
    // Reuses the form and the info just registered, so the number shown is the stored form and not
    // the text typed.
    AnswerModal(m_form, [&] {
      shownAgain = m_form->RegistrationNumberEdit->text();
      Retype(m_form->RegistrationNumberEdit, QString());
      Retype(m_form->ReducedTaxEdit, QString());
      QTest::keyClick(m_form->RegistrationNumberEdit, Qt::Key_Return);
    });
    QVERIFY(m_form->Execute(info));
    QCOMPARE(shownAgain, QStringLiteral("T1234567890123"));
    QCOMPARE(info.RegistrationNumber, QString());
    // An emptied rate stays empty; it does not fall back to the 8 shown at first.
    QCOMPARE(info.ReducedTaxRatio, QString());
  }
};

// Supplies main with a QApplication. The moc file has to be included after the class because
// Q_OBJECT is used in a .cpp file.
QTEST_MAIN(CompanyInfoFormTest)
#include "CompanyInfoFormTest.moc"
