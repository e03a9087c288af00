#pragma once

#include "core/ArchiveCsv.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kestrix {

// Writes the entries as CSV in the encoding to path, all or nothing, after
// CheckWriteTarget. Returns the message that says so (and how many
// characters Shift_JIS could not hold), or the failure.
Result<QString> ExportArchiveCsv(const std::vector<ArchiveEntry>& entries, const QString& path, CsvEncoding encoding);

// Writes bytes to path, all or nothing, after CheckWriteTarget; fileKind
// names the file in a refusal ("CSVファイル").
Result<void> WriteWholeFile(const QString& path, const QByteArray& bytes, const QString& fileKind);

} // namespace kestrix
