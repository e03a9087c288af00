#pragma once

#include "core/PageLayout.h"
#include "print/ReportTextLayout.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kestrix {

struct Document;
class TSeikyuPrintForm;

// A plain description of the page as the window lays it out: every rule,
// caption, field, picture and the item table at its place with its text and
// font. What printing needs and nothing else, so composing needs no window.

struct ScreenFont {
  QString face;
  int pixelHeight = 0;  // character height in pixels, as the control's font is set
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

enum class ScreenControlKind {
  Label,      // a caption
  Edit,       // a filtered edit (YearEdit ... MoneyEdit)
  BoxedEdit,  // a boxed amount edit (SubtotalEdit, TaxEdit, TotalEdit)
  Shape,      // a rule or frame
  Image,      // a stamp, or the logo
};

struct ScreenControl {
  ScreenControlKind kind = ScreenControlKind::Label;
  QString name;              // the control's name; decides NoEdit/MoneyEdit and the stamp frames
  QRect geometry;            // on the page, in screen pixels; for LogoImage its panel's box
  QString text;              // caption or text
  ScreenFont font;           // labels and edits
  ReportAlignment alignment = ReportAlignment::Left;  // labels and boxed edits
  bool fitsInLines = false;  // edits: a long text prints smaller, then in lines, as on screen
  QString picture;           // images: the value stored under the image's name in
                             // the kind's captions section (a path, empty or the
                             // "none" marker)
  int page = 0;              // the sheet it prints on, the first being 0
};

struct ScreenGrid {
  QRect geometry;                 // its left and top place the cells
  ScreenFont font;
  std::vector<int> columnWidths;  // cells run side by side from the grid's corner
  std::vector<int> rowHeights;    // row 0 holds the headings
  // cells[row][column] as the grid shows them: the headings, the texts of
  // columns 0 and 1, the displayed (formatted) texts of columns 2 to 4.
  std::vector<QStringList> cells;
  int page = 0;                   // the sheet it prints on, the first being 0
};

struct ScreenPage {
  double pageScale = 100;               // PageScale: 100 when shown unscaled
  std::vector<ScreenControl> controls;  // in the page's child order
  ScreenGrid grid;                      // the item table of the first sheet
  // A longer document: the rest of its rows on the following sheets, each
  // table with the headings and its rows, and then the controls that follow
  // the rows (the sums, the lines by rate, "n / m" on every sheet).
  std::vector<ScreenGrid> moreGrids;
  std::vector<ScreenControl> moreControls;
};

// How a document's item rows fall on sheets of paper: the first sheet holds
// the rows the page shows, each following one the table's headings and up to
// kFollowingSheetRows rows; the sums and lines by rate come after the last
// row, on the last sheet. A document of no more rows than the page shows
// has one sheet, printed exactly as the page shows it.
inline constexpr int kFollowingSheetRows = 27;
struct SheetRows {
  int first = 1;  // item rows first … last
  int last = 0;
};
// The rows printed: up to the last that holds anything, at least kItemRowCount.
int PrintedRowCount(const Document& document);
std::vector<SheetRows> SheetsOfRows(int printedRows);

// What the page's place of things needs beyond the design: how much the
// window system rescaled the page, and where the logo was moved to.
struct PageGeometry {
  double pageScale = 100;               // PageScale: 100 when shown unscaled
  QRect logoPlace = kLogoPanelGeometry; // the logo's box on the page, scaled like the page
};

// The page of a document as the window lays it out: the designed rules,
// captions, fields, amount boxes and pictures in the page's order, the
// captions of a qualified invoice while in use (the registration number,
// which moves the company block, the lines by rate, the reduced-rate note),
// then the item table with its headings and its cells as the grid shows them.
// A document longer than the page goes on over further sheets (SheetsOfRows):
// the first sheet keeps the page's design but for the sums, which move with
// the lines by rate and the note to just after the last row, and every sheet
// shows its number and the count ("1 / 3") at its foot.
ScreenPage LaidOutPage(const Document& document, const PageGeometry& geometry);

// A screen position or size in page units.
double ToPagePixels(double x, double pageScale);

// A screen font size in points from its pixel height: 96 dots per inch on a
// page shown unscaled, proportionally more on a scaled one.
int ScreenFontSize(int pixelHeight, double pageScale);

// The element font size for an on-screen size in points: 12 points on screen
// print at 15 on a report at zoom 80, which the zoom brings back to 12.
int PrintFontSize(int size, double reportZoom, double pageScale);

// The captions section printing reads for a kind: the estimate's for any
// value other than the invoice's and the delivery note's.
QString PrintCaptionsSection(int32_t reportType);

// Copies every visible part of the page onto the form's band as report
// elements: the controls in their order, then the item grid cell by cell.
void ComposePrintPage(const ScreenPage& page, TSeikyuPrintForm& form);
// The same for a document laid out as the window lays it out, so a document
// prints alike from the window and from the store.
void ComposePrintPage(const Document& document, const PageGeometry& geometry, TSeikyuPrintForm& form);

} // namespace kestrix
