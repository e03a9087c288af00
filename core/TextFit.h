#pragma once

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

} // namespace kestrix
