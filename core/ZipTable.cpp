#include "core/ZipTable.h"

#include "core/Characters.h"
#include "core/CsvFields.h"
#include "core/ShiftJis.h"
#include "core/WidthFolding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace kestrix {

namespace {

bool CodeLess(const ZipRecord& a, const ZipRecord& b)
{
  return a.Code < b.Code;
}

} // namespace

Result<void> ZipTable::LoadZipTable(const QString& path)
{
  Clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Failure{QStringLiteral("郵便番号ファイル[%1]を読み込めません。").arg(QDir::toNativeSeparators(path)),
                   FailureKind::NotReadable};
  const QByteArray bytes = file.readAll();
  AppendZipLines(bytes);
  return {};
}

// What reading one file keeps from line to line.
struct ZipTable::LineReader {
  // A prefecture or city whose bytes equal those of the last one read is
  // the same text: it shares that text instead of being decoded and held
  // again. Lines come grouped by place, so a nationwide table decodes and
  // stores each name about once.
  struct RepeatedField {
    QByteArray bytes;
    QString text;
  };

  QString Decode(QByteArrayView bytes)
  {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
      return QString::fromLatin1(bytes);
    if (utf8)
      return QString::fromUtf8(bytes);
    // Decoded into a buffer kept for the whole file, then copied at its
    // exact size: the decoder reserves room for the worst case.
    decoder.DecodeReplacing(bytes, decoded);
    return QString(decoded.constData(), decoded.size());
  }

  QString DecodeRepeated(QByteArrayView bytes, RepeatedField& last)
  {
    if (last.bytes != bytes) {
      last.bytes = bytes.toByteArray();
      last.text = Decode(bytes);
    }
    return last.text;
  }

  bool utf8 = false;
  Cp932Decoder decoder;
  QString decoded;
  RepeatedField prefecture;
  RepeatedField city;
};

void ZipTable::AppendZipLines(QByteArrayView bytes)
{
  // Japan Post publishes the table in Shift_JIS and in UTF-8. The whole file
  // decides: Shift_JIS text of any length is practically never valid UTF-8,
  // and UTF-8 read as Shift_JIS would give every address as mojibake.
  LineReader reader;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    bytes = bytes.sliced(3);
    reader.utf8 = true;
  } else {
    reader.utf8 = bytes.isValidUtf8();
  }
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  m_records.reserve(m_records.size() + size_t(std::count(begin, end, '\n')) + 1);
  for (const char* lineStart = begin; lineStart < end;) {
    const void* found = std::memchr(lineStart, '\n', size_t(end - lineStart));
    const char* lineEnd = found ? static_cast<const char*>(found) : end;
    QByteArrayView line(lineStart, lineEnd - lineStart);
    // CR LF counts as one line end, and only the LF is left of it when the
    // pieces are measured.
    if (line.endsWith('\r'))
      line.chop(1);
    while (line.size() > kZipLineBytes) {
      AppendLine(line.first(kZipLineBytes), reader);
      line = line.sliced(kZipLineBytes);
    }
    AppendLine(line, reader);
    lineStart = lineEnd + 1;
  }
}

void ZipTable::AppendLine(QByteArrayView line, LineReader& reader)
{
  // The split works on the bytes: Shift_JIS never uses the bytes of the
  // comma or the double quote inside a two-byte character.
  ZipRecord record;
  const qsizetype count = VisitCsvFields(line, [&reader, &record, n = 0](QByteArrayView field) mutable {
    switch (n++) {
    case 0: record.Code = reader.Decode(field); break;
    case 1: record.Prefecture = reader.DecodeRepeated(field, reader.prefecture); break;
    case 2: record.City = reader.DecodeRepeated(field, reader.city); break;
    case 3: record.Town = reader.Decode(field); break;
    default: break;
    }
  });
  if (count == 4)
    Append(std::move(record));
}

void ZipTable::Append(ZipRecord record)
{
  m_records.push_back(std::move(record));
  m_sorted = m_records.size() < 2;
}

void ZipTable::Clear()
{
  m_records.clear();
  m_sorted = true;
}

void ZipTable::Sort()
{
  // A stable sort keeps the file's order among lines of one code, so a
  // lookup finds the first of them. A file already in code order, as the
  // published lists are, costs one pass.
  if (!std::is_sorted(m_records.begin(), m_records.end(), CodeLess))
    std::stable_sort(m_records.begin(), m_records.end(), CodeLess);
  m_sorted = true;
}

std::optional<ZipRecord> ZipTable::LookupZip(const QString& code)
{
  if (m_records.empty())
    return std::nullopt;
  if (!m_sorted)
    Sort();
  const auto found = std::lower_bound(m_records.begin(), m_records.end(), code,
                                      [](const ZipRecord& record, const QString& c) { return record.Code < c; });
  if (found == m_records.end() || found->Code != code)
    return std::nullopt;
  return *found;
}

QString FindZipTable(const QStringList& folders)
{
  for (const QString& folder : folders) {
    if (folder.isEmpty())
      continue;
    const QFileInfo file(QDir(folder), QString::fromLatin1(kZipTableFileName));
    if (file.isFile())
      return file.filePath();
  }
  return QString();
}

QString ZipCodeDigits(const QString& typed)
{
  QString digits;
  for (const QChar c : ToHalfWidth(typed)) {
    if (IsAsciiDigit(c))
      digits += c;
  }
  return digits;
}

ZipTableLoader::~ZipTableLoader()
{
  // The reading thread writes into this object: it must end first.
  if (m_reading.valid())
    m_reading.wait();
}

void ZipTableLoader::Start(const QString& path)
{
  m_deferred.reset();
  Wait();
  m_loaded = false;
  if (path.isEmpty()) {
    m_table.Clear();
    return;
  }
  m_reading = std::async(std::launch::async, [this, path] { return m_table.LoadZipTable(path).ok(); });
}

void ZipTableLoader::Defer(const QString& path)
{
  Start(QString());
  m_deferred = path;
}

void ZipTableLoader::StartDeferred()
{
  if (!m_deferred)
    return;
  // A copy: Start forgets the deferred path before it reads.
  const QString path = *m_deferred;
  Start(path);
}

bool ZipTableLoader::Finished() const
{
  if (m_deferred)
    return false;
  return !m_reading.valid() || m_reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

ZipTable& ZipTableLoader::Table()
{
  Wait();
  return m_table;
}

bool ZipTableLoader::Loaded()
{
  Wait();
  return m_loaded;
}

void ZipTableLoader::Wait()
{
  StartDeferred();
  if (m_reading.valid())
    m_loaded = m_reading.get();
}

} // namespace kestrix
