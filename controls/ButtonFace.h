#pragma once

#include "controls/ControlTypes.h"

#include <QColor>
#include <QImage>
#include <QString>

class QPainter;
class QRect;

namespace kestrix {

// Draws the caption and the optional image of a flat button, centred as one
// block: the image left of the caption (bb2Left) or above it (bb2Top), Spacing
// pixels apart. Shared by the tool-bar buttons and the kind buttons so both
// place their contents alike.
void PaintButtonContents(QPainter& painter, const QRect& face, const QString& caption, const QColor& captionColor,
                         const QImage& image, TBBLayout2 layout, int spacing);

} // namespace kestrix
