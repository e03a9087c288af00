/*
 * Collects the captions that still match the sample sender and words them as a yes/no question or
 * as a one-line note for the command line.
 */
#include "app/SampleSenderCheck.h"

#include "app/Messages.h"
#include "core/Document.h"
#include "core/SampleSender.h"

namespace kestrix {

QStringList SampleSenderLinesOf(const Document& document)
{
  return SampleSenderLines([&document](const QString& labelName) { return document.Caption(labelName); });
}

QString SampleSenderQuestion(const QStringList& lines)
{
  QString text = QStringLiteral("自社情報が見本のままです。次の記載は実在しない見本です。\n\n");
  for (const QString& line : lines)
    text += QStringLiteral("・") + line + u'\n';
  text += QStringLiteral("\nこのまま続けますか？\n（「いいえ」で書類の編集に戻ります。自社情報は「自社情報」ボタンで設定できます）");
  return text;
}

QString SampleSenderNote(const QStringList& lines)
{
  return QStringLiteral("自社情報が見本のままです（%1）。「自社情報」ボタンで自社の情報を設定して下さい。")
      .arg(lines.join(QStringLiteral("、")));
}

bool ConfirmOwnSender(const Document& document, const Messages& messages)
{
  const QStringList lines = SampleSenderLinesOf(document);
  // With no sample line the test ends here and no question appears; otherwise the user's answer is
  // the result.
  return lines.isEmpty() || messages.AskYesNo(SampleSenderQuestion(lines));
}

} // namespace kestrix
