/*
 * Builds the settings names that depend on a document kind, a rule number or a column.
 */
#include "core/SettingsKeys.h"

#include "core/ReportType.h"

namespace kestrix {

QString PageSetupSection(int32_t reportType)
{
  switch (ShownReportType(reportType)) {
  case Delivered: return QStringLiteral("DELIVERED_LABELS");
  case Estimate: return QStringLiteral("ESTIMATE_LABELS");
  default: return QStringLiteral("BILL_LABELS");
  }
}

QString RoundTypeKey(int ruleNumber)
{
  // The number is padded to two digits, so rule 1 gives "RATETYP01"; changing the format would
  // lose stored values.
  return QString::asprintf("RATETYP%02d", ruleNumber);
}

QString RoundAccuracyKey(int ruleNumber)
{
  return QString::asprintf("RATEACCURACY%02d", ruleNumber);
}

QString ColumnHeadingKey(int column)
{
  return QString::asprintf("COLUMN_%02d", column);
}

} // namespace kestrix
