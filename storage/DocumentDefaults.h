#pragma once

#include "core/PaymentTerms.h"

#include <QDate>

#include <cstdint>

namespace kestrix {

class RegIniFile;

// What a new document takes from the options: the invoice's due date from
// the payment terms and the estimate's validity from a number of days.
struct DocumentDefaults {
  PaymentTerms paymentTerms;
  int estimateValidDays = 0; // 0: no validity

  bool operator==(const DocumentDefaults&) const = default;
};

DocumentDefaults ReadDocumentDefaults(const RegIniFile& ini);
// Writes only what differs from no setting at all, so a user who sets none
// leaves the store as it was.
void WriteDocumentDefaults(RegIniFile& ini, const DocumentDefaults& defaults);

// The dates a new document of that kind dated date starts with: an
// invoice's due date, an estimate's validity (ISO texts; empty: none).
struct DefaultDates {
  QString dueDate;
  QString validUntil;
};
DefaultDates DefaultDatesOf(const DocumentDefaults& defaults, int32_t kind, const QDate& date);

} // namespace kestrix
