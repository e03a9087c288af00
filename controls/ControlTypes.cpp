/*
 * Maps the controls' alignment and input-method settings to Qt's and trims text, keeping no state
 * between calls.
 */
#include "controls/ControlTypes.h"

#include <QWidget>

namespace kestrix {

Qt::Alignment ToQtAlignment(TAlignment alignment)
{
  switch (alignment) {
  case taRightJustify:
    return Qt::AlignRight;
  case taCenter:
    return Qt::AlignHCenter;
  case taLeftJustify:
    break;
  }
  return Qt::AlignLeft;
}

void ApplyImeMode(QWidget* widget, TImeMode mode)
{
  widget->setAttribute(Qt::WA_InputMethodEnabled, mode != imDisable);
  // The Latin hint is cleared first and the other hints stay, so going from imAlpha to imHira
  // drops it again.
  Qt::InputMethodHints hints = widget->inputMethodHints() & ~Qt::InputMethodHints(Qt::ImhPreferLatin);
  if (mode == imClose || mode == imSAlpha || mode == imAlpha)
    hints |= Qt::ImhPreferLatin;
  widget->setInputMethodHints(hints);
}

QString TrimBlanks(const QString& text)
{
  qsizetype first = 0;
  qsizetype last = text.size();
  // A text of blanks alone ends with first equal to last and gives an empty string.
  while (first < last && text.at(first).unicode() <= 0x20)
    ++first;
  while (last > first && text.at(last - 1).unicode() <= 0x20)
    --last;
  return text.mid(first, last - first);
}

} // namespace kestrix
