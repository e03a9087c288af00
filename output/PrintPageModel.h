#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kestrix {

class ReportBand;
class ReportElement;

enum class PrintItemKind : int32_t {
  Label = 1,           // text centred vertically in its box
  Memo = 2,            // text from the top of its box
  HorizontalLine = 3,  // along the top edge, left to right
  VerticalLine = 4,    // along the left edge, top to bottom
  Rectangle = 5,       // outline of the box
  Image = 6,           // picture centred in the box
};

// One thing a report run put on a page, in page units (origin top-left, y down).
struct PrintItem {
  PrintItemKind kind = PrintItemKind(0);
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  uint8_t alignment = 0;         // text kinds: 0 left, 1 right, 2 centred
  QString fontName = QStringLiteral("MS-PGothic");  // with its style suffix
  double fontSize = 0;           // zoom x font height in pixels / 100; negative
  QString text;
  QImage picture;                // image kind only
};

// The device-independent record of one report run: what each page holds,
// the page extent and zoom, and the table from screen faces to PDF font
// names. The PDF writer reads nothing else.
class PrintPageModel {
public:
  PrintPageModel();

  // Forgets every page, for a new run; extent, zoom and font table stay.
  void Clear();

  void SetExtent(double width, double height);
  void SetZoom(double zoom);

  // Records a label, memo, shape or image element of the band on the page;
  // pages up to it are added empty. False for any other element, and for a
  // negative page index, which records nothing.
  bool RecordElement(int32_t pageIndex, const ReportElement& element, const ReportBand& band);

  // The PDF base font for a screen face (without style suffix); a face not
  // in the table gives "MS-PGothic".
  QString PdfFontFor(const QString& face) const;

  const std::map<QString, QString>& FontTable() const { return m_fontTable; }
  const std::vector<std::vector<PrintItem>>& Pages() const { return m_pages; }
  double PageWidth() const { return m_pageWidth; }
  double PageHeight() const { return m_pageHeight; }
  double Zoom() const { return m_zoom; }
  QPageSize::PageSizeId Paper() const { return m_paper; }
  QPageLayout::Orientation Orientation() const { return m_orientation; }

private:
  std::map<QString, QString> m_fontTable;
  std::vector<std::vector<PrintItem>> m_pages;
  QPageSize::PageSizeId m_paper = QPageSize::A4;
  QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
  double m_pageWidth = 0;
  double m_pageHeight = 0;
  double m_zoom = 100.0;
};

// The screen face that a PDF base font name (style suffix allowed) stands
// for: the reverse of the font table, "ＭＳ Ｐゴシック" for unknown names.
QString ScreenFaceForPdfFont(const QString& pdfFontName);

} // namespace kestrix
