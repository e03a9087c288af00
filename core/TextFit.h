#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace kestrix {

// The room a text takes at one font size, in the unit its caller measures in
// (pixels on screen, points on paper): the width of its widest line and the
// height of all its lines.
struct TextExtent {
  double width = 0;
  double height = 0;
};

// The size at which a text shows whole in a box: its own size when it fits,
// else the largest smaller whole size at which it does, never below smallest
// (returned also when even that is too large). The screen and the printed page
// use the same rule, each measuring with its own fonts, so a figure shrinks on
// paper where it shrinks on screen.
int FittingFontSize(int size, int smallest, double boxWidth, double boxHeight,
                    const std::function<TextExtent(int size)>& measure);

// The lines of a text as the editor shows them, on screen and on paper: CR LF
// (or a lone LF) ends a line, and a final line break opens no line of its own.
QStringList ShownLines(const QString& text);

// The smallest size a shrunk text goes down to: half its own size, so that a
// figure stays readable.
int SmallestFittingSize(int size);

// How the text of an item cell shows: at which size, in which lines.
struct CellTextFit {
  int size = 0;
  QStringList lines;
};

// The one rule by which a cell's text shows in its box, on screen and on
// paper alike, so that the page shows what will print. The lines are those
// typed (ShownLines). They keep their own size when they fit the box, else
// take the largest smaller size down to smallest at which they fit. Lines
// too wide for the box even at that size are broken between characters, at
// the largest size at which the broken lines fit. What even the smallest size
// cannot hold is left off from the bottom, one line at least, on both sides
// the same. Sizes and the box are in the caller's unit; width(size, line) and
// lineHeight(size) measure in it.
CellTextFit FitCellText(const QString& text, int size, int smallest, double boxWidth, double boxHeight,
                        const std::function<double(int size, const QString& line)>& width,
                        const std::function<double(int size)>& lineHeight);

// Breaks a line between characters into pieces no wider than boxWidth, each
// piece at least one character (a surrogate pair stays whole); with
// maxPieces of 0 or more, only that many first pieces.
QStringList BreakLine(const QString& line, double boxWidth, const std::function<double(const QString& piece)>& width,
                      qsizetype maxPieces = -1);

// Where a cell's text goes inside its cell, on screen and on paper: the cell
// less 4 on the left and 2 on the other sides, the room the screen's frame
// and the editor's margin leave.
QRectF CellTextBox(const QRectF& cell);

// Where the text of a page field that fits its text in lines goes inside
// the field, on screen and on paper: the field less the 1 the page's fields
// keep free on the left and right, over its whole height.
QRectF FieldTextBox(const QRectF& field);

} // namespace kestrix
