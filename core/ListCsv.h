#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kestrix {

// The customer and item lists as CSV files: a heading line, then one line
// per entry of comma-separated fields (quoted where they hold a comma, a
// quote or a blank at either end).

enum class CsvEncoding { Utf8, ShiftJis };

// A line of a file that was not taken, by its number in the file (from 1,
// the heading line counted), with the reason.
struct CsvLineProblem {
  int line = 0;
  QString reason;
};

struct CsvTable {
  std::vector<QStringList> rows;  // each with exactly as many fields as there are headings
  std::vector<CsvLineProblem> problems;
};

// Checks one line's fields, which it may bring to their kept form (a
// registration number written without blanks); the reason it is refused, or
// an empty text.
using CsvRowCheck = std::function<QString(QStringList& fields)>;

// Reads a file's bytes: UTF-8 when they start with its byte-order mark or are
// valid UTF-8 throughout, Shift_JIS (code page 932) otherwise, as users' tools
// save either. Empty lines are skipped, and so is a first line that holds the
// headings. A line of more fields than headings, bytes that are not text in
// the file's encoding and whatever check refuses are reported by line number;
// the other lines are taken, their missing last fields empty.
CsvTable ReadCsvTable(QByteArrayView bytes, const QStringList& headings, const CsvRowCheck& check);

// A file of the headings and the rows, lines ending in CR LF. UTF-8 is
// written with its byte-order mark, so spreadsheet programs read it as such.
struct CsvFile {
  QByteArray bytes;
  // Rows that have a character Shift_JIS cannot hold, by line number as
  // above; the file is not to be written when there are any.
  std::vector<int> unwritableLines;
};
CsvFile WriteCsvTable(const std::vector<QStringList>& rows, const QStringList& headings, CsvEncoding encoding);

// The problems as lines for a message: "3行目: reason", at most maxLines of
// them and a line saying how many more there are.
QString CsvProblemLines(const std::vector<CsvLineProblem>& problems, int maxLines = 10);

} // namespace kestrix
