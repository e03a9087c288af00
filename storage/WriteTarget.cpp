#include "storage/WriteTarget.h"

#include "core/FileNameBytes.h"
#include "storage/StoreLocation.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace kestrix {

namespace {

std::filesystem::path FileSystemPath(const QString& path)
{
  return FileNameToBytes(path).toStdString();
}

// True when both paths name one file: one that exists under both (through a
// hard or symbolic link too), or, for a file not there yet, the same path
// once the parts of it that exist are resolved.
bool SameFile(const QString& a, const QString& b)
{
  namespace fs = std::filesystem;
  const fs::path first = FileSystemPath(a);
  const fs::path second = FileSystemPath(b);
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

// The file a write to path ends in: links followed one by one as a saved
// file follows them, so a link that points at a file not there yet (the
// store's log between two sessions) is judged by where it would write.
QString FollowedLinks(const QString& path)
{
  namespace fs = std::filesystem;
  fs::path current = FileSystemPath(path);
  for (int depth = 0; depth < 40; ++depth) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error)))
      break;
    const fs::path target = fs::read_symlink(current, error);
    if (error)
      break;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return FileNameFromBytes(QByteArray::fromStdString(current.string()));
}

// The store's database file or one of SQLite's files beside it: writing
// there would replace the data the program keeps.
bool IsPartOfTheStore(const QString& path)
{
  const QString store = StoreFilePath();
  const QString written = FollowedLinks(path);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    if (SameFile(written, store + QLatin1String(suffix)))
      return true;
  return false;
}

} // namespace

WriteTargetProblem CheckWriteTarget(const QString& path)
{
  const QByteArray name = FileNameToBytes(path);
  struct stat target {};
  // stat follows links, so a link is judged by what it points at.
  if (::stat(name.constData(), &target) == 0) {
    if (!S_ISREG(target.st_mode))
      return WriteTargetProblem::NotRegularFile;
    if (!(target.st_mode & S_IWUSR) || ::access(name.constData(), W_OK) != 0)
      return WriteTargetProblem::ReadOnly;
  }
  if (IsPartOfTheStore(path))
    return WriteTargetProblem::PartOfTheStore;
  return WriteTargetProblem::None;
}

QString WriteTargetRefusal(WriteTargetProblem problem, const QString& path, const QString& fileKind)
{
  switch (problem) {
  case WriteTargetProblem::None:
    break;
  case WriteTargetProblem::NotRegularFile:
  case WriteTargetProblem::ReadOnly:
    return QStringLiteral("指定ファイル[%1]にはファイル属性などの理由で保存できません。").arg(path);
  case WriteTargetProblem::PartOfTheStore:
    return QStringLiteral("指定ファイル[%1]は設定ファイルそのものなので、%2にはできません。").arg(path, fileKind);
  }
  return {};
}

QString RefusedWriteTarget(const QString& path, const QString& fileKind)
{
  return WriteTargetRefusal(CheckWriteTarget(path), path, fileKind);
}

} // namespace kestrix
