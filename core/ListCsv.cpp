/*
 * Turns comma-separated list files into rows of text fields and back, and words the problems for a
 * message. Reading settles one encoding for the whole file, then takes each line through decoding,
 * splitting, a column count and the caller's check; a line that fails a step becomes a numbered
 * problem and the rest carry on. Writing numbers its lines the same way, so both kinds of report
 * point at a line of the file.
 */
#include "core/ListCsv.h"

#include "core/CsvFields.h"
#include "core/ShiftJis.h"

namespace kestrix {

namespace {

QString JoinedLine(const QStringList& fields)
{
  QStringList quoted;
  quoted.reserve(fields.size());
  for (const QString& field : fields)
    quoted.append(QuotedCsvField(field));
  return quoted.join(u',');
}

} // namespace

CsvTable ReadCsvTable(QByteArrayView bytes, const QStringList& headings, const CsvRowCheck& check)
{
  bool utf8 = false;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    bytes = bytes.sliced(3);
    utf8 = true;
  } else {
    // Plain ASCII passes here too.
    utf8 = bytes.isValidUtf8();
  }
  Cp932Decoder decoder;
  CsvTable table;
  int lineNumber = 0;
  qsizetype start = 0;
  while (start < bytes.size()) {
    // Splitting raw bytes before decoding works because 0x0A is never the second byte of a
    // Shift_JIS character.
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
      end = bytes.size();
    QByteArrayView line = bytes.sliced(start, end - start);
    start = end + 1;
    // Counted before any line is skipped, so blank lines keep the reported numbers true to the
    // file.
    ++lineNumber;
    if (line.endsWith('\r'))
      line.chop(1);
    if (line.trimmed().isEmpty())
      continue;
    QString text;
    if (utf8) {
      text = QString::fromUtf8(line);
    } else if (const auto decoded = decoder.Decode(line)) {
      text = *decoded;
    } else {
      table.problems.push_back({lineNumber, QStringLiteral("Shift_JISとして読めない文字があります。")});
      continue;
    }
    QStringList fields = SplitCsvFields(text);
    if (lineNumber == 1 && fields == headings)
      continue;
    if (fields.size() > headings.size()) {
      table.problems.push_back(
        {lineNumber, QStringLiteral("項目が多すぎます（%1項目まで）。").arg(headings.size())});
      continue;
    }
    // Padding comes before the check, which can then index every column.
    while (fields.size() < headings.size())
      fields.append(QString());
    // The check may rewrite the fields, so the row stored below is its version.
    if (const QString reason = check ? check(fields) : QString(); !reason.isEmpty()) {
      table.problems.push_back({lineNumber, reason});
      continue;
    }
    table.rows.push_back(std::move(fields));
  }
  return table;
}

CsvFile WriteCsvTable(const std::vector<QStringList>& rows, const QStringList& headings, CsvEncoding encoding)
{
  CsvFile file;
  const bool utf8 = encoding == CsvEncoding::Utf8;
  if (utf8)
    file.bytes.append("\xEF\xBB\xBF");
  auto append = [&](const QStringList& fields, int lineNumber) {
    const QString line = JoinedLine(fields);
    if (utf8) {
      file.bytes.append(line.toUtf8());
    } else {
      int unrepresentable = 0;
      file.bytes.append(EncodeCp932(line, &unrepresentable));
      if (unrepresentable > 0)
        file.unwritableLines.push_back(lineNumber);
    }
    file.bytes.append("\r\n");
  };
  append(headings, 1);
  int lineNumber = 1;
  for (const QStringList& row : rows)
    append(row, ++lineNumber);
  return file;
}

QString CsvProblemLines(const std::vector<CsvLineProblem>& problems, int maxLines)
{
  QStringList lines;
  for (const CsvLineProblem& problem : problems) {
    // With 12 problems and maxLines 10, ten are listed and the last line reads "ほか2行".
    if (lines.size() == maxLines) {
      lines.append(QStringLiteral("ほか%1行").arg(problems.size() - size_t(maxLines)));
      break;
    }
    lines.append(QStringLiteral("%1行目: %2").arg(problem.line).arg(problem.reason));
  }
  return lines.join(u'\n');
}

} // namespace kestrix
