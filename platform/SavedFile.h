#pragma once

#include <QByteArray>
#include <QFile>

namespace kestrix {

// A file replaced all or nothing, named by its path's bytes (FileNameToBytes),
// so a name that is not valid UTF-8 is written where it says: the content
// goes to a new file beside it, is flushed to the disk, and only then renamed
// over the old one. A link at the path is followed, so the file it points at
// is replaced, as a saved file replaces it. Destroyed without Commit, the
// new file is removed and the old one stays as it was.
class SavedFile {
public:
  explicit SavedFile(QByteArray path);
  ~SavedFile();
  SavedFile(const SavedFile&) = delete;
  SavedFile& operator=(const SavedFile&) = delete;

  // Creates the new file; false when the folder does not take it.
  bool Open();
  // Where the content is written, once open.
  QIODevice& Device() { return m_file; }
  // Puts the new file in the old one's place; false, with the old file
  // untouched, when a write, the flush or the rename failed.
  bool Commit();

private:
  QByteArray m_path;
  QByteArray m_temporary;
  QFile m_file;
};

} // namespace kestrix
