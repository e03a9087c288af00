#pragma once

#include <QString>

#include <optional>

namespace kestrix {

// Applies a printf-style number format (a field's Format setting) to one
// value. The format may hold literal text, "%%" and exactly one conversion
// of the forms %[flags][width][.precision]X with X one of d i u o x X (the
// value truncated to a whole number) or f F e E g G a A (the value as it is).
// Width and precision are at most 99. Anything else (no conversion, a second
// one, "*", length modifiers, %s, %n, ...) is not a number format: the result
// is then no value and the caller keeps its built-in form. A format can thus
// never read past the one value it is given.
std::optional<QString> FormatNumber(const QString& format, double value);

} // namespace kestrix
