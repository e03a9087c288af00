#pragma once

#include "core/ArchiveEntry.h"
#include "core/Result.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace kestrix {

// What issuing a document would do: nothing when its latest archived version
// has the same content, otherwise archive a first issue or, when an earlier
// version exists, a correction of that version.
struct IssuePlan {
  ArchiveEntry entry;                   // the facts of the document; numbered as the next version
  std::optional<ArchiveEntry> previous; // the version it corrects
  bool alreadyArchived = false;         // previous holds the same content
  bool IsCorrection() const { return previous && !alreadyArchived; }
};

// Plans the issue of a document whose facts ArchiveEntryOf gave. Raises StoreError.
IssuePlan PlanIssue(const ArchiveEntry& facts);

// Writes the PDF of the document to the path it is given (a file that is
// not there yet); the program's PDF command, so the archived file is the one
// the user sends.
using PdfFileWriter = std::function<Result<void>(const QString& path)>;

// Archives the planned issue: the PDF is written once into the folder under
// ArchiveFileName (with "_2", "_3" … when a file of that name is there
// already: nothing in the folder is ever replaced), its SHA-256 taken from
// the bytes written, and the entry added to the index with the time, and for
// a correction the reason and the user. A PDF whose entry cannot be stored is
// removed again, so the folder holds no file the index does not know of
// through our doing. The failure's message is ready for the user.
Result<ArchiveEntry> CompleteIssue(const IssuePlan& plan, const QString& folder, const QString& reason,
                                   const QString& userName, const PdfFileWriter& writePdf,
                                   const QDateTime& now = QDateTime::currentDateTimeUtc());

// The message that says where the PDF was archived, or that it already was.
QString IssuedMessage(const ArchiveEntry& entry, const QString& folder);
QString AlreadyArchivedMessage(const ArchiveEntry& entry, const QString& folder);

// The SHA-256 of bytes as the index records it: lower-case hex.
QString Sha256Hex(const QByteArray& bytes);

} // namespace kestrix
