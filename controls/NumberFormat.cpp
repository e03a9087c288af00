/*
 * Prints one real number by a printf-style format. FormatNumber walks the format once, gathers the
 * literal text on both sides of the conversion and checks the conversion's form by hand, so that
 * snprintf, reached through PrintOne, gets a spec that fits its single argument. Whole-number
 * conversions receive the value as a 64-bit integer, real ones as the double it is.
 */
#include "controls/NumberFormat.h"

#include "core/Characters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace kestrix {

namespace {

constexpr int kMaxFieldDigits = 2;  // width and precision up to 99

bool IsIntegerConversion(QChar c)
{
  return QStringLiteral("diuoxX").contains(c);
}

bool IsRealConversion(QChar c)
{
  return QStringLiteral("fFeEgGaA").contains(c);
}

// Reads up to kMaxFieldDigits digits at pos; false when there are more.
bool SkipDigits(const QString& format, qsizetype& pos)
{
  int digits = 0;
  while (pos < format.size() && IsAsciiDigit(format.at(pos))) {
    ++pos;
    // The third digit fails, so "%100d" is refused while "%99d" passes; no digits at all is
    // accepted too.
    if (++digits > kMaxFieldDigits)
      return false;
  }
  return true;
}

template <typename T>
std::string Print(const std::string& spec, T value)
{
  // The first call writes nothing and returns the length. The buffer takes one more character for
  // the terminating zero, which resize then drops.
  const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (length < 0)
    return {};
  std::string text(size_t(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), spec.c_str(), value);
  text.resize(size_t(length));
  return text;
}

std::string PrintOne(const std::string& spec, double value, bool integer)
{
  if (!integer)
    return Print(spec, value);
  // Truncated like a whole-number field reads a real, and clamped so the
  // conversion to 64 bits stays defined.
  double whole = std::isnan(value) ? 0.0 : std::trunc(value);
  // The bound is 2^63 - 1024, the largest double below 2^63. The maximum of long long would round
  // up to 2^63 as a double, and casting that is undefined.
  whole = std::clamp(whole, -9223372036854774784.0, 9223372036854774784.0);
  const auto number = static_cast<long long>(whole);
  const char conversion = spec.back();
  // "%05d" becomes "%05lld", to match the 64-bit argument.
  const std::string withLength = spec.substr(0, spec.size() - 1) + "ll" + conversion;
  if (conversion == 'd' || conversion == 'i')
    return Print(withLength, number);
  return Print(withLength, static_cast<unsigned long long>(number));
}

} // namespace

std::optional<QString> FormatNumber(const QString& format, double value)
{
  QString prefix;
  QString suffix;
  std::string spec;
  bool integer = false;
  bool found = false;

  for (qsizetype pos = 0; pos < format.size();) {
    const QChar c = format.at(pos);
    if (c != u'%') {
      (found ? suffix : prefix) += c;
      ++pos;
      continue;
    }
    if (pos + 1 < format.size() && format.at(pos + 1) == u'%') {
      (found ? suffix : prefix) += u'%';
      pos += 2;
      continue;
    }
    if (found)
      return std::nullopt;  // a second conversion
    const qsizetype start = pos++;
    while (pos < format.size() && QStringLiteral("-+ #0").contains(format.at(pos)))
      ++pos;
    if (!SkipDigits(format, pos))
      return std::nullopt;
    if (pos < format.size() && format.at(pos) == u'.') {
      ++pos;
      if (!SkipDigits(format, pos))
        return std::nullopt;
    }
    if (pos >= format.size())
      return std::nullopt;
    const QChar conversion = format.at(pos);
    if (IsIntegerConversion(conversion))
      integer = true;
    else if (!IsRealConversion(conversion))
      return std::nullopt;
    ++pos;
    // "Total %.1f%%" with 12.34 splits into "Total ", "%.1f" and "%", giving "Total 12.3%".
    spec = format.mid(start, pos - start).toStdString();
    found = true;
  }
  if (!found)
    return std::nullopt;
  return prefix + QString::fromStdString(PrintOne(spec, value, integer)) + suffix;
}

} // namespace kestrix
