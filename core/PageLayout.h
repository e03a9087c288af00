#pragma once

#include "core/ItemTable.h"

#include <QRect>
#include <QString>
#include <Qt>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestrix {

// Where everything sits on the page, in design pixels at 96 dots per inch.

inline constexpr int kGridRowHeight = 28;
inline constexpr std::array<int, kGridColumnCount> kGridColumnWidths{52, 284, 52, 92, 92};

inline constexpr int kPageWidth = 635;
inline constexpr int kPageHeight = 892;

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

// The wording a kind shows in a caption until the user re-words it: the
// title, the request line and the amount caption differ between invoices,
// delivery notes and estimates. A null text for every other caption, which
// carries over from the kind shown before.
QString KindCaption(const QString& labelName, int32_t reportType);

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
