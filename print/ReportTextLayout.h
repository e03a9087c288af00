#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace kestrix {

class TrueTypeFont;

enum class ReportAlignment : uint8_t { Left = 0, Right = 1, Center = 2 };

// The design faces have no bold or slanted forms; report text makes them the
// same way on every device: outlines thickened by a stroke of this part of
// the font size, letters slanted by about 12 degrees.
inline constexpr double kReportBoldStroke = 1.0 / 24;
inline constexpr double kReportItalicSlant = 0.21;

// One line of a laid-out text, in the units of the box it was laid out in.
struct ReportTextLine {
  QString text;
  double left = 0;      // where the first character starts
  double baseline = 0;
  double width = 0;
};

// How a report text sits in its box:
//   Label: a single line box of the font size, centred in the element's box
//          when the font is smaller than the box; otherwise the whole box.
//   Memo:  the whole box, text from the top.
enum class ReportTextBox { Label, Memo };

// Breaks a text into lines of the box's width and keeps the lines that fit in
// its height; the first line is always kept. Lines break at line breaks,
// after spaces and between Japanese characters (never before closing
// punctuation or after an opening bracket); a word wider than the box breaks
// between its characters. Line height is the font size. The one rule for
// preview, print and PDF, so all three show the same lines in the same places.
std::vector<ReportTextLine> LayOutReportText(const QString& text, const QRectF& box,
                                             double fontSize, ReportTextBox kind,
                                             ReportAlignment alignment, const TrueTypeFont& font);

} // namespace kestrix
