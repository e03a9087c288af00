// The stamp and logo commands, the company details and the options as the
// window runs them: what reaches the page and the kind's page setup.

#include "AppTestSupport.h"
#include "app/CaptionLabel.h"
#include "app/CompanyInfoCommand.h"
#include "app/CompanyInfoForm.h"
#include "app/DocumentPage.h"
#include "app/OpenPictureDialog.h"
#include "app/OptionsCommand.h"
#include "app/PageImage.h"
#include "app/PageImages.h"
#include "app/SettingForm.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "controls/JapaneseFonts.h"
#include "controls/ResizeCtrl.h"
#include "controls/SpeedButton2.h"

#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace kestrix;
using namespace kestrix::testing;

class PageImagesTest : public MainFormFixture {
  Q_OBJECT

private:
  QString Bitmap(const QString& name, int width, int height, const char* format = "BMP") const
  {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = m_store->FilePath(name);
    picture.save(path, format);
    return path;
  }

  // The picture chooser answers with path through its seam.
  void ChooseInPictureDialog(const QString& path)
  {
    m_form->Images().OpenPictureDialog()->AnswerNext(path);
  }

private slots:
  void initTestCase() { InstallJapaneseFontSubstitutions(); }
  void init() { NewStoreAndWindow(); }
  void cleanup() { CloseWindowAndStore(); }

  void secondStampMenuChangesOnlyTheSecondStamp()
  {
    const QString seal = Bitmap(QStringLiteral("seal.bmp"), 65, 75);
    ChooseInNextFileDialog<TOpenPictureDialog>(seal);
    ChooseFromPopup(Page()->StampImage2, m_form->Images().StampPopupMenu(), "SetStampImageMenu");
    QTRY_COMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage2")), seal);
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage1")), QString());
    QCOMPARE(m_form->Setup().StampPath(2), seal);
    QVERIFY(Page()->StampImage2->HasPicture());

    // Clearing stores an empty value; the box shows its empty frame again.
    ChooseFromPopup(Page()->StampImage2, m_form->Images().StampPopupMenu(), "CancelStampImage");
    QTRY_COMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage2")), QString());
    QVERIFY(Page()->StampImage2->HasPicture());
    QVERIFY(m_form->Setup().StampPath(2).isEmpty());
  }

  void picturesOverTheLimitOrNotBitmapsAreRefused_data()
  {
    QTest::addColumn<bool>("logo");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("message");
    const QString stampMessage = QStringLiteral("横６５ピクセル、縦７５ピクセルを超える画像ファイル[%1]は設定できません。");
    QTest::newRow("stamp 66 x 75") << false << 66 << 75 << QByteArray("BMP") << stampMessage;
    QTest::newRow("stamp 65 x 76") << false << 65 << 76 << QByteArray("BMP") << stampMessage;
    QTest::newRow("logo 116 x 10") << true << 116 << 10 << QByteArray("BMP")
                                   << QStringLiteral("横１１５ピクセル、縦５５ピクセルを超える画像ファイル[%1]は設定できません。");
    QTest::newRow("JPEG named .bmp") << false << 10 << 10 << QByteArray("JPG")
                                     << QStringLiteral("画像ファイル[%1]はビットマップ形式ではありません。");
  }

  void picturesOverTheLimitOrNotBitmapsAreRefused()
  {
    QFETCH(bool, logo);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, format);
    QFETCH(QString, message);
    const QString path = Bitmap(QStringLiteral("picture.bmp"), width, height, format.constData());
    ChooseInPictureDialog(path);
    RecordMessages();
    if (logo)
      QTest::mouseClick(Page()->LogoImage, Qt::LeftButton);
    else
      QTest::mouseClick(Page()->StampImage1, Qt::LeftButton);
    QCOMPARE(ShownTexts(), QStringList{message.arg(path)});
    // Nothing was stored, and the page shows its empty frame still.
    const QString key = logo ? QStringLiteral("LogoImage") : QStringLiteral("StampImage1");
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), key), QStringLiteral("<missing>"));
    QVERIFY(m_form->Setup().ImagePath(logo ? 2 : 0).isEmpty());
  }

  void logoSetOnTheInvoiceIsAbsentFromTheOtherKinds()
  {
    const QString logo = Bitmap(QStringLiteral("logo.bmp"), 115, 55);
    ChooseInPictureDialog(logo);
    QTest::mouseClick(Page()->LogoImage, Qt::LeftButton);
    QTRY_COMPARE(m_form->Setup().LogoPath(), logo);
    QTest::mouseClick(m_form->Kinds().KindButton(Delivered), Qt::LeftButton);
    QVERIFY(m_form->Setup().LogoPath().isEmpty());
    QTest::mouseClick(m_form->Kinds().KindButton(Estimate), Qt::LeftButton);
    QVERIFY(m_form->Setup().LogoPath().isEmpty());
    QTest::mouseClick(m_form->Kinds().KindButton(Bill), Qt::LeftButton);
    QCOMPARE(m_form->Setup().LogoPath(), logo);
  }

  void logoMoveIsStoredWhenAClickOnThePageEndsIt()
  {
    ChooseFromPopup(Page()->LogoImage, m_form->Images().LogoPopupMenu(), "MoveLogoImageMenu");
    nsResizeCtrl* handle = m_form->Images().MoveHandle();
    QTRY_VERIFY(handle->isVisible());
    const QPoint start = Page()->LogoPanel->pos();
    DragHandle(handle, QPoint(-40, -30));  // 40 left, 30 up
    QCOMPARE(Page()->LogoPanel->pos(), start - QPoint(40, 30));
    // Still moving: nothing is stored yet.
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("LogoImage_X")), QStringLiteral("<missing>"));

    // A click on the bare page ends the move and stores the place.
    QTest::mouseClick(Page(), Qt::LeftButton, {}, QPoint(15, 500));
    QVERIFY(!handle->isVisible());
    QXRegIni ini;
    QCOMPARE(ini.ReadInteger(QStringLiteral("BILL_LABELS"), QStringLiteral("LogoImage_X"), -1), start.x() - 40);
    QCOMPARE(ini.ReadInteger(QStringLiteral("BILL_LABELS"), QStringLiteral("LogoImage_Y"), -1), start.y() - 30);
  }

  void aPopupMenuDoesNotEndTheMove()
  {
    Page()->ItemEdit->setFocus();
    ChooseFromPopup(Page()->LogoImage, m_form->Images().LogoPopupMenu(), "MoveLogoImageMenu");
    nsResizeCtrl* handle = m_form->Images().MoveHandle();
    QTRY_VERIFY(handle->isVisible());
    // On a real display a popup menu takes the keyboard while it is open and
    // gives it back when it closes: that is no move of the focus.
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    menu.popup(Page()->mapToGlobal(QPoint(100, 100)));
    QTRY_VERIFY(menu.isVisible());
    menu.setFocus();
    QApplication::processEvents();
    menu.close();
    Page()->ItemEdit->setFocus();
    QApplication::processEvents();
    QVERIFY(handle->isVisible());
    // Moving on to another control does end it.
    Page()->NoEdit->setFocus();
    QTRY_VERIFY(!handle->isVisible());
  }

  void companyDetailsReachThePageAndTheKindOnlyOnRegister()
  {
    TCompanyInfoForm* form = m_form->Company().CompanyInfoForm();
    m_form->Company().ZipTable().Start(QStringLiteral(KESTRIX_ZIP_TABLE));
    // Cancel after typing and converting changes nothing.
    AnswerNextModal<TCompanyInfoForm>([form](TCompanyInfoForm*) {
      form->CompanyNameEdit->setText(QStringLiteral("株式会社青葉書店"));
      form->ZipNumberEdit->setText(QStringLiteral("100-0001"));
      form->ZipToAddressBtnClick();
      form->reject();
    });
    QTest::mouseClick(m_form->findChild<QWidget*>(QStringLiteral("CompanyInfoBtn")), Qt::LeftButton);
    QCOMPARE(Page()->Label(QStringLiteral("CompanyNameLabel"))->text(), QStringLiteral("株式会社みなと商会"));
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("CompanyNameLabel")), QStringLiteral("<missing>"));

    AnswerNextModal<TCompanyInfoForm>([form](TCompanyInfoForm*) {
      QCOMPARE(form->CompanyNameEdit->text(), QStringLiteral("株式会社みなと商会"));
      form->CompanyNameEdit->setText(QStringLiteral("株式会社青葉書店"));
      form->ZipNumberEdit->setText(QStringLiteral("〒 100-0001"));
      form->ZipToAddressBtnClick();
      form->TaxEdit->setText(QStringLiteral("08"));
      form->accept();
    });
    QTest::mouseClick(m_form->findChild<QWidget*>(QStringLiteral("CompanyInfoBtn")), Qt::LeftButton);
    QCOMPARE(Page()->Label(QStringLiteral("CompanyNameLabel"))->text(), QStringLiteral("株式会社青葉書店"));
    QCOMPARE(Page()->Label(QStringLiteral("AddressLabel1"))->text(), QStringLiteral("東京都千代田区千代田"));
    QCOMPARE(m_form->Setup().ConsumptionTaxRatio(), QStringLiteral("8"));
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("CompanyNameLabel")), QStringLiteral("株式会社青葉書店"));
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("CONSUMPTION_TAX_RATIO")), QStringLiteral("8"));
    QCOMPARE(ReadSetting(QStringLiteral("DELIVERED_LABELS"), QStringLiteral("CompanyNameLabel")), QStringLiteral("<missing>"));
  }

  void optionsChangeTheRulesInMemoryUntilClose()
  {
    TSettingForm* form = m_form->Options().SettingForm();
    AnswerNextModal<TSettingForm>([form](TSettingForm*) {
      // The tax group's second button is 切り上げ, stored as 0.
      form->findChild<QRadioButton*>(QStringLiteral("RB31"))->click();
      form->OkBtnClick();
    });
    QAction* options = m_form->findChild<QAction*>(QStringLiteral("OptionMenu"));
    options->trigger();
    QCOMPARE(m_form->Calculation().Rules().TaxRule.RoundType, int32_t(Revalue));
    QCOMPARE(ReadSetting(kSystem, QStringLiteral("RATETYP04")), QStringLiteral("<missing>"));
    m_form->close();
    QXRegIni ini;
    QCOMPARE(ini.ReadInteger(kSystem, QStringLiteral("RATETYP04"), -1), int32_t(Revalue));
  }
};

QTEST_MAIN(PageImagesTest)
#include "PageImagesTest.moc"
