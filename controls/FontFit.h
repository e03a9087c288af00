#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

namespace kestrix {

// The font at which the lines show whole in a box of that size: the font
// itself when they fit, else a smaller size of it by the shared fitting rule
// (core/TextFit.h). Pixel-sized fonts step by pixels, others by points.
QFont FontToFit(const QFont& font, const QStringList& lines, const QSize& box);

// A cell's text as the shared cell rule (FitCellText in core/TextFit.h)
// shows it in a box of that size, measured with this font: the font at the
// size the rule chose and the lines it shows.
struct FittedCellText {
  QFont font;
  QStringList lines;
};
FittedCellText FitCellTextToFont(const QFont& font, const QString& text, const QSize& box);

} // namespace kestrix
