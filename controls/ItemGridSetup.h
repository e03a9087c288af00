#pragma once

namespace kestrix {

class XnsGrid;

// Sets a grid up as the page shows the item table: its place and font, the
// heading row and fourteen item rows of five columns with their widths and
// default headings, the colours, editing, the clipboard keys, every text
// shrunk to fit its cell, and the placement of the headings (centred), the
// item names (left) and the other columns (right), all centred vertically.
// The page, the tests and the benchmarks all start from it, so what they try
// is what the user sees.
void SetUpItemGrid(XnsGrid& grid);

} // namespace kestrix
