#pragma once

#include "controls/InplaceEdit.h"

namespace kestrix {

class XnsGrid;

// The item grid's editor. Ctrl+Enter breaks the line, Enter commits, and
// Up/Down move between the lines of a multi-line text before they leave the
// cell.
class TInplaceEditEX : public InplaceEdit {
public:
  explicit TInplaceEditEX(XnsGrid* grid);

protected:
  void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
  // Caret moves inside the text; false when the caret is at the edge and the
  // key should leave the cell.
  bool CaretUp();
  bool CaretDown();
  void PlaceCaret(int position);

  XnsGrid* m_xnsGrid;
};

} // namespace kestrix
