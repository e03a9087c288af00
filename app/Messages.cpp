#include "app/Messages.h"

#include <QMessageBox>

namespace kestrix {

namespace {

constexpr int kMaxMessageLength = 511;

} // namespace

Messages::Messages(QWidget* owner) : m_owner(owner), m_appCaption(QStringLiteral("Kestrix フリー版")) {}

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
  return text.left(kMaxMessageLength);
}

void Messages::ShowMessage(bool error, const QString& format, const QStringList& args) const
{
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, m_appCaption,
                  FormatMessage(format, args), QMessageBox::Ok, m_owner);
  box.exec();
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
