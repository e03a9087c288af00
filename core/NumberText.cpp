#include "core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestrix {

namespace {

// Whether the integer part of a fixed text has at most kMaxWrittenIntegerDigits digits.
bool WithinWrittenDigits(const std::string& text)
{
  const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t point = std::min(text.find('.'), text.size());
  return point - start <= size_t(kMaxWrittenIntegerDigits);
}

} // namespace

QString FormatAmount(const ExactAmount& x, int32_t decimals, int32_t mode, bool trim)
{
  if (!x || x->IsTooLarge() || decimals > kMaxDecimals)
    return {};
  if (decimals == 0) {
    // Written as a whole number the way a 64-bit integer prints: other modes
    // drop the fraction, and zero has no sign.
    const Decimal v = RoundToInteger(*x, mode);
    Decimal::Integer whole = v.Magnitude();
    if (v.Scale() > 0)
      whole /= Decimal::PowerOfTen(v.Scale());
    const bool negative = v.IsNegative() && !whole.is_zero();
    const std::string text = Decimal(std::move(whole), 0, negative).ToFixed(0);
    return WithinWrittenDigits(text) ? QString::fromLatin1(text.data(), qsizetype(text.size())) : QString();
  }

  const Decimal v = decimals > 0 ? RoundToDecimals(*x, {decimals, mode}) : RoundToInteger(*x, mode);
  // Printing rounds to nearest, which after a rounding rule changes nothing;
  // for other modes it is the only rounding, as printf's was.
  const std::string text = v.ToFixed(decimals > 0 ? decimals : 6);
  if (!WithinWrittenDigits(text))
    return {};
  qsizetype end = qsizetype(text.size());
  if (trim) {
    // The text always holds a point, so the zeros of the integer part stay.
    while (text[size_t(end - 1)] == '0')
      --end;
    if (text[size_t(end - 1)] == '.')
      --end;
  }
  return QString::fromLatin1(text.data(), end);
}

QString FormatAmount(Amount x, int32_t decimals, int32_t mode, bool trim)
{
  if (!x || !std::isfinite(*x) || decimals > kMaxDecimals)
    return {};
  return FormatAmount(ExactAmount(Decimal(*x)), decimals, mode, trim);
}

QString AddThousandsSeparators(const QString& text)
{
  qsizetype point = text.indexOf(u'.');
  if (point < 0)
    point = text.size();
  QString result;
  result.reserve(text.size() + point / 3);
  for (qsizetype i = 0; i < point; ++i) {
    const QChar c = text[i];
    result += c;
    const qsizetype after = point - i - 1;
    if (after >= 3 && after % 3 == 0 && c != u'-')
      result += u',';
  }
  result += QStringView(text).mid(point);
  return result;
}

QString DisplayText(const ExactAmount& x, const RoundingRule& rule)
{
  return AddThousandsSeparators(FormatAmount(x, rule.NumberOfDecimal, rule.RoundType, true));
}

QString DisplayText(Amount x, const RoundingRule& rule)
{
  return AddThousandsSeparators(FormatAmount(x, rule.NumberOfDecimal, rule.RoundType, true));
}

QString StoredText(const ExactAmount& x)
{
  return FormatAmount(x, 2, Omit, true);
}

QString StoredText(Amount x)
{
  return FormatAmount(x, 2, Omit, true);
}

QString MoneyBoxText(const QString& displayText)
{
  if (displayText.isEmpty())
    return {};
  return u'\\' + displayText + u'-';
}

} // namespace kestrix
