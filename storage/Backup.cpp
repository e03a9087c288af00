#include "storage/Backup.h"

#include "platform/RegFileCodec.h"
#include "platform/RegistryStore.h"
#include "platform/StoreError.h"
#include "storage/StoreLocation.h"
#include "storage/StoreTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace kestrix {

namespace {

const QString kBackupExtension = QStringLiteral(".qxf");

// Keys below the root that a restore accepts. The program itself uses two
// (history and a document); a path names every key above it, so a deeper
// key would make a backup grow with the square of its depth.
constexpr qsizetype kMaxKeyDepth = 32;

bool HasBackupExtension(const QString& path)
{
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot >= 0 && QString::compare(name.mid(dot), kBackupExtension, Qt::CaseInsensitive) == 0;
}

// The read-only attribute's counterpart: no write permission for the owner,
// or none for this user.
bool IsReadOnlyFile(const QString& path)
{
  const QFileInfo info(path);
  return info.exists() && info.isFile() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

// True when both paths name one file: one that exists under both (through a
// hard or symbolic link too), or, for a file not there yet, the same path
// once the parts of it that exist are resolved.
bool SameFile(const QString& a, const QString& b)
{
  namespace fs = std::filesystem;
  const fs::path first = QFile::encodeName(a).toStdString();
  const fs::path second = QFile::encodeName(b).toStdString();
  std::error_code error;
  if (fs::equivalent(first, second, error))
    return true;
  const auto resolved = [](const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    const fs::path real = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : real;
  };
  return resolved(first) == resolved(second);
}

// The store's database file or one of SQLite's files beside it: writing a
// backup there would replace the data it is a backup of.
bool IsPartOfTheStore(const QString& path)
{
  const QString store = StoreFilePath();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    if (SameFile(path, store + QLatin1String(suffix)))
      return true;
  return false;
}

QString WithReason(const QString& message, const QString& reason)
{
  return reason.isEmpty() ? message : message + u'\n' + reason;
}

// The whole tree, each key before its subkeys, subkeys in enumeration order.
// The walk keeps its own stack of names, so a tree of any depth is written
// in constant stack space.
void WriteKeyTree(const RegistryStore& store, RegFileWriter& writer)
{
  struct Pending {
    RegistryStore::KeyId key;
    QString name;
    qsizetype depth;
  };
  std::vector<Pending> pending{{RegistryStore::kRootKey, QString::fromLatin1(kRegistryRootPath), 0}};
  QStringList path;
  while (!pending.empty()) {
    Pending next = std::move(pending.back());
    pending.pop_back();
    path.resize(next.depth);
    path.append(std::move(next.name));
    writer.WriteKey(path.join(u'\\'));
    for (const RegistryValue& value : store.Values(next.key))
      writer.WriteValue(value);
    auto subkeys = store.Subkeys(next.key);
    for (auto it = subkeys.rbegin(); it != subkeys.rend(); ++it)
      pending.push_back({it->first, std::move(it->second), next.depth + 1});
  }
}

// Applies a backup file to the store, key by key, refusing any key outside ours.
class RestoreVisitor : public RegFileVisitor {
public:
  explicit RestoreVisitor(RegistryStore& store)
    : m_store(store)
  {
  }

  void Key(const QString& keyPath, bool deleteKey, int line) override
  {
    const QStringList names = NamesBelowRoot(keyPath, line);
    m_key.reset();
    if (deleteKey) {
      std::optional<RegistryStore::KeyId> key = RegistryStore::kRootKey;
      for (const QString& name : names)
        if (!(key = m_store.FindSubkey(*key, name)))
          return;
      m_store.DeleteKey(*key);
      return;
    }
    RegistryStore::KeyId key = RegistryStore::kRootKey;
    for (const QString& name : names)
      key = m_store.CreateSubkey(key, name);
    m_key = key;
  }

  void Value(const RegistryValue& value, int line) override
  {
    CheckValueName(value.name, line);
    m_store.SetValue(*m_key, value);
  }
  void DeleteValue(const QString& name, int line) override
  {
    CheckValueName(name, line);
    m_store.DeleteValue(*m_key, name);
  }

private:
  static QStringList NamesBelowRoot(const QString& keyPath, int line)
  {
    const QString root = QString::fromLatin1(kRegistryRootPath);
    const bool isRoot = keyPath.compare(root, Qt::CaseInsensitive) == 0;
    if (!isRoot && !keyPath.startsWith(root + u'\\', Qt::CaseInsensitive))
      throw RegFileFormatError(line, QStringLiteral("キー[%1]はKestrixフリー版のキー[%2]の外にあります。").arg(keyPath, root));
    const QStringList names = isRoot ? QStringList() : keyPath.mid(root.size() + 1).split(u'\\');
    if (names.size() > kMaxKeyDepth)
      throw RegFileFormatError(line, QStringLiteral("キー[%1]の階層が深すぎます。キーは%2階層までにして下さい。")
                                       .arg(keyPath.size() > 200 ? keyPath.left(200) + QStringLiteral("…") : keyPath)
                                       .arg(kMaxKeyDepth));
    for (const QString& name : names)
      if (!RegistryStore::IsValidKeyName(name))
        throw RegFileFormatError(line, QStringLiteral("キー[%1]の名前が正しくありません。").arg(keyPath));
    return names;
  }

  // A name the store would refuse, or one that a later backup could not write
  // back, is refused with its line, as key names are.
  static void CheckValueName(const QString& name, int line)
  {
    if (!RegistryStore::IsValidValueName(name))
      throw RegFileFormatError(line, RegistryStore::ValueNameRefusal(name));
  }

  RegistryStore& m_store;
  std::optional<RegistryStore::KeyId> m_key; // ReadRegFile gives values only below a key that is not deleted
};

QString ExtensionMessage()
{
  return QStringLiteral("バックアップファイルの拡張子は[%1]である必要があります").arg(kBackupExtension);
}

} // namespace

void ImportRegFile(const QByteArray& content, RegistryStore& store)
{
  RestoreVisitor visitor(store);
  ReadRegFile(content, visitor);
}

bool ExportRegFile(const RegistryStore& store, QIODevice& device)
{
  RegFileWriter writer(device);
  WriteKeyTree(store, writer);
  return writer.Finish();
}

namespace {

const QString kSafetyBackupPrefix = QStringLiteral("before-restore-");

// Writes the store as it is to a new file beside the store file, so that a
// restore can always be undone; returns the file's path.
QString WriteSafetyBackup(const RegistryStore& store)
{
  const QDir folder = QFileInfo(store.FilePath()).absoluteDir();
  QDateTime when = QDateTime::currentDateTime();
  QString path;
  do {
    path = folder.filePath(kSafetyBackupPrefix + when.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + kBackupExtension);
    when = when.addMSecs(1);
  } while (QFileInfo::exists(path));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !ExportRegFile(store, file) || !file.commit())
    throw StoreError(store.FilePath(), StoreAction::Read,
                     QStringLiteral("取り込み前のデータを[%1]にバックアップできませんでした。").arg(path));
  return path;
}

// The safety backups beside the store file, oldest first: their names sort by time.
QStringList SafetyBackups(const QDir& folder)
{
  return folder.entryList({kSafetyBackupPrefix + QStringLiteral("*") + kBackupExtension}, QDir::Files, QDir::Name);
}

// Keeps the newest safety backups.
void PruneSafetyBackups(const QString& storePath)
{
  const QDir folder = QFileInfo(storePath).absoluteDir();
  QStringList names = SafetyBackups(folder);
  while (names.size() > kSafetyBackupsKept)
    QFile::remove(folder.filePath(names.takeFirst()));
}

} // namespace

QString NewestSafetyBackup()
{
  const QDir folder = QFileInfo(StoreFilePath()).absoluteDir();
  const QStringList names = SafetyBackups(folder);
  return names.isEmpty() ? QString() : folder.filePath(names.last());
}

QString BackupToFile(const QString& path)
{
  if (!HasBackupExtension(path))
    throw BackupError(ExtensionMessage());
  // A folder, a pipe or a device is never replaced by a file.
  const QFileInfo target(path);
  if (IsReadOnlyFile(path) || (target.exists() && !target.isFile()))
    throw BackupError(QStringLiteral("指定ファイル[%1]にはファイル属性などの理由で保存できません。").arg(path));
  if (IsPartOfTheStore(path))
    throw BackupError(QStringLiteral("指定ファイル[%1]は設定ファイルそのものなので、バックアップファイルにはできません。").arg(path));

  const QString failure = QStringLiteral("バックアップファイルの[%1]の書き出しに失敗しました。").arg(path);
  try {
    StoreTransaction transaction;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
      throw BackupError(WithReason(failure, QStringLiteral("保存先のフォルダーがないか、書き込みが許可されていません。")));
    if (!ExportRegFile(transaction.Reading(), file) || !file.commit())
      throw BackupError(WithReason(failure, QStringLiteral("ディスクの空き容量が足りないか、書き込みが許可されていません。")));
    transaction.Commit();
  } catch (const BackupError&) {
    throw;
  } catch (const StoreError& error) {
    throw BackupError(WithReason(failure, error.Message()));
  } catch (const RegFileFormatError& error) {
    throw BackupError(WithReason(failure, error.Reason()));
  }
  return QStringLiteral("バックアップファイルの[%1]の書き出しが完了しました。").arg(path);
}

QString RestoreFromFile(const QString& path)
{
  if (!HasBackupExtension(path))
    throw BackupError(ExtensionMessage());
  const QString unreadable = QStringLiteral("指定されたバックアップファイル[%1]は読み込めません").arg(path);
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    throw BackupError(unreadable);
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw BackupError(unreadable);

  const QString failure = QStringLiteral("バックアップファイルの[%1]の読み込みに失敗しました。").arg(path);
  // A store that does not exist yet holds nothing a restore could lose.
  const bool storeExists = QFileInfo::exists(StoreFilePath());
  QString safety;
  try {
    StoreTransaction transaction;
    // The write lock is held from here: the safety backup is exactly what
    // the restore changes.
    RegistryStore& store = transaction.Writing();
    if (storeExists)
      safety = WriteSafetyBackup(store);
    ImportRegFile(content, store);
    transaction.Commit();
  } catch (const RegFileFormatError& error) {
    if (!safety.isEmpty())
      QFile::remove(safety); // nothing changed: nothing to undo
    throw BackupError(WithReason(failure, QStringLiteral("%1行目: %2").arg(error.Line()).arg(error.Reason())));
  } catch (const StoreError& error) {
    if (!safety.isEmpty())
      QFile::remove(safety);
    throw BackupError(WithReason(failure, error.Message()));
  }
  QString message = QStringLiteral("バックアップファイルの[%1]の読み込みが完了しました。").arg(path);
  if (!safety.isEmpty()) {
    PruneSafetyBackups(StoreFilePath());
    message += QStringLiteral("\n取り込み前のデータは[%1]に保存しました。").arg(safety);
  }
  return message;
}

} // namespace kestrix
