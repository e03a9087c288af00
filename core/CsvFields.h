#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kestrix {

// Splits one line of comma-separated fields, as the item rows of a saved
// document and the postal-code file write them. Outside quotes a comma ends
// a field and a double quote starts a quoted part (the quote is dropped).
// Inside quotes two double quotes give one, a quote followed by a comma ends
// the field and the quoted part, any other quote is dropped, and commas are
// ordinary characters. An empty line has no fields; any other line has at
// least one. The line is split as it is, in UTF-16, so every character
// survives, and there is no limit on the length of a line or a field or on
// the number of fields.
QStringList SplitCsvFields(QStringView line);

// The same split, handing each field to visit(field) in order instead of
// collecting them; the field is a view of the same kind as the line. The
// view lives only during the call, so a reader that keeps few of the
// fields, or keeps them in a form of its own, copies nothing for the
// others. The byte form splits text in an encoding whose multi-byte
// characters never use the bytes of the comma and the double quote
// (Shift_JIS, UTF-8) before it is decoded. Both return the number of fields.
template <typename Visit>
qsizetype VisitCsvFields(QStringView line, Visit&& visit);
template <typename Visit>
qsizetype VisitCsvFields(QByteArrayView line, Visit&& visit);

// One field as a line writes it: between double quotes, a quote inside
// written twice. SplitCsvFields reads it back unchanged.
QString QuotedCsvField(const QString& text);

namespace csv_detail {

template <typename View>
struct Text;
template <>
struct Text<QStringView> {
  using Buffer = QString;
  static constexpr QChar quote = u'"';
  static constexpr QChar comma = u',';
};
template <>
struct Text<QByteArrayView> {
  using Buffer = QByteArray;
  static constexpr char quote = '"';
  static constexpr char comma = ',';
};

template <typename View, typename Visit>
qsizetype VisitFields(View line, Visit& visit)
{
  using T = Text<View>;
  if (line.isEmpty())
    return 0;
  // A field is made of runs of the line between the quotes that are left
  // out. A field of one run, quoted or not, is handed over as a slice of
  // the line; only a field of several runs is copied together.
  typename T::Buffer joined;
  bool isJoined = false;
  qsizetype runStart = 0;
  qsizetype runEnd = 0;
  qsizetype count = 0;
  auto addRun = [&](qsizetype from, qsizetype to) {
    if (from == to)
      return;
    if (!isJoined && runStart == runEnd) {
      runStart = from;
      runEnd = to;
    } else if (!isJoined && runEnd == from) {
      runEnd = to;
    } else {
      if (!isJoined)
        joined.append(line.sliced(runStart, runEnd - runStart));
      isJoined = true;
      joined.append(line.sliced(from, to - from));
    }
  };
  auto endField = [&] {
    visit(isJoined ? View(joined) : line.sliced(runStart, runEnd - runStart));
    ++count;
    // Only a buffer in use is emptied: emptying an unused one would allocate.
    if (isJoined)
      joined.resize(0);
    isJoined = false;
    runStart = runEnd = 0;
  };
  const qsizetype size = line.size();
  bool quoted = false;
  qsizetype i = 0;
  while (i < size) {
    qsizetype j = i;
    if (!quoted) {
      while (j < size && line[j] != T::comma && line[j] != T::quote)
        ++j;
      addRun(i, j);
      if (j == size)
        break;
      if (line[j] == T::comma)
        endField();
      else
        quoted = true;
      i = j + 1;
      continue;
    }
    while (j < size && line[j] != T::quote)
      ++j;
    addRun(i, j);
    if (j == size)
      break;
    if (j + 1 < size && line[j + 1] == T::quote) {
      addRun(j, j + 1);  // two quotes give one
      i = j + 2;
    } else if (j + 1 < size && line[j + 1] == T::comma) {
      endField();
      quoted = false;
      i = j + 2;
    } else {
      i = j + 1;  // any other quote is dropped and the quoted part goes on
    }
  }
  endField();
  return count;
}

} // namespace csv_detail

template <typename Visit>
qsizetype VisitCsvFields(QStringView line, Visit&& visit)
{
  return csv_detail::VisitFields(line, visit);
}

template <typename Visit>
qsizetype VisitCsvFields(QByteArrayView line, Visit&& visit)
{
  return csv_detail::VisitFields(line, visit);
}

} // namespace kestrix
