#pragma once

#include "app/Result.h"

#include <QString>
#include <QStringList>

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

  QWidget* m_owner;
  QString m_appCaption;
};

} // namespace kestrix
