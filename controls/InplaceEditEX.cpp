/*
 * Gives the item grid's cell editor its own handling of Enter, Up and Down ahead of the base
 * editor's. The arrows move the caret inside the text while it has room to go. A key not set to 0
 * here goes on to InplaceEdit::KeyDown. Caret arithmetic counts each line break as two characters,
 * CR and LF.
 */
#include "controls/InplaceEditEX.h"

#include "controls/XnsGrid.h"

namespace kestrix {

TInplaceEditEX::TInplaceEditEX(XnsGrid* grid)
    : InplaceEdit(grid)
    , m_xnsGrid(grid)
{
}

void TInplaceEditEX::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
  switch (key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (shift & Qt::ControlModifier) {
      insertPlainText(QStringLiteral("\n"));  // read back as CR LF
      key = 0;
      return;
    }
    m_xnsGrid->CommitCellEdit();
    break;
  case Qt::Key_Up:
    if (CaretUp()) {
      key = 0;
      return;
    }
    break;
  case Qt::Key_Down:
    if (CaretDown()) {
      key = 0;
      return;
    }
    break;
  default:
    break;
  }
  InplaceEdit::KeyDown(key, shift);
}

void TInplaceEditEX::PlaceCaret(int position)
{
  SetSelStart(position);
  ensureCursorVisible();
}

bool TInplaceEditEX::CaretUp()
{
  const QString text = Text();
  const int caret = SelStart();
  if (caret == 0)
    return false;
  const int lineFeed = text.lastIndexOf(QLatin1Char('\n'), caret - 1);
  if (lineFeed < 0) {
    PlaceCaret(0);
    return true;
  }
  // With "ab", a line break and "cdef", a caret at 7 has its line feed at 3 and column 3; the line
  // above is 2 long, so the caret lands at 2.
  const int column = caret - lineFeed - 1;
  // The guard matters because a start of -1 makes lastIndexOf search from the end.
  const int previousStart = lineFeed > 0 ? text.lastIndexOf(QLatin1Char('\n'), lineFeed - 1) + 1 : 0;
  // The previous line's length without the CR of its line break.
  const int previousLength = lineFeed - previousStart - 1;
  PlaceCaret(previousStart + (previousLength < 0 ? 0 : std::min(column, previousLength)));
  return true;
}

bool TInplaceEditEX::CaretDown()
{
  const QString text = Text();
  const int caret = SelStart();
  const int length = text.size();
  if (caret >= length)
    return false;
  const int lineFeed = text.indexOf(QLatin1Char('\n'), caret);
  if (lineFeed < 0) {
    PlaceCaret(length);
    return true;
  }
  const int lineStart = caret > 0 ? text.lastIndexOf(QLatin1Char('\n'), caret - 1) + 1 : 0;
  const int column = caret - lineStart;
  const int nextStart = lineFeed + 1;
  const int following = text.indexOf(QLatin1Char('\n'), nextStart);
  // The last line has no CR to take off.
  const int nextLength = following >= 0 ? following - nextStart - 1 : length - nextStart;
  PlaceCaret(nextStart + (nextLength < 0 ? 0 : std::min(column, nextLength)));
  return true;
}

} // namespace kestrix
