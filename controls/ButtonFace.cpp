/*
 * Measures the caption with the painter's current font, works out where image and caption go
 * inside the face, and draws them. The caller sets the font and fills the background beforehand;
 * the pen is changed here and not restored. Without an image the caption alone is centred, and
 * layout and spacing play no part.
 */
#include "controls/ButtonFace.h"

#include "controls/TransparentImage.h"

#include <QFontMetrics>
#include <QPainter>

namespace kestrix {

void PaintButtonContents(QPainter& painter, const QRect& face, const QString& caption, const QColor& captionColor,
                         const QImage& image, TBBLayout2 layout, int spacing)
{
  painter.setPen(captionColor);
  const QFontMetrics metrics(painter.font());
  const int w = metrics.horizontalAdvance(caption);
  const int h = metrics.height();
  if (!HasImage(image)) {
    if (!caption.isEmpty())
      painter.drawText(face.left() + (face.width() - w) / 2, face.top() + (face.height() - h) / 2 + metrics.ascent(),
                       caption);
    return;
  }

  const int iw = image.width();
  const int ih = image.height();
  QPoint imageAt;
  QPoint captionAt;
  if (layout == bb2Top) {
    // With a face 40 high, an image of 16, spacing 4 and a text height of 12, the block is 32: the
    // image starts at 4 and the caption at 24.
    const int block = ih + (caption.isEmpty() ? 0 : spacing + h);
    imageAt = QPoint((face.width() - iw) / 2, (face.height() - block) / 2);
    captionAt = QPoint((face.width() - w) / 2, imageAt.y() + ih + spacing);
  } else {
    // The spacing counts also without a caption, so an image alone sits
    // Spacing/2 pixels left of the centre.
    const int block = iw + spacing + w;
    imageAt = QPoint((face.width() - block) / 2, (face.height() - ih) / 2);
    captionAt = QPoint(imageAt.x() + iw + spacing, (face.height() - h) / 2);
  }
  painter.drawImage(face.topLeft() + imageAt, TransparentImage(image));
  if (!caption.isEmpty())
    painter.drawText(face.left() + captionAt.x(), face.top() + captionAt.y() + metrics.ascent(), caption);
}

} // namespace kestrix
