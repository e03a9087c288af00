// Shows one of the company details, options and picture chooser dialogs, or
// the print preview of an invoice, filled as a user would meet it and saves a
// picture of it:
//   kestrix_dialogs_demo company|options|picture|preview OUTPUT.png [ZIP.CSV]
#include "app/CompanyInfoForm.h"
#include "app/KestrixApplication.h"
#include "app/OpenPictureDialog.h"
#include "app/ReportPreview.h"
#include "app/SettingForm.h"
#include "controls/BaseEdit.h"
#include "controls/JapaneseFonts.h"
#include "core/ZipTable.h"
#include "output/ComposePrintPage.h"
#include "output/SeikyuPrintForm.h"
#include "tests/output/DesignedScreenPage.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace kestrix;

int main(int argc, char** argv)
{
  KestrixApplication app(argc, argv);
  InstallJapaneseFonts();
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: kestrix_dialogs_demo company|options|picture|preview OUTPUT.png [ZIP.CSV]\n");
    return 2;
  }
  const QString which = args[1];
  const QString output = args[2];

  ZipTableLoader zipTable;
  zipTable.Start(args.value(3));
  TCompanyInfoForm company(&zipTable);
  TSettingForm options;
  TOpenPictureDialog picture;
  TSeikyuPrintForm invoice;
  QTemporaryDir pictures;
  RoundingRules rules;
  rules.UnitPriceRule = {2, Round};
  rules.TaxRule = {0, Revalue};

  QDialog* shown = nullptr;
  if (which == QLatin1String("company")) {
    CompanyInfo info;
    info.CompanyNameLabel = QStringLiteral("株式会社 見本商事");
    info.PersonLabel = QStringLiteral("代表取締役　山田 太郎");
    info.ZipCodeLabel = QStringLiteral("〒 100-0001");
    info.AddressLabel2 = QStringLiteral("見本ビル 3F");
    info.TELLabel = QStringLiteral("TEL 03-1234-5678");
    info.FAXLabel = QStringLiteral("FAX 03-1234-5679");
    info.TransferLabel1 = QStringLiteral("見本銀行 本店 普通 1234567");
    info.TransferLabel2 = QStringLiteral("口座名義 カ）ミホンシヨウジ");
    info.ConsumptionTaxRatio = QStringLiteral("10");
    QTimer::singleShot(0, [&, info]() mutable { company.Execute(info); });
    // The address line filled by the conversion button once the dialog is up.
    QTimer::singleShot(300, [&] { company.ZipToAddressBtnClick(); });
    shown = &company;
  } else if (which == QLatin1String("options")) {
    QTimer::singleShot(0, [&] { options.Execute(rules); });
    shown = &options;
  } else if (which == QLatin1String("preview")) {
    ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), invoice);
    // The preview window lives inside PreviewReport; it is the modal window
    // once it is up.
    QTimer::singleShot(0, [&] { PreviewReport(invoice.SeikyuRep, nullptr); });
  } else {
    for (const auto& [name, size] : {std::pair{"seal.bmp", QSize(65, 75)}, std::pair{"logo.bmp", QSize(115, 55)},
                                     std::pair{"photo.bmp", QSize(640, 480)}}) {
      QImage image(size, QImage::Format_RGB32);
      image.fill(Qt::white);
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
          if ((x - size.width() / 2) * (x - size.width() / 2) + (y - size.height() / 2) * (y - size.height() / 2) <
              (size.width() / 2 - 2) * (size.width() / 2 - 2))
            image.setPixel(x, y, qRgb(200, 30, 30));
      image.save(pictures.filePath(QString::fromLatin1(name)), "BMP");
    }
    QTimer::singleShot(0, [&] { picture.Execute(pictures.filePath(QStringLiteral("seal.bmp"))); });
    shown = &picture;
  }
  QTimer::singleShot(800, [&] {
    if (!shown)
      shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!shown) {
      app.exit(1);
      return;
    }
    shown->grab().save(output);
    // Long enough for a screenshot of the whole screen from outside.
    QTimer::singleShot(qEnvironmentVariableIntValue("KESTRIX_DEMO_STAY_MS"), [&] {
      shown->done(0);
      app.quit();
    });
  });
  return app.exec();
}
