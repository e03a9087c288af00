#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrix {

struct Document;

// One issued document in the archive: the searchable facts of the transaction
// (date, counterparty, amount, number, kind), the PDF file that left the
// office with its SHA-256, when it was archived, and for a correction the
// entry it corrects with when, why and by whom. Entries are only ever added.
struct ArchiveEntry {
  QString id;            // the index's own name for the entry
  QDate date;            // the document's date
  QString counterparty;  // the customer
  QString amount;        // the charged amount as a plain decimal ("136946066"), empty when none
  QString number;        // the document's number as typed
  int32_t kind = 0;      // REPORT_TYPE: 0 invoice, 1 delivery note, 2 estimate
  QString fileName;      // the PDF's name inside the archive folder
  QString sha256;        // of the PDF file, lower-case hex
  QDateTime archivedAt;  // UTC
  QString documentKey;   // the history key the document was saved under
  QString contentDigest; // of the document's stored content: an unchanged document is issued once
  int32_t version = 1;   // 1 for the first issue, then one more for each correction
  QString corrects;      // id of the entry this one corrects; empty for a first issue
  QString reason;        // why it was corrected
  QString correctedBy;   // who corrected it (the user name of the options)

  bool operator==(const ArchiveEntry&) const = default;
};

// The entry's facts taken from a document: date, counterparty, amount,
// number and kind, and the digest of its content.
ArchiveEntry ArchiveEntryOf(const Document& document);

// The SHA-256 (hex) of everything a document's page shows that the history
// stores, with its kind: two issues of the same content give the same digest.
QString DocumentContentDigest(const Document& document);

// The amount text of a charged-amount field as a plain decimal ("¥136,946,066-"
// gives "136946066"); empty when the field holds no number.
QString PlainAmountText(const QString& field);

// The regular file name of an archived PDF: date, counterparty, amount and
// number joined by "_" (20261216_株式会社青葉書店_136946066_INV-2026-0042.pdf),
// "_v2" and on for corrections; parts that are empty are left out and
// characters a file name cannot hold become "_".
QString ArchiveFileName(const ArchiveEntry& entry);

// The kind's name as the archive shows it (請求書, 納品書, 見積書).
QString ArchiveKindName(int32_t kind);

} // namespace kestrix
