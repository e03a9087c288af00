#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace kestrix {

// A document number pattern as the user writes it in the options: plain
// text with fields in braces. {yyyy}, {yy}, {mm} and {dd} are the parts of
// the document's date (two digits for all but the year); a field of zeros,
// {000} or {0000}, is the running counter with at least that many digits.
// Any other text, braces included, is kept as written.
//
// Counters run per period: the pattern with its date fields filled in
// (NumberCounterName). "INV-{yyyy}-{0000}" counts INV-2026-0001,
// INV-2026-0002 …, and starts again at INV-2027-0001 with the new year,
// without ever giving one number twice.

// True when the pattern has a counter field; a pattern without one would give
// every document the same number.
bool HasNumberCounter(const QString& pattern);

// The name the counter of the pattern's period at that date is kept under:
// the pattern with its date fields filled and the counter field left as written.
QString NumberCounterName(const QString& pattern, const QDate& date);

// The number the pattern gives at that date with that counter.
QString FormatDocumentNumber(const QString& pattern, const QDate& date, int64_t counter);

} // namespace kestrix
