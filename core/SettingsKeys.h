#pragma once

#include <QString>

#include <cstdint>

namespace kestrix {

// Names the settings store uses.
namespace keys {
inline constexpr auto SystemSetting = "SYSTEM_SETTING";
inline constexpr auto ReportType = "REPORT_TYPE";
inline constexpr auto RecentReport = "RECENT_REPORT";
inline constexpr auto WindowTop = "WINDOW_TOP";
inline constexpr auto WindowLeft = "WINDOW_LEFT";
inline constexpr auto WindowWidth = "WINDOW_WIDTH";
inline constexpr auto WindowHeight = "WINDOW_HEIGHT";
inline constexpr auto HistoryPanelWidth = "HISTORY_PANEL_WIDTH";
inline constexpr auto IsFirst = "IS_FIRST";
inline constexpr auto InstallExe = "INSTALL_EXE";
inline constexpr auto ConsumptionTaxRatio = "CONSUMPTION_TAX_RATIO";
// A kind's qualified-invoice settings: the issuer's registration number and
// the reduced tax rate. A section holds them only once they were set, so a
// page setup without them is stored exactly as before.
inline constexpr auto RegistrationNumber = "REGISTRATION_NUMBER";
inline constexpr auto ReducedTaxRatio = "REDUCED_TAX_RATIO";
// The issuer's electronic address for electronic invoices and its scheme
// ("0188" corporate number, "0221" registration number), held likewise.
inline constexpr auto ElectronicAddress = "ELECTRONIC_ADDRESS";
inline constexpr auto ElectronicAddressScheme = "ELECTRONIC_ADDRESS_SCHEME";
inline constexpr auto Version = "VERSION";
inline constexpr auto LogoImageX = "LogoImage_X";
inline constexpr auto LogoImageY = "LogoImage_Y";
// Document numbering: the pattern of each kind ("NUMBER_PATTERN_0" …, none
// while the user sets none) in SystemSetting, and the counters each pattern's
// periods have reached in a section of their own.
inline constexpr auto NumberPatternPrefix = "NUMBER_PATTERN_";
inline constexpr auto NumberCounters = "DOCUMENT_NUMBER_COUNTERS";
// The payment terms new invoices take their due date from (the stored form
// of core/PaymentTerms), and the days an estimate is valid for (none: no
// validity); both in SystemSetting, and only once the user set them.
inline constexpr auto PaymentTerms = "PAYMENT_TERMS";
inline constexpr auto EstimateValidDays = "ESTIMATE_VALID_DAYS";
// Read default that tells a missing value from an empty one; never written.
inline constexpr auto NoneSentinel = "@@_QXFREE_SETTING_NONE_@@";
} // namespace keys

// Section of the settings store holding the page setup of a kind. Any value
// other than Delivered or Estimate falls back to the invoice's section.
QString PageSetupSection(int32_t reportType);

QString RoundTypeKey(int ruleNumber);      // "RATETYP01" … "RATETYP05"
QString RoundAccuracyKey(int ruleNumber);  // "RATEACCURACY01" … "RATEACCURACY05"
QString ColumnHeadingKey(int column);      // "COLUMN_00" … "COLUMN_04"

// Default consumption-tax ratio of a kind, in whole percent.
inline constexpr auto kDefaultConsumptionTaxRatio = "10";
// Default reduced rate (food and newspapers), in whole percent.
inline constexpr auto kDefaultReducedTaxRatio = "8";

} // namespace kestrix
