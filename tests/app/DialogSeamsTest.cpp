// The seams the window tests answer the commands' message boxes and file
// dialogs through: nothing is shown, the answers come in order, and what
// would have been shown is kept for the test.

#include "AppTestSupport.h"
#include "app/FileDialog.h"
#include "app/Messages.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

class DialogSeamsTest : public QObject {
  Q_OBJECT

private slots:
  void messagesAnswerInOrderAndRecordWhatWasShown()
  {
    QWidget owner;
    Messages messages(&owner);
    ModalWatch<QMessageBox> boxes;
    messages.AnswerNext(Messages::Answer::Yes);
    messages.AnswerNext(Messages::Answer::Cancel);
    messages.AnswerNext(Messages::Answer::Cancel);
    QVERIFY(messages.AskYesNo(QStringLiteral("保存しますか？")));
    QCOMPARE(messages.AskYesNoCancel(QStringLiteral("上書きしますか？")), Messages::Answer::Cancel);
    // A question without キャンセル takes it as いいえ, as Escape would.
    QVERIFY(!messages.AskYesNo(QStringLiteral("削除しますか？")));
    // With no answer left, a question gets the one Escape gives.
    QCOMPARE(messages.AskYesNoCancel(QStringLiteral("もう一度？")), Messages::Answer::Cancel);
    QVERIFY(!messages.AskYesNo(QStringLiteral("もう一度？")));

    messages.ShowError(QStringLiteral("ファイル[%s]は%s"), {QStringLiteral("a%s.pdf"), QStringLiteral("読めません。")});
    messages.ShowInfo(QStringLiteral("完了しました。"));
    QVERIFY(messages.Report(Result<void>()));
    QVERIFY(!messages.Report(Result<int>(Failure{QStringLiteral("失敗しました。")})));

    const QList<Messages::Shown>& shown = messages.ShownMessages();
    QStringList texts;
    for (const Messages::Shown& one : shown)
      texts << one.text;
    QCOMPARE(texts, (QStringList{"保存しますか？", "上書きしますか？", "削除しますか？", "もう一度？", "もう一度？",
                                 "ファイル[a%s.pdf]は読めません。", "完了しました。", "失敗しました。"}));
    QVERIFY(shown[0].box == Messages::Box::Question);
    QVERIFY(shown[5].box == Messages::Box::Error);
    QVERIFY(shown[6].box == Messages::Box::Info);
    QVERIFY(shown[7].box == Messages::Box::Error);
    QCOMPARE(boxes.Seen(), 0);
  }

  void fileDialogAnswersAsTheDialogWould()
  {
    QTemporaryDir dir;
    QWidget owner;
    TFileDialog dialog(&owner, QStringLiteral("PDFSaveDialog"), QFileDialog::AcceptSave,
                       QStringLiteral("PDFファイル(*.pdf)"), QStringLiteral("pdf"));
    const QString offered = dir.filePath(QStringLiteral("請求書.pdf"));
    dialog.selectFile(offered);
    ModalWatch<QFileDialog> dialogs;
    dialog.AnswerNext(dir.filePath(QStringLiteral("first")));
    dialog.AnswerNext(dir.filePath(QStringLiteral("second.PDF")));
    dialog.AnswerNext(QString());
    // A name typed without an extension gets the dialog's; one with any keeps it.
    QCOMPARE(dialog.Execute(), dir.filePath(QStringLiteral("first.pdf")));
    QCOMPARE(dialog.OfferedFile(), offered);
    QCOMPARE(dialog.Execute(), dir.filePath(QStringLiteral("second.PDF")));
    // An empty answer is a cancel.
    QCOMPARE(dialog.Execute(), QString());
    QCOMPARE(dialogs.Seen(), 0);
  }
};

QTEST_MAIN(DialogSeamsTest)
#include "DialogSeamsTest.moc"
