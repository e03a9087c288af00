#pragma once

#include <cstdint>

namespace kestrix {

// Horizontal placement of a cell's content. The wrapping values place like
// their plain counterparts and may also break the text into lines.
enum StrPosX : int { spLeft = 0, spCenter = 1, spRight = 2, spLeftWrap = 3, spRightWrap = 4, spCenterWrap = 5 };
// Vertical placement of a cell's content.
enum StrPosY : int { spTop = 0, spMiddle = 1, spBottom = 2 };
// What the mouse wheel does in the item grid.
enum TWheelType : int { whBorland = 0, whNormal = 1 };

// Drawing attributes of one cell. A cell without a record draws with the
// grid's defaults.
struct TCellAttrRec {
  int row = 0;
  int col = 0;
  uint32_t BackColor = 0x00FFFFFF;  // $00BBGGRR; top byte 8 adds the half-white mark
  int FontNumber = 0;               // 1-4 pick CustomFont1-4, anything else the grid's font
  StrPosX PosX = spLeft;
  StrPosY PosY = spTop;
  bool CellMerge = false;
  int cmLeft = 0;
  int cmRight = 0;
  int cmTop = 0;
  int cmBottom = 0;
  bool ImgView = false;
  int ImgID = 0;
};

// Editing attributes of one column. Input kinds 2 and 3 accept only digits,
// "-" and "." while editing; the others accept everything.
struct TColAttrRec {
  int col = 0;
  bool editable = true;
  int inputKind = 0;
};

} // namespace kestrix
