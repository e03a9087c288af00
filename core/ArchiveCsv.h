#pragma once

#include "core/ArchiveEntry.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kestrix {

// The CSV a tax officer's download request is answered with: a heading line,
// then one line per entry (date, counterparty, amount, number, kind, file,
// SHA-256, time archived, version, the entry corrected, reason, by whom),
// every field quoted, lines ended by CR LF.
QString ArchiveCsvText(const std::vector<ArchiveEntry>& entries);

enum class CsvEncoding { Utf8WithBom, ShiftJis };

// The text in the encoding; unrepresentable counts the characters Shift_JIS
// cannot hold, which are written as "?".
QByteArray EncodeCsv(const QString& text, CsvEncoding encoding, int* unrepresentable = nullptr);

} // namespace kestrix
