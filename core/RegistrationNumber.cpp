/*
 * Normalises a typed registration number to "T" and its digits by folding widths, dropping
 * separators and then checking length, prefix and digits in that order.
 */
#include "core/RegistrationNumber.h"

#include "core/Characters.h"
#include "core/WidthFolding.h"

namespace kestrix {

std::optional<QString> ReadRegistrationNumber(const QString& text)
{
  QString folded;
  for (const QChar c : ToHalfWidth(text)) {
    if (c == u' ' || c == u'-' || c == u'\t')
      continue;
    folded += c;
  }
  // Must precede the length check, which would turn a blank entry into a refusal.
  if (folded.isEmpty())
    return QString();
  if (folded.size() != 1 + kRegistrationNumberDigits || (folded[0] != u'T' && folded[0] != u't'))
    return std::nullopt;
  for (qsizetype i = 1; i < folded.size(); ++i)
    if (!IsAsciiDigit(folded[i]))
      return std::nullopt;
  folded[0] = u'T';
  return folded;
}

QString RegistrationNumberRefusal()
{
  return QStringLiteral("登録番号の形式が正しくありません。\n"
                        "「T」に続けて13桁の数字を入力して下さい。（例：T1234567890123）");
}

} // namespace kestrix
