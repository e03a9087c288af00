#include "app/PageImage.h"

#include "controls/BgrColor.h"
#include "core/Colors.h"
#include "core/SettingsKeys.h"
#include "print/BitmapFile.h"
#include "print/PictureFile.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kestrix {

namespace {

// The page shows a picture at this share of its pixels.
constexpr int kShownPercent = 80;

} // namespace

PageImage::PageImage(const QString& name, bool dottedFrame, QWidget* parent)
    : QLabel(parent), m_dottedFrame(dottedFrame)
{
  setObjectName(name);
  setAlignment(Qt::AlignCenter);
}

QPixmap PageImage::EmptyFrame() const
{
  QPixmap frame(size());
  frame.fill(Qt::white);
  QPainter painter(&frame);
  QPen pen(BgrColor(colors::Gray));
  pen.setWidth(0);
  pen.setStyle(m_dottedFrame ? Qt::DotLine : Qt::SolidLine);
  painter.setPen(pen);
  painter.drawRect(0, 0, width() - 1, height() - 1);
  return frame;
}

void PageImage::ShowEmptyFrame()
{
  setPixmap(EmptyFrame());
}

QString PageImage::ShowStoredValue(const QString& value, double pageScale)
{
  if (value.isEmpty() || value == QLatin1String(keys::NoneSentinel)) {
    ShowEmptyFrame();
    return {};
  }
  // A picture kept in the settings counts as its size fitted to the kind's
  // limit, however large it was. A path names a bitmap as older settings
  // keep it: only one that lies within the frame is shown, read from its
  // header first, so a file that was replaced by something else, or by a
  // larger picture, shows nothing, as it prints nothing.
  QImage bitmap;
  QSize counted;
  if (IsKeptPicture(value)) {
    bitmap = KeptPicture(value);
    counted = FittedPictureSize(bitmap.size(), PictureLimitOf(objectName()));
  } else if (Result<QImage> read = ReadBitmapFile(value, LargestStoredBitmap(size(), kShownPercent * pageScale / 100))) {
    bitmap = std::move(*read);
    counted = bitmap.size();
  }
  if (bitmap.isNull()) {
    clear();
    return {};
  }
  // Shrink to 80 % less one pixel so the grey frame stays visible around it.
  const int w1 = counted.width() * kShownPercent / 100 - 1;
  const int h1 = counted.height() * kShownPercent / 100 - 1;
  const int w2 = int(w1 * pageScale / 100);
  const int h2 = int(h1 * pageScale / 100);
  QPixmap composed = EmptyFrame();
  if (w2 > 0 && h2 > 0) {
    QPainter painter(&composed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect((width() - w2) / 2, (height() - h2) / 2, w2, h2), bitmap);
  }
  setPixmap(composed);
  return value;
}

} // namespace kestrix

namespace kestrix {

void PageImage::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
    OnClick(this);
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void PageImage::contextMenuEvent(QContextMenuEvent* event)
{
  if (OnPopup)
    OnPopup(this, event->globalPos());
}

} // namespace kestrix
