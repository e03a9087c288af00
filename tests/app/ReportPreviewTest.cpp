/*
 * Composes a sample invoice into a print form and opens its preview, checking the dialog from
 * inside while it is up. PreviewReport does not return until the dialog closes, so a handler is
 * registered first, looks at the dialog and rejects it; the remaining checks run after the call.
 * One test covers page setup and zoom, the other the window size and the Print button when no
 * printer is set up.
 */
#include "AppTestSupport.h"

#include "app/ReportPreview.h"
#include "output/ComposePrintPage.h"
#include "output/SeikyuPrintForm.h"
#include "tests/output/DesignedScreenPage.h"

#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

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

    // Stays false if the handler never ran, which would otherwise let its checks pass unnoticed.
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

  void PreviewCoversItsWindowAndWithoutAPrinterItsPrintButtonSaysSo()
  {
    TSeikyuPrintForm form;
    ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), form);
    QWidget owner;
    owner.setGeometry(40, 30, 1100, 800);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QStringList errors;
    // Counts file dialogs that open while it lives. QPrintPreviewDialog asks for a file name when
    // its printer writes to a file, and Print must not end there.
    ModalWatch<QFileDialog> fileDialogs;
    QSize size;
    bool printButtonShown = false;
    bool printFound = false;
    AnswerNextModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
      size = dialog->size();
      // Looked up in Qt's own translation context, so the button is found whichever language is
      // installed.
      const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
      for (QToolBar* bar : dialog->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
          if (action->text() != caption)
            continue;
          printFound = true;
          QWidget* button = bar->widgetForAction(action);
          printButtonShown = button && button->isVisible();
          if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        }
      }
      // Gives the event loop time to bring up whatever the click caused before the preview closes.
      QTest::qWait(50);
      dialog->reject();
    });
    PreviewReport(form.SeikyuRep, &owner, [&](const QString& message) { errors << message; });
    QVERIFY(printFound);
    QCOMPARE(size, owner.size());
    QVERIFY(printButtonShown);
    // Comparing the whole list also proves that the message came exactly once.
    QCOMPARE(errors, QStringList{QStringLiteral("プリンターが設定されていません。\n"
                                                "プリンターを設定してから、もう一度印刷して下さい。")});
    QCOMPARE(fileDialogs.Seen(), 0);
  }
};

QTEST_MAIN(ReportPreviewTest)
#include "ReportPreviewTest.moc"
