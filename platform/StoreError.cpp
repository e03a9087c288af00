/*
 * Composes the message of a store failure and keeps it in the exception twice, as a QString and as
 * UTF-8 for what().
 */
#include "platform/StoreError.h"

namespace kestrix {

QString StoreMessage(const QString& filePath, StoreAction action, const QString& reason)
{
  QString what;
  switch (action) {
  case StoreAction::Open:
    what = QStringLiteral("を開けません。");
    break;
  case StoreAction::Read:
    what = QStringLiteral("を読み込めません。");
    break;
  case StoreAction::Write:
    what = QStringLiteral("に書き込めません。");
    break;
  }
  // The three texts are filled in together, so a "%2" within the path is left alone.
  return QStringLiteral("設定ファイル[%1]%2\n%3").arg(filePath, what, reason);
}

StoreError::StoreError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

StoreError::StoreError(const QString& filePath, StoreAction action, const QString& reason)
  : StoreError(StoreMessage(filePath, action, reason))
{
}

} // namespace kestrix
