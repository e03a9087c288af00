#pragma once

#include "app/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

class QWidget;

namespace kestrix {

// The window's message boxes: modal, owned by the main window, titled with
// the application caption, one OK button.
class Messages {
public:
  explicit Messages(QWidget* owner);

  void SetAppCaption(const QString& caption) { m_appCaption = caption; }
  const QString& AppCaption() const { return m_appCaption; }

  // The format's "%s" are replaced by the arguments in order ("%%" is a
  // percent sign); at most 511 characters are shown.
  void ShowError(const QString& format, const QStringList& args = {}) const;
  void ShowInfo(const QString& format, const QStringList& args = {}) const;
  static QString FormatMessage(const QString& format, const QStringList& args);

  // A question with はい and いいえ; true for はい.
  bool AskYesNo(const QString& text) const;
  // A question with はい, いいえ and キャンセル.
  enum class Answer { Yes, No, Cancel };
  Answer AskYesNoCancel(const QString& text) const;

  // A seam for tests, set before the command that shows the boxes. From the
  // first call on, no box is shown: every message and question is recorded
  // (ShownMessages), and each question takes the next answer given here,
  // in order. A question with no answer left takes the one Escape gives
  // (いいえ, or キャンセル where it is offered), as a user who closes the box.
  enum class Box { Error, Info, Question };
  struct Shown {
    Box box;
    QString text;
  };
  void AnswerNext(Answer answer);
  // Records the boxes from now on without queueing an answer.
  void RecordMessages();
  const QList<Shown>& ShownMessages() const { return m_shown; }

  // Shows a failed command's message as an error; true when it succeeded.
  template <typename T>
  bool Report(const Result<T>& result) const
  {
    if (!result)
      ShowError(QStringLiteral("%s"), {result.error()});
    return result.ok();
  }

private:
  void ShowMessage(bool error, const QString& format, const QStringList& args) const;
  // The recorded answer to a question when a test has set the seam.
  std::optional<Answer> RecordedAnswer(const QString& text, bool withCancel) const;

  QWidget* m_owner;
  QString m_appCaption;
  bool m_recording = false;
  mutable std::deque<Answer> m_answers;
  mutable QList<Shown> m_shown;
};

} // namespace kestrix
