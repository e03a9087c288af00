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

// The captions of a qualified invoice, shown only while in use and never
// stored as captions: the issuer's registration number in the company block
// (RegistrationNumberLabel), the totals and taxes by rate left of the sums
// (TaxByRateLabel1, TaxByRateLabel2) and the note that explains the reduced
// rate's mark (ReducedRateNoteLabel).
const std::vector<PageLabel>& InvoiceLabels();

// The lines of a document's own values, shown and printed only while the
// document has them: its due date or validity beside the number
// (DueDateLabel, a click sets it), and the income tax withheld with the
// amount left to be paid under the charged amount (WithholdingLabel).
const std::vector<PageLabel>& DocumentValueLabels();

// While the registration number shows, the company block makes room for it
// under the company name: the name moves up and the lines below it down, all
// within the space above the seals, which stay where they are. The distance
// a caption moves; 0 for a caption outside the block.
int CompanyLineShift(const QString& labelName);

// The caption of a registration number on the page.
QString RegistrationNumberCaption(const QString& number);
// The note shown while any row is marked, and the mark itself.
inline constexpr auto kReducedRateNote = "※は軽減税率対象";
inline constexpr auto kReducedRateMark = "※";
// An item name as a marked row shows and prints it: the mark after the name.
QString MarkedItemName(const QString& name);

// Field edits of the page.
struct PageEdit {
  QString name;
  QRect geometry;
  int fontHeight;
  bool bold;
  bool rightAligned;
  int maxLength;            // 0: no limit
  bool digitsOnly;
  // A text too long for the field shows and prints whole, fitted by the
  // cell rule (core/TextFit.h) into FieldTextBox: smaller, then in lines.
  bool fitsInLines = false;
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
