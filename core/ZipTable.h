#pragma once

#include "core/Result.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <future>
#include <optional>
#include <vector>

namespace kestrix {

// One line of the postal-code file.
struct ZipRecord {
  QString Code;        // as written in the file: seven digits for a code that can be found
  QString Prefecture;  // 都道府県
  QString City;        // 市区町村
  QString Town;        // 町域

  friend bool operator==(const ZipRecord&, const ZipRecord&) = default;
};

// The name of the postal-code file.
inline constexpr auto kZipTableFileName = "zip.csv";

// Pieces longer than this are read as lines of their own, so one damaged
// line cannot make a record out of the lines after it.
inline constexpr qsizetype kZipLineBytes = 511;

// The postal-code table: read once, then searched. The records are sorted
// by code at the first lookup after they changed, so reading stays a plain
// append and the sort is paid only when a code is looked up.
class ZipTable {
public:
  // Empties the table and reads the file at path: Shift_JIS (code page 932)
  // or UTF-8 (see AppendZipLines), lines ending in LF or CR LF, read in pieces of at most kZipLineBytes
  // bytes; every piece with exactly four fields becomes a record (see
  // AppendZipLines). A failure, with the table empty, when the file cannot
  // be opened ("郵便番号ファイル[…]を読み込めません。"); every lookup then
  // finds nothing.
  Result<void> LoadZipTable(const QString& path);

  // Appends a record for every line of bytes (the contents of a file) that
  // splits into exactly four fields, in the order code, prefecture, city,
  // town. Fields are split as SplitCsvFields does and kept untrimmed. The
  // bytes are UTF-8 when they start with its byte-order mark or are valid
  // UTF-8 throughout, and Shift_JIS (code page 932) otherwise; bytes that are
  // not valid code page 932 then read as U+FFFD.
  void AppendZipLines(QByteArrayView bytes);

  void Append(ZipRecord record);
  void Clear();

  // The record of code: an exact match of the whole code. Where several
  // lines share a code, the first of them in the file. Nothing for an
  // unknown code or an empty table.
  std::optional<ZipRecord> LookupZip(const QString& code);

  // The records in their present order: file order until the first lookup.
  const std::vector<ZipRecord>& Records() const { return m_records; }
  qsizetype Size() const { return qsizetype(m_records.size()); }
  bool Sorted() const { return m_sorted; }

private:
  struct LineReader;
  void AppendLine(QByteArrayView line, LineReader& reader);
  void Sort();

  std::vector<ZipRecord> m_records;
  bool m_sorted = true;
};

// The first of folders holding the postal-code file, as a path to it; empty
// when none does.
QString FindZipTable(const QStringList& folders);

// The digits of a postal code as typed: folded to half-width first, every
// other character dropped, so "〒１２３－４５６７" and "123-4567" both give
// "1234567". A code that can be looked up has seven of them.
QString ZipCodeDigits(const QString& typed);

// The program's postal-code table, read on a thread of its own so that the
// window does not wait for it. The table is handed out only to the thread
// that started the reading, which waits there for it when it is not read
// yet.
class ZipTableLoader {
public:
  ZipTableLoader() = default;
  ~ZipTableLoader();
  ZipTableLoader(const ZipTableLoader&) = delete;
  ZipTableLoader& operator=(const ZipTableLoader&) = delete;

  // Starts reading path (LoadZipTable) in the background; an empty path
  // reads nothing and leaves the table empty. Any reading under way is
  // finished first.
  void Start(const QString& path);

  // Remembers path for StartDeferred, for a reading that should not compete
  // with more urgent work (the window's first paint). Asking for the table
  // before that reads it at once. Any reading under way is finished first.
  void Defer(const QString& path);
  // Starts the deferred reading in the background; nothing when none waits.
  void StartDeferred();

  // Whether the reading has ended, without waiting for it; a deferred
  // reading has not.
  bool Finished() const;

  // The table, after waiting for the reading to end.
  ZipTable& Table();

  // Whether the file could be opened, after waiting for the reading to end.
  bool Loaded();

private:
  void Wait();

  ZipTable m_table;
  std::future<bool> m_reading;
  std::optional<QString> m_deferred;
  bool m_loaded = false;
};

} // namespace kestrix
