#pragma once

#include <QString>

#include <cstdint>

namespace kestrix {

// The document kinds. The value is what the store keeps as REPORT_TYPE.
enum ReportType : int32_t { Bill = 0, Delivered = 1, Estimate = 2 };

inline constexpr int kReportTypeCount = 3;

// The kind a stored REPORT_TYPE stands for: any value other than Delivered or
// Estimate is shown, read and written as an invoice.
int32_t ShownReportType(int32_t reportType);

// Caption of the kind's tool-bar button ("請求書", "納品書", "見積書").
QString ReportTypeCaption(int32_t reportType);

} // namespace kestrix
