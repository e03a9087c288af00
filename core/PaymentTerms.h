#pragma once

#include <QDate>
#include <QString>

namespace kestrix {

// When an invoice is to be paid, set once in the options and used as the
// default due date of each new invoice:
// - Days: N days after the invoice's date;
// - Closing: the invoice falls into the period that closes on closingDay
//   (31 or more: the month's end), and is paid on payDay (31 or more: the
//   month's end) of the month monthOffset months after the closing, as in
//   月末締め翌月末払い (closing 31, offset 1, pay day 31) or 20日締め翌月10日払い.
// None leaves the due date to the user.
struct PaymentTerms {
  enum class Kind { None, Days, Closing };
  Kind kind = Kind::None;
  int days = 30;
  int closingDay = 31;
  int monthOffset = 1;
  int payDay = 31;

  bool operator==(const PaymentTerms&) const = default;
};

// The due date of an invoice dated date; invalid under Kind::None or for an
// invalid date. A day beyond the month's length is the month's last day.
QDate DueDateByTerms(const PaymentTerms& terms, const QDate& date);

// The stored form ("days:30", "closing:31,1,31"; empty for none) and back.
// A text that is no such form reads as none.
QString PaymentTermsText(const PaymentTerms& terms);
PaymentTerms PaymentTermsOfText(const QString& text);

// How a due date is written in the stored document: ISO yyyy-MM-dd.
QString StoredDateText(const QDate& date);
QDate DateOfStoredText(const QString& text);

} // namespace kestrix
