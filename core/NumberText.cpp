#include "core/NumberText.h"

#include <charconv>
#include <cmath>

namespace kestrix {

namespace {

constexpr double kInt64Bound = 9223372036854775808.0;  // 2^63

// v in fixed notation with `precision` decimals, rounded to nearest, as
// "%.*f" prints it but never with the decimal point of the user's locale.
// Precision is at most 308 here: larger ones scale every value to infinity
// or NaN first, and v is at most kMaxAmountMagnitude.
QString PrintFixed(double v, int precision)
{
  char buf[512];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
  Q_ASSERT(ec == std::errc());
  return ec == std::errc() ? QString::fromLatin1(buf, end - buf) : QString();
}

} // namespace

QString FormatAmount(Amount x, int32_t decimals, int32_t mode, bool trim)
{
  if (!x)
    return {};
  if (decimals == 0) {
    const double v = RoundToInteger(*x, mode);
    if (std::fabs(v) < kInt64Bound)
      return QString::number(static_cast<qint64>(v));  // drops the fraction of other modes
    // Larger doubles are all whole numbers; they are written exactly rather
    // than through a 64-bit integer, which cannot hold them.
    if (!(std::fabs(v) <= kMaxAmountMagnitude))
      return {};
    return PrintFixed(v, 0);
  }

  const double v = decimals > 0 ? RoundToDecimals(*x, {decimals, mode}) : RoundToInteger(*x, mode);
  if (!(std::fabs(v) <= kMaxAmountMagnitude))
    return {};
  QString text = PrintFixed(v, decimals > 0 ? decimals : 6);
  if (trim) {
    // The text always holds a point, so the zeros of the integer part stay.
    qsizetype end = text.size();
    while (text[end - 1] == u'0')
      --end;
    if (text[end - 1] == u'.')
      --end;
    text.truncate(end);
  }
  return text;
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

QString DisplayText(Amount x, const RoundingRule& rule)
{
  return AddThousandsSeparators(FormatAmount(x, rule.NumberOfDecimal, rule.RoundType, true));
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
