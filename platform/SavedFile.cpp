/*
 * Writes the new content to a temporary file and renames it over the target, so the target holds
 * either the old content or the new. Open must succeed before Device is written to, and Commit
 * comes last. A non-empty m_temporary means a temporary file still awaits its rename; Commit and
 * the destructor both go by it.
 */
#include "platform/SavedFile.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrix {

namespace {

// The file a path's links lead to, as bytes; the path itself when it is no link.
QByteArray FollowLinks(QByteArray path)
{
  // The bound ends the walk when links form a loop.
  for (int depth = 0; depth < 40; ++depth) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
      break;
    QByteArray target(qsizetype(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (length < 0 || length >= target.size())
      break;
    target.truncate(length);
    // A relative target counts from the link's own folder: /a/link pointing to b gives /a/b.
    if (!target.startsWith('/')) {
      const qsizetype slash = path.lastIndexOf('/');
      target.prepend(slash < 0 ? QByteArray() : path.first(slash + 1));
    }
    path = target;
  }
  return path;
}

mode_t NewFileMode()
{
  // The mask can be read only by setting it, so it is put back at once; 022 gives mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

SavedFile::SavedFile(QByteArray path)
    : m_path(FollowLinks(std::move(path)))
{
}

SavedFile::~SavedFile()
{
  if (!m_temporary.isEmpty()) {
    m_file.close();
    ::unlink(m_temporary.constData());
  }
}

bool SavedFile::Open()
{
  QByteArray pattern = m_path + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0)
    return false;
  m_temporary = pattern;
  // The permissions of the file it replaces, or those of any new file.
  struct stat old {};
  ::fchmod(fd, ::stat(m_path.constData(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode());
  if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

bool SavedFile::Commit()
{
  if (m_temporary.isEmpty())
    return false;
  // flush hands Qt's buffer to the system first, since fsync reaches only what the system already
  // has.
  const bool written = m_file.error() == QFileDevice::NoError && m_file.flush() && ::fsync(m_file.handle()) == 0;
  m_file.close();
  if (!written || ::rename(m_temporary.constData(), m_path.constData()) != 0)
    return false;
  // Cleared so that the destructor has nothing to remove.
  m_temporary.clear();
  return true;
}

} // namespace kestrix
