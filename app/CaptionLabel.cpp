/*
 * Builds a caption from its page design and keeps two texts for it, the kind's caption and the
 * document's own. QLabel's text is whichever of them is showing, and an empty own text means that
 * the caption shows.
 */
#include "app/CaptionLabel.h"
#include "controls/JapaneseFonts.h"

#include "controls/BgrColor.h"
#include "core/Colors.h"

#include <QMouseEvent>

namespace kestrix {

CaptionLabel::CaptionLabel(const PageLabel& design, QWidget* parent)
    : QLabel(design.caption, parent), m_clickable(design.clickable), m_caption(design.caption)
{
  setObjectName(design.name);
  setGeometry(design.geometry);
  setToolTip(design.tooltip);
  setAlignment(design.alignment | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
  setWordWrap(false);

  QFont font = JapaneseFont(design.fontFace);
  font.setPixelSize(design.fontHeight);
  setFont(font);

  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, BgrColor(design.black ? colors::Black : colors::Gray));
  const bool tinted = design.clickable && !design.whiteBackground;
  pal.setColor(QPalette::Window, BgrColor(tinted ? colors::ClickableLabel : colors::White));
  setPalette(pal);
  setAutoFillBackground(tinted);
  if (m_clickable)
    setCursor(Qt::PointingHandCursor);
}

void CaptionLabel::SetCaption(const QString& caption)
{
  m_caption = caption;
  if (m_ownText.isEmpty())
    setText(caption);
}

void CaptionLabel::SetOwnText(const QString& text)
{
  // The shown text is saved only while it is still the caption. After own texts A and then B,
  // m_caption still holds the caption, and an empty text brings it back.
  if (m_ownText.isEmpty())
    m_caption = this->text();
  m_ownText = text;
  setText(text.isEmpty() ? m_caption : text);
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event)
{
  // Releasing the button outside the label, after a press on it, is no click.
  if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
    OnClick(this);
  QLabel::mouseReleaseEvent(event);
}

} // namespace kestrix
