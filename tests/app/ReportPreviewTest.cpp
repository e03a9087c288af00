#include "AppTestSupport.h"

#include "app/ReportPreview.h"
#include "output/ComposePrintPage.h"
#include "output/SeikyuPrintForm.h"
#include "tests/output/DesignedScreenPage.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

using namespace kestrix;
using namespace kestrix::testing;

class ReportPreviewTest : public QObject {
  Q_OBJECT

private slots:
  void PreviewShowsThePageFittedToAModalWindow()
  {
    TSeikyuPrintForm form;
    ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), form);
    QWidget owner;
    owner.show();

    bool seen = false;
    AnswerNextModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
      seen = true;
      QCOMPARE(dialog->windowTitle(), QStringLiteral("印刷プレビュー"));
      QVERIFY(dialog->isModal());
      auto* view = dialog->findChild<QPrintPreviewWidget*>();
      QVERIFY(view);
      QCOMPARE(view->zoomMode(), QPrintPreviewWidget::FitInView);
      QCOMPARE(view->pageCount(), 1);
      QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
      QCOMPARE(dialog->printer()->pageLayout().orientation(), QPageLayout::Portrait);
      dialog->reject();
    });
    const Result<void> outcome = PreviewReport(form.SeikyuRep, &owner);
    QVERIFY(seen);
    QVERIFY(outcome.ok());
    // The preview ran the report: every element recorded once on the first page.
    QCOMPARE(form.Model.Pages().size(), size_t(1));
    QCOMPARE(form.Model.Pages()[0].size(), form.PrintBand.Elements().size());
  }
};

QTEST_MAIN(ReportPreviewTest)
#include "ReportPreviewTest.moc"
