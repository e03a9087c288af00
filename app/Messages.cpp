/*
 * Shows messages and questions in modal boxes or, once recording is on, notes them in m_shown and
 * opens no box. AnswerNext and RecordMessages both switch recording on, and nothing here switches
 * it off. A question first asks RecordedAnswer and opens a real box only when that returns
 * nothing.
 */
#include "app/Messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace kestrix {

namespace {

constexpr int kMaxMessageLength = 511;

} // namespace

Messages::Messages(QWidget* owner) : m_owner(owner), m_appCaption(QStringLiteral("Kestrix フリー版")) {}

// Works in one pass, so a %s inside an argument stays as typed. "%s: 100%%" with "A" gives "A:
// 100%". A %s without an argument becomes empty, surplus arguments are ignored, and any other % is
// copied as it stands.
QString Messages::FormatMessage(const QString& format, const QStringList& args)
{
  // The format is always one of our own message texts; what the user typed or
  // chose only ever arrives as an argument.
  QString text;
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] == QLatin1Char('%') && i + 1 < format.size()) {
      const QChar spec = format[i + 1];
      if (spec == QLatin1Char('s')) {
        text += next < args.size() ? args[next++] : QString();
        ++i;
        continue;
      }
      if (spec == QLatin1Char('%')) {
        text += QLatin1Char('%');
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  // Cut after the arguments are filled in, so a long one can push the end of the message out.
  return text.left(kMaxMessageLength);
}

void Messages::AnswerNext(Answer answer)
{
  m_recording = true;
  // Answers queue up and are used in the order given, one for each question.
  m_answers.push_back(answer);
}

void Messages::RecordMessages()
{
  m_recording = true;
}

std::optional<Messages::Answer> Messages::RecordedAnswer(const QString& text, bool withCancel) const
{
  if (!m_recording)
    return std::nullopt;
  m_shown.append({Box::Question, text.left(kMaxMessageLength)});
  // With no answer queued, a question is taken as declined: Cancel where it is offered, otherwise
  // No.
  Answer answer = withCancel ? Answer::Cancel : Answer::No;
  if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  // A yes/no question has no Cancel, so a queued Cancel counts as No, just as Escape does in the
  // real box.
  if (!withCancel && answer == Answer::Cancel)
    answer = Answer::No;
  return answer;
}

void Messages::ShowMessage(bool error, const QString& format, const QStringList& args) const
{
  if (m_recording) {
    m_shown.append({error ? Box::Error : Box::Info, FormatMessage(format, args)});
    return;
  }
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, m_appCaption,
                  FormatMessage(format, args), QMessageBox::Ok, m_owner);
  box.exec();
}

namespace {

// The buttons carry our own captions, whatever language the toolkit speaks.
QMessageBox::StandardButton Ask(QWidget* owner, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons)
{
  QMessageBox box(QMessageBox::Question, caption, text.left(kMaxMessageLength), buttons, owner);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("はい"));
  box.button(QMessageBox::No)->setText(QStringLiteral("いいえ"));
  if (buttons & QMessageBox::Cancel) {
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    box.setEscapeButton(QMessageBox::Cancel);
  } else {
    box.setEscapeButton(QMessageBox::No);
  }
  // Enter answers はい. Escape or closing the box counts as the escape button set above, so
  // clickedButton() still names a button.
  box.setDefaultButton(QMessageBox::Yes);
  box.exec();
  return box.standardButton(box.clickedButton());
}

} // namespace

bool Messages::AskYesNo(const QString& text) const
{
  if (const std::optional<Answer> recorded = RecordedAnswer(text, false))
    return *recorded == Answer::Yes;
  return Ask(m_owner, m_appCaption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Messages::Answer Messages::AskYesNoCancel(const QString& text) const
{
  if (const std::optional<Answer> recorded = RecordedAnswer(text, true))
    return *recorded;
  switch (Ask(m_owner, m_appCaption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
  case QMessageBox::Yes: return Answer::Yes;
  case QMessageBox::No: return Answer::No;
  default: return Answer::Cancel;
  }
}

void Messages::ShowError(const QString& format, const QStringList& args) const
{
  ShowMessage(true, format, args);
}

void Messages::ShowInfo(const QString& format, const QStringList& args) const
{
  ShowMessage(false, format, args);
}

} // namespace kestrix
