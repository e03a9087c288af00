#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <cstdint>
#include <vector>

namespace kestrix {

// The document kinds. The value is what the store keeps as REPORT_TYPE.
enum ReportType : int32_t { Bill = 0, Delivered = 1, Estimate = 2 };

inline constexpr int kReportTypeCount = 3;

// Section of the settings store holding the page setup of a kind. Any value
// other than Delivered or Estimate falls back to the invoice's section.
QString PageSetupSection(int32_t reportType);
// Caption of the kind's tool-bar button ("請求書", "納品書", "見積書").
QString ReportTypeCaption(int32_t reportType);

// Names the settings store uses.
namespace keys {
inline constexpr auto SystemSetting = "SYSTEM_SETTING";
inline constexpr auto ReportType = "REPORT_TYPE";
inline constexpr auto RecentReport = "RECENT_REPORT";
inline constexpr auto WindowTop = "WINDOW_TOP";
inline constexpr auto WindowLeft = "WINDOW_LEFT";
inline constexpr auto WindowWidth = "WINDOW_WIDTH";
inline constexpr auto WindowHeight = "WINDOW_HEIGHT";
inline constexpr auto IsFirst = "IS_FIRST";
inline constexpr auto InstallExe = "INSTALL_EXE";
inline constexpr auto ConsumptionTaxRatio = "CONSUMPTION_TAX_RATIO";
inline constexpr auto Version = "VERSION";
inline constexpr auto LogoImageX = "LogoImage_X";
inline constexpr auto LogoImageY = "LogoImage_Y";
// Read default that tells a missing value from an empty one; never written.
inline constexpr auto NoneSentinel = "@@_QXFREE_SETTING_NONE_@@";
} // namespace keys

QString RoundTypeKey(int ruleNumber);      // "RATETYP01" … "RATETYP05"
QString RoundAccuracyKey(int ruleNumber);  // "RATEACCURACY01" … "RATEACCURACY05"
QString ColumnHeadingKey(int column);      // "COLUMN_00" … "COLUMN_04"
QString DocumentRowKey(int row);           // "D01" … "D14"

// The item table.
inline constexpr int kGridColumnCount = 5;
inline constexpr int kGridRowCount = 15;  // row 0 holds the headings
inline constexpr int kItemRowCount = 14;
inline constexpr int kGridRowHeight = 28;
inline constexpr std::array<int, kGridColumnCount> kGridColumnWidths{52, 284, 52, 92, 92};
QString DefaultColumnHeading(int column);
Qt::Alignment ItemCellAlignment(int column);

// The ten field controls in the order a document is written and read.
const QStringList& DocumentFieldNames();

// Default consumption-tax ratio of a kind, in whole percent.
inline constexpr auto kDefaultConsumptionTaxRatio = "10";

// Page geometry at 96 dots per inch.
inline constexpr int kPageWidth = 635;
inline constexpr int kPageHeight = 892;

// Font faces the page is designed with; they are mapped to installed fonts by
// substitution so that settings and layout keep these names.
namespace faces {
inline constexpr auto PGothic = "ＭＳ Ｐゴシック";
inline constexpr auto Gothic = "ＭＳ ゴシック";
inline constexpr auto PMincho = "ＭＳ Ｐ明朝";
inline constexpr auto Mincho = "ＭＳ 明朝";
} // namespace faces

// Colours are $00BBGGRR values, as stored and specified.
namespace colors {
inline constexpr uint32_t White = 0x00FFFFFF;
inline constexpr uint32_t Black = 0x00000000;
inline constexpr uint32_t Gray = 0x00808080;
inline constexpr uint32_t Teal = 0x00808000;
inline constexpr uint32_t Silver = 0x00C0C0C0;
inline constexpr uint32_t ClickableLabel = 0x00F5FFEC;
inline constexpr uint32_t ScrollBox = 0x009AA9AD;
inline constexpr uint32_t EditEnter = 0x0080FFFF;
inline constexpr uint32_t EditExit = 0x00DDDDDD;
inline constexpr uint32_t KindButtonDown = 0x00F7E7C6;
inline constexpr uint32_t KindCaptionDown = 0x00FF0000;
} // namespace colors

// One of the 23 captions on the page.
struct PageLabel {
  QString name;
  QString tooltip;          // empty: no tooltip
  QString caption;          // the designed (invoice) caption
  QRect geometry;
  int fontHeight;
  QString fontFace;
  bool black;               // the date labels; all others are grey
  Qt::Alignment alignment;
  bool clickable;           // can be re-worded by a click
  bool whiteBackground;     // clickable but drawn on the page's white
};
const std::vector<PageLabel>& PageLabels();

// Field edits of the page.
struct PageEdit {
  QString name;
  QRect geometry;
  int fontHeight;
  bool bold;
  bool rightAligned;
  int maxLength;            // 0: no limit
  bool digitsOnly;
};
const std::vector<PageEdit>& PageEdits();

// Boxed amount edits under the item table.
const std::vector<std::pair<QString, QRect>>& PageAmountBoxes();

// Rules and boxes drawn in grey.
struct PageShape {
  QString name;
  QRect geometry;
  bool outline;             // a frame rather than a solid bar
};
const std::vector<PageShape>& PageShapes();

inline const QRect kGridGeometry{32, 300, 574, 421};
inline const QRect kStampImage1Geometry{492, 224, 57, 61};
inline const QRect kStampImage2Geometry{548, 224, 56, 61};
inline const QRect kLogoPanelGeometry{512, 826, 93, 46};
inline const QRect kMetricPanelGeometry{501, 355, 100, 27};

} // namespace kestrix
