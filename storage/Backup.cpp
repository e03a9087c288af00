#include "storage/Backup.h"

#include "core/FileNameBytes.h"
#include "platform/RegFileCodec.h"
#include "platform/RegistryStore.h"
#include "platform/SavedFile.h"
#include "platform/StoreError.h"
#include "storage/ArchiveIndex.h"
#include "storage/StoreLocation.h"
#include "storage/StoreTransaction.h"
#include "storage/WriteTarget.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString WithReason(const QString& message, const QString& reason)
{
  return reason.isEmpty() ? message : message + u'\n' + reason;
}

// The store compares names by their bytes, folding ASCII letter case; read as
// text, two names that differ only in bytes that are not valid UTF-8 (a store
// edited by another program) become one name, and a backup would merge them
// on its restore. Such a store is not backed up: the message names the key.
template <typename Named, typename NameOf>
void RefuseNamesThatMeet(const std::vector<Named>& items, NameOf nameOf, const QStringList& keyPath, const char* what)
{
  QSet<QString> seen;
  for (const Named& item : items) {
    QString folded = nameOf(item);
    for (QChar& c : folded)
      if (c >= u'a' && c <= u'z')
        c = QChar(c.unicode() - u'a' + u'A');
    if (seen.contains(folded))
      throw RegFileFormatError(0, QStringLiteral("キー[%1]に、文字として読めないバイトのほかは同じ名前の%2[%3]が2つあります。"
                                                 "ほかのプログラムで変更された設定ファイルなので、バックアップできません。")
                                    .arg(keyPath.join(u'\\'), QString::fromUtf8(what), nameOf(item)));
    seen.insert(folded);
  }
}

// What a backup does with names RefuseNamesThatMeet refuses: the user's
// backup is refused; the safety backup before a restore keeps what it can,
// since refusing it would stop every restore over such a store.
enum class NamesThatMeet { Refuse, Write };

// The whole tree, each key before its subkeys, subkeys in enumeration order.
// The walk keeps its own stack of names, so a tree of any depth is written
// in constant stack space.
void WriteKeyTree(const RegistryStore& store, RegFileWriter& writer, NamesThatMeet namesThatMeet)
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
    const std::vector<RegistryValue> values = store.Values(next.key);
    if (namesThatMeet == NamesThatMeet::Refuse)
      RefuseNamesThatMeet(values, [](const RegistryValue& value) { return value.name; }, path, "値");
    for (const RegistryValue& value : values)
      writer.WriteValue(value);
    auto subkeys = store.Subkeys(next.key);
    if (namesThatMeet == NamesThatMeet::Refuse)
      RefuseNamesThatMeet(subkeys, [](const auto& subkey) { return subkey.second; }, path, "キー");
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
  WriteKeyTree(store, writer, NamesThatMeet::Refuse);
  return writer.Finish();
}

namespace {

// The content of the regular file at path, named by its bytes; a null array
// when it is missing, unreadable or anything but a regular file. The open
// never waits, so a named pipe is refused rather than waited on.
QByteArray ReadRegularFile(const QString& path)
{
  const int fd = ::open(FileNameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return {};
  struct stat status {};
  QFile file;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return {};
  if (content.isNull())
    content = QByteArray(""); // an empty file is read, and refused as no backup
  return content;
}

const QString kSafetyBackupPrefix = QStringLiteral("before-restore-");

// A safety backup's name holds the moment it was written in UTC
// ("before-restore-20261216-093000-250Z.qxf"), so names sort by that moment
// whatever the clock's time zone; earlier versions wrote the local time
// without the "Z". Only names of exactly these forms are the program's own:
// a file of the user's that merely starts alike is never counted or removed.
const QRegularExpression kSafetyBackupName(QStringLiteral("^before-restore-\\d{8}-\\d{6}-\\d{3}(Z?)\\.qxf$"));

// Where a safety backup stands among the others: every UTC name after every
// local-time one (those were all written by an earlier version, before it),
// and by its name within each.
std::pair<bool, QString> SafetyBackupOrder(const QString& name)
{
  const QRegularExpressionMatch match = kSafetyBackupName.match(name);
  return {!match.captured(1).isEmpty(), name};
}

// A reason for a safety backup that could not be written: the restore stops
// with it and changes nothing.
class SafetyBackupError : public std::runtime_error {
public:
  explicit SafetyBackupError(const QString& reason)
    : std::runtime_error(reason.toStdString()), m_reason(reason)
  {
  }
  const QString& Reason() const { return m_reason; }

private:
  QString m_reason;
};

// Writes the store as it is to a new file beside the store file, so that a
// restore can always be undone; returns the file's path.
QString WriteSafetyBackup(const RegistryStore& store)
{
  const QDir folder = QFileInfo(store.FilePath()).absoluteDir();
  QDateTime when = QDateTime::currentDateTimeUtc();
  QString path;
  do {
    path = folder.filePath(kSafetyBackupPrefix + when.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'Z' + kBackupExtension);
    when = when.addMSecs(1);
  } while (QFileInfo::exists(path));
  // SavedFile, not QSaveFile: this Qt puts a file in place even when the
  // last of its writes failed (a full disk), and a cut-off safety backup
  // would be named as the way back.
  SavedFile file(FileNameToBytes(path));
  const auto exported = [&] {
    RegFileWriter writer(file.Device());
    WriteKeyTree(store, writer, NamesThatMeet::Write);
    return writer.Finish();
  };
  if (!file.Open() || !exported() || !file.Commit())
    throw SafetyBackupError(QStringLiteral("取り込み前のデータを[%1]にバックアップできなかったため、何も取り込んでいません。\n"
                                           "設定ファイルのフォルダーの書き込みの権限と空き容量を確かめて下さい。")
                              .arg(path));
  return path;
}

// The program's safety backups beside the store file, oldest first.
QStringList SafetyBackups(const QDir& folder)
{
  QStringList names;
  for (const QString& name : folder.entryList({kSafetyBackupPrefix + QStringLiteral("*") + kBackupExtension}, QDir::Files))
    if (kSafetyBackupName.match(name).hasMatch())
      names.append(name);
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return SafetyBackupOrder(a) < SafetyBackupOrder(b); });
  return names;
}

// Keeps the newest safety backups, and always the one just written: a clock
// set back makes the newest name sort early, and the message names that file.
void PruneSafetyBackups(const QString& justWritten)
{
  const QDir folder = QFileInfo(justWritten).absoluteDir();
  const QString kept = QFileInfo(justWritten).fileName();
  QStringList names = SafetyBackups(folder);
  names.removeAll(kept);
  while (names.size() > kSafetyBackupsKept - 1)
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
  // Never the store itself, nor a folder, a pipe or a device replaced by a file.
  if (const QString refused = RefusedWriteTarget(path, QStringLiteral("バックアップファイル")); !refused.isEmpty())
    throw BackupError(refused);

  const QString failure = QStringLiteral("バックアップファイルの[%1]の書き出しに失敗しました。").arg(path);
  try {
    StoreTransaction transaction;
    // The name's own bytes, whether they are valid text or not.
    SavedFile file(FileNameToBytes(path));
    if (!file.Open())
      throw BackupError(WithReason(failure, QStringLiteral("保存先のフォルダーがないか、書き込みが許可されていません。")));
    if (!ExportRegFile(transaction.Reading(), file.Device()) || !file.Commit())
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
  const QByteArray content = ReadRegularFile(path);
  if (content.isNull())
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
    // The archive's index records what left the office: a backup made
    // before some documents were issued, or one that deletes keys, must not
    // take those records away. The restore adds the backup's entries to ours.
    const ArchiveIndexValues archived = ReadArchiveIndexValues(store);
    ImportRegFile(content, store);
    KeepArchiveIndexValues(store, archived);
    // Tells a window that read the store before that what it holds is stale.
    store.AdvanceGeneration();
    transaction.Commit();
  } catch (const RegFileFormatError& error) {
    if (!safety.isEmpty())
      QFile::remove(safety); // nothing changed: nothing to undo
    throw BackupError(WithReason(failure, QStringLiteral("%1行目: %2").arg(error.Line()).arg(error.Reason())));
  } catch (const SafetyBackupError& error) {
    throw BackupError(WithReason(failure, error.Reason()));
  } catch (const StoreError& error) {
    if (!safety.isEmpty())
      QFile::remove(safety);
    throw BackupError(WithReason(failure, error.Message()));
  }
  QString message = QStringLiteral("バックアップファイルの[%1]の読み込みが完了しました。").arg(path);
  if (!safety.isEmpty()) {
    PruneSafetyBackups(safety);
    message += QStringLiteral("\n取り込み前のデータは[%1]に保存しました。").arg(safety);
  }
  return message;
}

} // namespace kestrix
