/*
 * Moves the default payment terms and estimate validity between the ini's system section and
 * DocumentDefaults, and works out from them the dates a new document starts with.
 */
#include "storage/DocumentDefaults.h"

#include "core/ReportType.h"
#include "core/SettingsKeys.h"
#include "storage/RegIniFile.h"

namespace kestrix {

namespace {

QString System()
{
  return QString::fromLatin1(keys::SystemSetting);
}

} // namespace

DocumentDefaults ReadDocumentDefaults(const RegIniFile& ini)
{
  DocumentDefaults defaults;
  defaults.paymentTerms = PaymentTermsOfText(ini.ReadString(System(), QString::fromLatin1(keys::PaymentTerms), {}));
  const int days = ini.ReadInteger(System(), QString::fromLatin1(keys::EstimateValidDays), 0);
  // Days outside 1 to 3650 read as 0, no validity: 3650 stays, 3651 and -5 become 0.
  defaults.estimateValidDays = days > 0 && days <= 3650 ? days : 0;
  return defaults;
}

void WriteDocumentDefaults(RegIniFile& ini, const DocumentDefaults& defaults)
{
  const QString terms = PaymentTermsText(defaults.paymentTerms);
  // Deleting the key, rather than just skipping the write, also clears terms saved earlier.
  if (terms.isEmpty())
    ini.DeleteKey(System(), QString::fromLatin1(keys::PaymentTerms));
  else
    ini.WriteString(System(), QString::fromLatin1(keys::PaymentTerms), terms);
  if (defaults.estimateValidDays > 0)
    ini.WriteString(System(), QString::fromLatin1(keys::EstimateValidDays), QString::number(defaults.estimateValidDays));
  else
    ini.DeleteKey(System(), QString::fromLatin1(keys::EstimateValidDays));
}

DefaultDates DefaultDatesOf(const DocumentDefaults& defaults, int32_t kind, const QDate& date)
{
  DefaultDates dates;
  // At most one date is set; other kinds keep both empty. An estimate of 2026-01-31 with 30 days
  // gets 2026-03-02.
  if (ShownReportType(kind) == Bill)
    dates.dueDate = StoredDateText(DueDateByTerms(defaults.paymentTerms, date));
  else if (ShownReportType(kind) == Estimate && defaults.estimateValidDays > 0 && date.isValid())
    dates.validUntil = StoredDateText(date.addDays(defaults.estimateValidDays));
  return dates;
}

} // namespace kestrix
