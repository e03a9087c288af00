#pragma once

#include <QString>

namespace kestrix {

// Why a file the program writes (a backup, a PDF, any later export) may not
// go to a path. Whatever the program writes replaces the file at its path,
// so it must never land on the data it keeps, nor turn a pipe, a device or a
// folder into a plain file.
enum class WriteTargetProblem {
  None,           // a regular file, or nothing yet in a folder
  NotRegularFile, // a folder, a named pipe, a device or a socket, or a link onto one
  ReadOnly,       // a regular file without write permission for its owner or for us
  PartOfTheStore, // the store's database file or SQLite's files beside it, by any path or link
};

// The one check every file the program writes passes before it is written.
// Links are followed: a link onto the store or onto a pipe is refused as its
// target is.
WriteTargetProblem CheckWriteTarget(const QString& path);

// The message for a refused target, naming the path; fileKind says what the
// file would have been ("バックアップファイル", "PDFファイル"). Empty for None.
QString WriteTargetRefusal(WriteTargetProblem problem, const QString& path, const QString& fileKind);

// CheckWriteTarget and WriteTargetRefusal together: empty when path may be written.
QString RefusedWriteTarget(const QString& path, const QString& fileKind);

} // namespace kestrix
