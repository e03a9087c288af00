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
#include "app/PrintCommand.h"
#include "app/FileDialog.h"
#include "app/SettingForm.h"
#include "controls/BaseEdit.h"
#include "controls/BitBtn2.h"
#include "controls/JapaneseFonts.h"
#include "controls/ResizeCtrl.h"
#include "controls/SpeedButton2.h"
#include "print/PictureFile.h"

#include <QMenu>
#include <QProcess>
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
  void initTestCase() { InstallJapaneseFonts(); }
  void init() { NewStoreAndWindow(); }
  void cleanup() { CloseWindowAndStore(); }

  void secondStampMenuChangesOnlyTheSecondStamp()
  {
    const QString seal = Bitmap(QStringLiteral("seal.bmp"), 65, 75);
    ChooseInNextFileDialog<TOpenPictureDialog>(seal);
    ChooseFromPopup(Page()->StampImage2, m_form->Images().StampPopupMenu(), "SetStampImageMenu");
    // The picture itself is kept, not the file's path.
    QTRY_VERIFY(IsKeptPicture(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage2"))));
    QCOMPARE(KeptPicture(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage2"))).size(),
             QSize(65, 75));
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage1")), QString());
    QCOMPARE(m_form->Setup().StampPath(2), ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage2")));
    QVERIFY(Page()->StampImage2->HasPicture());

    // Clearing stores an empty value; the box shows its empty frame again.
    ChooseFromPopup(Page()->StampImage2, m_form->Images().StampPopupMenu(), "CancelStampImage");
    QTRY_COMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage2")), QString());
    QVERIFY(Page()->StampImage2->HasPicture());
    QVERIFY(m_form->Setup().StampPath(2).isEmpty());
  }

  void filesThatAreNoPicturesAreRefused_data()
  {
    QTest::addColumn<bool>("logo");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("stamp, a PPM file") << false << QByteArray("PPM");
    QTest::newRow("logo, a PPM file") << true << QByteArray("PPM");
    QTest::newRow("stamp, no file") << false << QByteArray();
  }

  void filesThatAreNoPicturesAreRefused()
  {
    QFETCH(bool, logo);
    QFETCH(QByteArray, format);
    const QString path = format.isEmpty() ? m_store->FilePath(QStringLiteral("gone.png"))
                                          : Bitmap(QStringLiteral("picture.png"), 10, 10, format.constData());
    ChooseInPictureDialog(path);
    RecordMessages();
    if (logo)
      QTest::mouseClick(Page()->LogoImage, Qt::LeftButton);
    else
      QTest::mouseClick(Page()->StampImage1, Qt::LeftButton);
    QCOMPARE(ShownTexts(), QStringList{QStringLiteral("画像ファイル[%1]はPNG、JPEG、BMPのどの形式でもありません。").arg(path)});
    // Nothing was stored, and the page shows its empty frame still.
    const QString key = logo ? QStringLiteral("LogoImage") : QStringLiteral("StampImage1");
    QCOMPARE(ReadSetting(QStringLiteral("BILL_LABELS"), key), QStringLiteral("<missing>"));
    QVERIFY(m_form->Setup().ImagePath(logo ? 2 : 0).isEmpty());
  }

  // A scanned seal of 600 x 600 (a PNG) shows and prints inside the stamp's
  // frame, exactly as large as the largest square bitmap a stamp took (here
  // in the other stamp, which the page and paper fit inside its frame), and
  // keeps showing when its file is gone.
  void aLargeScannedSealFitsItsFrameOnScreenAndInThePdf()
  {
    CloseWindowAndStore();
    NewStore();
    WriteOwnSender();
    QVERIFY(Start());
    const QString scan = Bitmap(QStringLiteral("scan.png"), 600, 600, "PNG");
    const QString square = Bitmap(QStringLiteral("square.bmp"), 65, 65);
    ChooseInPictureDialog(scan);
    QTest::mouseClick(Page()->StampImage1, Qt::LeftButton);
    ChooseInPictureDialog(square);
    QTest::mouseClick(Page()->StampImage2, Qt::LeftButton);
    QVERIFY(QFile::remove(scan));

    auto redBox = [](const QImage& image, int fromX, int toX) {
      QRect box;
      for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
            box |= QRect(x, y, 1, 1);
        }
      return box;
    };
    const QImage shown = Page()->StampImage1->pixmap().toImage();
    const QRect seal = redBox(shown, 0, shown.width());
    QCOMPARE(seal.size(), QSize(51, 51));  // 80 % of 65, less the frame's pixel
    QVERIFY(QRect(QPoint(1, 1), shown.size() - QSize(2, 2)).contains(seal));
    const QImage other = Page()->StampImage2->pixmap().toImage();
    QCOMPARE(redBox(other, 0, other.width()).size(), seal.size());

    const QString pdf = m_store->FilePath(QStringLiteral("seal.pdf"));
    m_form->Printing().PDFSaveDialog->AnswerNext(pdf);
    QTest::mouseClick(m_form->findChild<QWidget*>(QStringLiteral("MakePDFBtn")), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(pdf));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                                              QStringLiteral("-singlefile"), pdf, pdf + QStringLiteral("-page")});
    QVERIFY(render.waitForFinished(60000));
    const QImage page(pdf + QStringLiteral("-page.png"));
    QVERIFY(!page.isNull());
    // The two seals side by side: the scan on the left, the bitmap on the right.
    const QRect both = redBox(page, 0, page.width());
    QVERIFY(both.isValid());
    const int middle = both.center().x();
    const QRect printedScan = redBox(page, both.left(), middle);
    const QRect printedSquare = redBox(page, middle, both.right() + 1);
    QVERIFY(printedScan.isValid() && printedSquare.isValid());
    QVERIFY(std::abs(printedScan.width() - printedSquare.width()) <= 1);
    QVERIFY(std::abs(printedScan.height() - printedSquare.height()) <= 1);
    QVERIFY(std::abs(printedScan.width() - printedScan.height()) <= 1);
    QVERIFY(printedScan.width() > 50);  // a seal, not a speck

    // The picture lives in the settings: a new start shows it without the file.
    m_form.reset();
    QVERIFY(Start());
    const QImage again = Page()->StampImage1->pixmap().toImage();
    QCOMPARE(redBox(again, 0, again.width()), seal);
  }

  void logoSetOnTheInvoiceIsAbsentFromTheOtherKinds()
  {
    ChooseInPictureDialog(Bitmap(QStringLiteral("logo.bmp"), 115, 55));
    QTest::mouseClick(Page()->LogoImage, Qt::LeftButton);
    QTRY_VERIFY(IsKeptPicture(m_form->Setup().LogoPath()));
    const QString logo = m_form->Setup().LogoPath();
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
