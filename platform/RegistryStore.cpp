#include "platform/RegistryStore.h"

#include "core/Characters.h"
#include "platform/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kestrix {

namespace {

// Bumped whenever the tables change; a file of a newer layout is refused
// rather than misread.
constexpr int kSchemaVersion = 1;

// Names of keys and values are stored as written; the NOCASE collation folds
// exactly the ASCII letters, which is the comparison the registry's names need.
// Keys enumerate through the (parent, name) index, so no sort is ever needed.
constexpr const char* kSchema = R"sql(
CREATE TABLE reg_key(
  id     INTEGER PRIMARY KEY,
  parent INTEGER REFERENCES reg_key(id) ON DELETE CASCADE,
  name   TEXT NOT NULL COLLATE NOCASE,
  UNIQUE(parent, name)
);
CREATE TABLE reg_value(
  key_id INTEGER NOT NULL REFERENCES reg_key(id) ON DELETE CASCADE,
  name   TEXT NOT NULL COLLATE NOCASE,
  seq    INTEGER NOT NULL,
  type   INTEGER NOT NULL,
  data   BLOB NOT NULL,
  PRIMARY KEY(key_id, name)
) WITHOUT ROWID;
-- Every value of one name across all keys, with its data, in one range: the
-- history list reads a few values of every document through it without
-- touching the rest of each document.
CREATE INDEX reg_value_by_name ON reg_value(name, key_id, type, data);
INSERT INTO reg_key(id, parent, name) VALUES(1, NULL, '');
)sql";

constexpr const char* kStatementSql[] = {
  /* kFindSubkey */ "SELECT id FROM reg_key WHERE parent = ?1 AND name = ?2",
  /* kInsertSubkey */ "INSERT INTO reg_key(parent, name) VALUES(?1, ?2)",
  /* kSubkeys */ "SELECT id, name FROM reg_key WHERE parent = ?1 ORDER BY name",
  /* kDeleteKey */ "DELETE FROM reg_key WHERE id = ?1",
  /* kDeleteSubkeys */ "DELETE FROM reg_key WHERE parent = ?1",
  /* kDeleteKeyValues */ "DELETE FROM reg_value WHERE key_id = ?1",
  /* kValue */ "SELECT name, type, data FROM reg_value WHERE key_id = ?1 AND name = ?2",
  /* kValues */ "SELECT name, type, data FROM reg_value WHERE key_id = ?1 ORDER BY seq",
  /* kHasValues */ "SELECT 1 FROM reg_value WHERE key_id = ?1 LIMIT 1",
  /* kSetValue */
  "INSERT INTO reg_value(key_id, name, seq, type, data) "
  "VALUES(?1, ?2, (SELECT IFNULL(MAX(seq), 0) + 1 FROM reg_value WHERE key_id = ?1), ?3, ?4) "
  "ON CONFLICT(key_id, name) DO UPDATE SET type = excluded.type, data = excluded.data",
  /* kDeleteValue */ "DELETE FROM reg_value WHERE key_id = ?1 AND name = ?2",
  /* kValuesByName */ "SELECT key_id, type, data FROM reg_value WHERE name = ?1",
};

QString ReasonText(int code)
{
  switch (code & 0xff) {
  case SQLITE_READONLY:
    return QStringLiteral("ファイルが読み取り専用です。");
  case SQLITE_FULL:
    return QStringLiteral("ディスクの空き容量が足りません。");
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
    return QStringLiteral("ほかのプログラムが使用中です。");
  case SQLITE_PERM:
  case SQLITE_AUTH:
    return QStringLiteral("アクセスが許可されていません。");
  case SQLITE_CANTOPEN:
    return QStringLiteral("ファイルまたはフォルダーを開けません。");
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
    return QStringLiteral("ファイルが壊れているか、設定ファイルではありません。");
  case SQLITE_IOERR:
    return QStringLiteral("ディスクの読み書きに失敗しました。");
  default:
    return QString::fromUtf8(sqlite3_errstr(code));
  }
}

// A file without its owner's write permission is treated as read-only even
// for a user who could override it, the way the read-only attribute works.
bool LacksWritePermission(const QString& filePath)
{
  return QFileInfo::exists(filePath) && !(QFile::permissions(filePath) & QFileDevice::WriteOwner);
}

} // namespace

// One run of a prepared statement: binds, steps and always resets, so the
// cached statement is ready for the next caller even after an exception.
class RegistryStore::Query {
public:
  Query(const RegistryStore& store, sqlite3_stmt* statement, Access access)
    : m_store(store), m_statement(statement), m_access(access)
  {
  }
  ~Query()
  {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& Bind(int index, int64_t number)
  {
    Check(sqlite3_bind_int64(m_statement, index, number));
    return *this;
  }
  Query& Bind(int index, const QString& text)
  {
    const QByteArray utf8 = text.toUtf8();
    Check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Query& Bind(int index, const QByteArray& blob)
  {
    Check(blob.isEmpty() ? sqlite3_bind_zeroblob(m_statement, index, 0)
                         : sqlite3_bind_blob(m_statement, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // True while there is a row to read.
  bool Step()
  {
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
      return true;
    if (code != SQLITE_DONE)
      m_store.Raise(m_access, code);
    return false;
  }
  int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }
  QString Text(int column) const
  {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
  }
  QByteArray Blob(int column) const
  {
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    return QByteArray(blob, sqlite3_column_bytes(m_statement, column));
  }
  RegistryValue ValueAt(int column) const
  {
    return {Text(column), uint32_t(Integer(column + 1)), Blob(column + 2)};
  }

private:
  void Check(int code) const
  {
    if (code != SQLITE_OK)
      m_store.Raise(m_access, code);
  }

  const RegistryStore& m_store;
  sqlite3_stmt* m_statement;
  Access m_access;
};

RegistryStore::RegistryStore(const QString& filePath, OpenMode mode)
  : m_filePath(filePath)
{
  const bool memory = filePath == QLatin1String(":memory:");
  const bool exists = !memory && QFileInfo::exists(filePath);
  if (mode == OpenMode::ReadOnly && !memory && !exists)
    throw StoreError(m_filePath, StoreAction::Open, QStringLiteral("ファイルがありません。"));

  // The ways to open the file, tried in turn. A store file or folder
  // without write permission is still read: a WAL database needs its shared
  // index beside it, and when that cannot be made the file is read as it is
  // on disk (nothing can be writing it then).
  const QByteArray encodedPath = QFile::encodeName(filePath);
  const QByteArray uri = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()).toEncoded();
  std::vector<std::pair<QByteArray, int>> attempts;
  if (mode == OpenMode::ReadWrite && !LacksWritePermission(filePath))
    attempts.emplace_back(encodedPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (exists) {
    attempts.emplace_back(uri + "?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!QFileInfo::exists(filePath + QStringLiteral("-wal")))
      attempts.emplace_back(uri + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }
  if (mode == OpenMode::ReadWrite && !exists && !memory)
    QDir().mkpath(QFileInfo(filePath).absolutePath());

  int code = SQLITE_CANTOPEN;
  for (const auto& [name, flags] : attempts) {
    code = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (code == SQLITE_OK) {
      sqlite3_extended_result_codes(m_db, 1);
      sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
      try {
        Execute("PRAGMA foreign_keys = ON", Access::Open);
        CreateSchema();
        return;
      } catch (const StoreError&) {
        code = m_lastCode;
        sqlite3_close(m_db);
        m_db = nullptr;
        // Only a file that could not be reached this way is tried another way;
        // a damaged or foreign file is refused at once.
        const int primary = code & 0xff;
        if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_IOERR)
          throw;
        continue;
      } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
      }
    }
    sqlite3_close(m_db);
    m_db = nullptr;
  }
  Raise(StoreAction::Open, code);
}

RegistryStore::~RegistryStore()
{
  if (!m_db)
    return;
  if (InTransaction())
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  for (sqlite3_stmt* statement : m_statements)
    sqlite3_finalize(statement);
  sqlite3_close(m_db);
}

void RegistryStore::CreateSchema()
{
  const auto integer = [this](const char* sql) {
    int64_t value = 0;
    const int code = sqlite3_exec(
      m_db, sql,
      [](void* result, int, char** texts, char**) {
        *static_cast<int64_t*>(result) = texts[0] ? std::atoll(texts[0]) : 0;
        return 0;
      },
      &value, nullptr);
    if (code != SQLITE_OK)
      Raise(Access::Open, code);
    return value;
  };
  const int64_t version = integer("PRAGMA user_version");
  if (version > kSchemaVersion)
    throw StoreError(m_filePath, StoreAction::Open, QStringLiteral("新しいバージョンのプログラムで作られた形式です。"));
  if (version < kSchemaVersion) {
    // Only an empty database becomes a store: tables of another program's
    // database are never touched.
    if (integer("SELECT count(*) FROM sqlite_schema") != 0)
      Raise(Access::Open, SQLITE_NOTADB);
    if (IsReadOnly())
      throw StoreError(m_filePath, StoreAction::Open, QStringLiteral("空のファイルで、設定ファイルではありません。"));
  }
  if (!IsReadOnly()) {
    // Readers and one writer side by side, each reader on a snapshot; a
    // commit is one append to the log, so a crash leaves the old or the new
    // state. A file that cannot change its journal now keeps the old one.
    sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    Execute("PRAGMA synchronous = FULL", Access::Open);
  }
  if (version == kSchemaVersion)
    return;
  // A brand-new file: the tables and the root key appear together or not at all.
  Execute("BEGIN IMMEDIATE", Access::Open);
  try {
    Execute(kSchema, Access::Open);
    Execute(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion).toUtf8().constData(), Access::Open);
    Execute("COMMIT", Access::Open);
  } catch (...) {
    Rollback();
    throw;
  }
}

bool RegistryStore::IsReadOnly() const
{
  return sqlite3_db_readonly(m_db, "main") == 1;
}

void RegistryStore::Raise(Access access, int code) const
{
  m_lastCode = code;
  const int primary = code & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
    throw StoreDamagedError(m_filePath, access, ReasonText(code));
  throw StoreError(m_filePath, access, ReasonText(code));
}

void RegistryStore::Execute(const char* sql, Access access) const
{
  const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK)
    Raise(access, code);
}

sqlite3_stmt* RegistryStore::Prepared(StatementId id, Access access) const
{
  sqlite3_stmt*& statement = m_statements[id];
  if (!statement) {
    const int code = sqlite3_prepare_v3(m_db, kStatementSql[id], -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK)
      Raise(access, code);
  }
  return statement;
}

int64_t RegistryStore::Generation() const
{
  // Made by the first restore: a store without the table was never restored,
  // and a program of the same layout that does not know it reads on as before.
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'store_generation'", -1,
                                &statement, nullptr);
  if (code != SQLITE_OK)
    Raise(Access::Read, code);
  code = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (code == SQLITE_DONE)
    return 0;
  if (code != SQLITE_ROW)
    Raise(Access::Read, code);
  code = sqlite3_prepare_v2(m_db, "SELECT generation FROM store_generation WHERE id = 1", -1, &statement, nullptr);
  if (code != SQLITE_OK)
    Raise(Access::Read, code);
  code = sqlite3_step(statement);
  const int64_t generation = code == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_finalize(statement);
  if (code != SQLITE_ROW && code != SQLITE_DONE)
    Raise(Access::Read, code);
  return generation;
}

void RegistryStore::AdvanceGeneration()
{
  Execute("CREATE TABLE IF NOT EXISTS store_generation(id INTEGER PRIMARY KEY CHECK(id = 1), generation INTEGER NOT NULL);"
          "INSERT INTO store_generation(id, generation) VALUES(1, 1)"
          " ON CONFLICT(id) DO UPDATE SET generation = generation + 1;",
          Access::Write);
}

void RegistryStore::Begin()
{
  m_writing = false;
  Execute("BEGIN", Access::Read);
}

void RegistryStore::BeginWrite()
{
  if (m_writing)
    return;
  if (IsReadOnly())
    Raise(Access::Write, SQLITE_READONLY);
  // A read snapshot cannot always become a write (another writer may have
  // committed since): end it and take the write lock up front, which lets the
  // busy timeout wait for another writer.
  if (InTransaction())
    Execute("COMMIT", Access::Read);
  const int code = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    // Reading goes on in a transaction of its own, as before, so the caller's
    // Commit or Rollback still has one to end.
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    Raise(Access::Write, code);
  }
  m_writing = true;
}

void RegistryStore::Commit()
{
  m_writing = false;
  const int code = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    Rollback();
    Raise(Access::Write, code);
  }
}

void RegistryStore::Rollback()
{
  m_writing = false;
  if (InTransaction())
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool RegistryStore::InTransaction() const
{
  return m_db && !sqlite3_get_autocommit(m_db);
}

namespace {

// Names are compared and stored as UTF-8 text: a lone surrogate would turn
// into a replacement character and a NUL would end the comparison, so two
// different names could meet in one.
bool IsStorableText(const QString& name)
{
  return QStringView(name).isValidUtf16() && !name.contains(QChar(0));
}

} // namespace

bool RegistryStore::IsValidKeyName(const QString& name)
{
  return !name.isEmpty() && name.size() <= kMaxKeyNameLength && !name.contains(u'\\') && !HasLineBreak(name) &&
         IsStorableText(name);
}

QString RegistryStore::KeyNameRefusal(const QString& name)
{
  if (!IsStorableText(name))
    return QStringLiteral("キーの名前[%1]に文字として正しくないものが含まれています。").arg(name);
  return QStringLiteral("キーの名前[%1]は255文字以内で、「\\」や改行を含まないものにして下さい。").arg(name);
}

bool RegistryStore::IsValidValueName(const QString& name)
{
  return !HasLineBreak(name) && IsStorableText(name);
}

QString RegistryStore::ValueNameRefusal(const QString& name)
{
  return QStringLiteral("値の名前[%1]に改行か、文字として正しくないものが含まれています。").arg(name);
}

std::optional<RegistryStore::KeyId> RegistryStore::FindSubkey(KeyId parent, const QString& name) const
{
  Query query(*this, Prepared(kFindSubkey, Access::Read), Access::Read);
  query.Bind(1, parent).Bind(2, name);
  if (!query.Step())
    return std::nullopt;
  return query.Integer(0);
}

RegistryStore::KeyId RegistryStore::CreateSubkey(KeyId parent, const QString& name)
{
  if (!IsValidKeyName(name))
    throw StoreKeyNameError(m_filePath, StoreAction::Write, KeyNameRefusal(name));
  if (const auto existing = FindSubkey(parent, name))
    return *existing;
  Query query(*this, Prepared(kInsertSubkey, Access::Write), Access::Write);
  query.Bind(1, parent).Bind(2, name).Step();
  return sqlite3_last_insert_rowid(m_db);
}

std::vector<std::pair<RegistryStore::KeyId, QString>> RegistryStore::Subkeys(KeyId parent) const
{
  std::vector<std::pair<KeyId, QString>> subkeys;
  Query query(*this, Prepared(kSubkeys, Access::Read), Access::Read);
  query.Bind(1, parent);
  while (query.Step())
    subkeys.emplace_back(query.Integer(0), query.Text(1));
  return subkeys;
}

void RegistryStore::DeleteKey(KeyId key)
{
  if (key == kRootKey) {
    Query(*this, Prepared(kDeleteSubkeys, Access::Write), Access::Write).Bind(1, key).Step();
    Query(*this, Prepared(kDeleteKeyValues, Access::Write), Access::Write).Bind(1, key).Step();
    return;
  }
  Query(*this, Prepared(kDeleteKey, Access::Write), Access::Write).Bind(1, key).Step();
}

std::optional<RegistryValue> RegistryStore::Value(KeyId key, const QString& name) const
{
  Query query(*this, Prepared(kValue, Access::Read), Access::Read);
  query.Bind(1, key).Bind(2, name);
  if (!query.Step())
    return std::nullopt;
  return query.ValueAt(0);
}

std::vector<RegistryValue> RegistryStore::Values(KeyId key) const
{
  std::vector<RegistryValue> values;
  Query query(*this, Prepared(kValues, Access::Read), Access::Read);
  query.Bind(1, key);
  while (query.Step())
    values.push_back(query.ValueAt(0));
  return values;
}

bool RegistryStore::HasValues(KeyId key) const
{
  Query query(*this, Prepared(kHasValues, Access::Read), Access::Read);
  return query.Bind(1, key).Step();
}

void RegistryStore::SetValue(KeyId key, const RegistryValue& value)
{
  if (!IsValidValueName(value.name))
    throw StoreKeyNameError(m_filePath, StoreAction::Write, ValueNameRefusal(value.name));
  Query query(*this, Prepared(kSetValue, Access::Write), Access::Write);
  query.Bind(1, key).Bind(2, value.name).Bind(3, int64_t(value.type)).Bind(4, value.data).Step();
}

void RegistryStore::DeleteValue(KeyId key, const QString& name)
{
  Query query(*this, Prepared(kDeleteValue, Access::Write), Access::Write);
  query.Bind(1, key).Bind(2, name).Step();
}

std::vector<std::pair<QString, QStringList>> RegistryStore::SubkeyTexts(KeyId parent,
                                                                        const QStringList& valueNames) const
{
  // The subkeys in enumeration order, each with its place in that order.
  std::vector<QString> names;
  std::vector<std::pair<int64_t, size_t>> byKeyId;
  {
    Query keys(*this, Prepared(kSubkeys, Access::Read), Access::Read);
    keys.Bind(1, parent);
    while (keys.Step()) {
      byKeyId.emplace_back(keys.Integer(0), names.size());
      names.push_back(keys.Text(1));
    }
  }
  // The by-name index yields values in key-id order; collecting them in that
  // order keeps every write next to the previous one.
  std::sort(byKeyId.begin(), byKeyId.end());
  std::vector<QStringList> texts(byKeyId.size());

  // One range of the index per value name: the long values nobody asked for
  // (a document's item rows) are never read. Values of that name under other
  // keys are passed over while walking both in key-id order.
  sqlite3_stmt* statement = Prepared(kValuesByName, Access::Read);
  for (int i = 0; i < valueNames.size() && !byKeyId.empty(); ++i) {
    Query values(*this, statement, Access::Read);
    values.Bind(1, valueNames[i]);
    size_t next = 0;
    while (next < byKeyId.size() && values.Step()) {
      const int64_t key = values.Integer(0);
      while (next < byKeyId.size() && byKeyId[next].first < key)
        ++next;
      if (next == byKeyId.size() || byKeyId[next].first != key)
        continue;
      const uint32_t type = uint32_t(values.Integer(1));
      if (type != REG_SZ && type != REG_EXPAND_SZ)
        continue;
      const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, 2));
      QStringList& row = texts[next];
      if (row.isEmpty())
        row.resize(valueNames.size());
      row[i] = TextOfUtf16Le(blob, sqlite3_column_bytes(statement, 2));
    }
  }

  std::vector<std::pair<QString, QStringList>> rows(names.size());
  for (size_t j = 0; j < byKeyId.size(); ++j) {
    const size_t place = byKeyId[j].second;
    if (texts[j].isEmpty())
      texts[j].resize(valueNames.size());
    rows[place] = {std::move(names[place]), std::move(texts[j])};
  }
  return rows;
}

} // namespace kestrix
