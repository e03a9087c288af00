/*
 * Maps stored kind values to the three known kinds and their captions; both functions treat an
 * unknown value as an invoice.
 */
#include "core/ReportType.h"

namespace kestrix {

int32_t ShownReportType(int32_t reportType)
{
  return reportType == Delivered || reportType == Estimate ? reportType : Bill;
}

QString ReportTypeCaption(int32_t reportType)
{
  switch (reportType) {
  case Delivered: return QStringLiteral("納品書");
  case Estimate: return QStringLiteral("見積書");
  default: return QStringLiteral("請求書");
  }
}

} // namespace kestrix
