#pragma once

#include "core/ItemTable.h"
#include "core/ItemRowLine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>
#include <map>

namespace kestrix {

inline constexpr int kDocumentFieldCount = 10;

// The ten field controls in the order a document is written and read; their
// names are the names of the stored values.
const QStringList& DocumentFieldNames();
// Stored value name of an item row's line: "D01" … "D14", then "D15", "D16" …
// for the rows of a longer document.
QString DocumentRowKey(int row);

// Stored value name of the rows taxed at the reduced rate. An entry holds it
// only while a row is marked, so entries without marks are stored exactly
// as before and older ones read as unmarked.
inline constexpr auto kReducedRateRowsName = "ReducedRateRows";

// Stored value names of the per-document values kept beside the fields and
// rows. Each is written only when the document has it, so older entries,
// which have none of them, read and save exactly as before.
inline constexpr auto kReportTypeName = "ReportType";   // the kind, as REPORT_TYPE
inline constexpr auto kDueDateName = "DueDate";         // ISO yyyy-MM-dd
inline constexpr auto kValidUntilName = "ValidUntil";   // ISO yyyy-MM-dd
inline constexpr auto kNoteName = "Note";
inline constexpr auto kHonorificName = "Honorific";
inline constexpr auto kWithholdingName = "Withholding"; // "1" when on

// Orders value names as the store compares them: ASCII letters without
// regard to case, everything else as it is.
struct StoredNameLess {
  bool operator()(const QString& a, const QString& b) const;
};

// True for the names of the fields, the row lines and the marks: the values
// a record keeps in members of their own rather than among its extra values.
bool IsDocumentBodyValueName(const QString& name);

// One saved document: the texts of the ten field controls, in the order of
// DocumentFieldNames(), the stored texts of the item cells, and any further
// named text values of the entry. It always has the fourteen rows every
// entry stores; a longer document has more.
struct DocumentRecord {
  std::array<QString, kDocumentFieldCount> fields;
  std::vector<ItemRowCells> cells = std::vector<ItemRowCells>(size_t(kItemRowCount));
  // Rows marked as taxed at the reduced rate, row 1 first; as many as cells.
  std::vector<bool> reducedRate = std::vector<bool>(size_t(kItemRowCount));
  // Every other text value of the entry by its stored name: the values
  // above the fields that this version knows (kReportTypeName …) and any a
  // newer version wrote, which are read and written back untouched. An
  // empty text is no value at all.
  std::map<QString, QString, StoredNameLess> extras;

  // Field text by control name (YearEdit … TotalEdit); empty for another name.
  QString Field(const QString& name) const;
  void SetField(const QString& name, const QString& text);
  // Item rows are numbered 1 … RowCount() as in the grid.
  int RowCount() const { return int(cells.size()); }
  // Grows or shrinks the rows, never below kItemRowCount; new rows are empty.
  void SetRowCount(int count);
  const QString& Cell(int column, int row) const { return cells[size_t(row - 1)][size_t(column)]; }
  void SetCell(int column, int row, const QString& text) { cells[size_t(row - 1)][size_t(column)] = text; }
  bool IsReducedRate(int row) const { return row >= 1 && row <= RowCount() && reducedRate[size_t(row - 1)]; }
  void SetReducedRate(int row, bool marked) { reducedRate[size_t(row - 1)] = marked; }
  bool AnyReducedRate() const;
  // An extra value's text; empty when the entry has none. Setting an empty
  // text removes the value.
  QString Extra(const QString& name) const;
  void SetExtra(const QString& name, const QString& text);

  const QString& Year() const { return fields[0]; }
  const QString& Month() const { return fields[1]; }
  const QString& Day() const { return fields[2]; }
  const QString& Customer() const { return fields[4]; }
  const QString& Subject() const { return fields[5]; }

  bool operator==(const DocumentRecord&) const = default;
};

// The stored form of the marks: the marked rows' numbers joined by commas
// ("2,5"); empty when no row is marked.
QString ReducedRateRowsText(const std::vector<bool>& marks);
// Reads that form back for a document of rowCount rows. Anything that is not
// the number of one of its rows is passed over, so a damaged value marks no
// row it does not name.
std::vector<bool> ReducedRateRowsOfText(const QString& text, int rowCount = kItemRowCount);

// A date part typed on the page as a whole decimal number, or def when the
// text is not one.
int DatePartNumber(const QString& text, int def);

// The eight-digit date of a document key ("%04d%02d%02d"); a part of -1 shows
// as "-001" for the year and "-1" for month or day.
QString DocumentKeyDate(int year, int month, int day);

// The history key of a document: the date digits, then customer and subject
// each between double quotes, inserted exactly as typed (quotes inside are
// not doubled), all joined by commas.
QString DocumentKey(const QString& date, const QString& customer, const QString& subject);

// The key a record is saved under; date parts that are not numbers count as -1.
QString DocumentKey(const DocumentRecord& record);

} // namespace kestrix
