/*
 * Runs a report's handlers, then draws its band's elements page by page. Positions and sizes are
 * in page units, which already include the zoom; printing adds one last scale from page units to
 * the device's pixels. Layout must come before painting, since the handlers may still fill the
 * band and the number of pages follows from its elements. Text is placed by the shared layout from
 * the font file's own measures, and the painter only draws each line where it was put.
 */
#include "print/Report.h"

#include "print/ReportFonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace kestrix {

namespace {

// Lines and frames are drawn half a point wide on paper, as in the PDF.
constexpr double kLineWidthPoints = 0.5;

// Text is drawn from a large font scaled down to its size, so the glyphs
// advance exactly as the layout measured them, without the rounding a font
// applies at small sizes. Bold and italic are made here rather than by the
// font engine, which renders them differently on screen, in preview and on
// each printer.
constexpr int kDrawnFontHeight = 1000;

void DrawText(QPainter& painter, const QString& text, const QRectF& box, const ReportFont& font,
              ReportAlignment alignment, ReportTextBox kind, double zoom)
{
  const double size = font.PageHeight(zoom);
  const TrueTypeFont* file = ReportFontFor(font.face);
  QFont face(file ? file->Family() : font.face);
  face.setPixelSize(kDrawnFontHeight);
  face.setUnderline(font.underline);
  face.setStrikeOut(font.strikeOut);
  // The layout adds up the advances of single characters, so kerning here would make the drawn
  // line differ from its measured width.
  face.setKerning(false);
  face.setHintingPreference(QFont::PreferNoHinting);
  painter.setFont(face);
  painter.setPen(font.color);
  const QPen thickening(font.color, double(kDrawnFontHeight) * kReportBoldStroke, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin);
  const double scale = size / kDrawnFontHeight;
  // Each line gets its own transform, saved and restored so that the scales do not multiply.
  // Moving to the baseline before shearing makes the slant pivot there: parts above the baseline
  // lean right and the line's start stays in place.
  auto draw = [&](const QPointF& at, auto&& drawAt) {
    painter.save();
    painter.translate(at);
    painter.scale(scale, scale);
    if (font.italic)
      painter.shear(-kReportItalicSlant, 0);
    drawAt();
    painter.restore();
  };
  // Without a font file there are no measures to lay out by, so Qt wraps the text itself. The box
  // is divided by the scale because the painter is already scaled.
  if (!file) {
    draw(box.topLeft(), [&] {
      painter.drawText(QRectF(QPointF(), box.size() / scale), Qt::TextWordWrap | Qt::AlignTop, text);
    });
    return;
  }
  for (const ReportTextLine& line : LayOutReportText(text, box, size, kind, alignment, *file)) {
    draw(QPointF(line.left, line.baseline), [&] {
      painter.drawText(QPointF(), line.text);
      if (font.bold) {
        // Bold is a stroke along the glyph outlines on top of the filled text. The pen is about 42
        // wide in the 1000-unit font, half of it falling outside the outline, and shrinks with the
        // text.
        QPainterPath outline;
        outline.addText(QPointF(), face, line.text);
        painter.strokePath(outline, thickening);
      }
    });
  }
}

void DrawShape(QPainter& painter, const ReportShape& shape, const QRectF& box, double lineWidth)
{
  painter.setPen(QPen(Qt::black, lineWidth));
  painter.setBrush(shape.brush == ReportBrushStyle::Solid ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
  switch (shape.shape) {
  case ReportShapeType::HorizontalLine:
    painter.drawLine(box.topLeft(), box.topRight());
    break;
  case ReportShapeType::VerticalLine:
    painter.drawLine(box.topLeft(), box.bottomLeft());
    break;
  case ReportShapeType::TopAndBottom:
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    break;
  case ReportShapeType::RightAndLeft:
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.drawLine(box.topRight(), box.bottomRight());
    break;
  case ReportShapeType::Circle:
    painter.drawEllipse(box);
    break;
  case ReportShapeType::RoundRect:
    // With relative size, 25 means a quarter of half of each side: a box of 200 × 80 gets corner
    // radii of 25 and 10.
    painter.drawRoundedRect(box, 25, 25, Qt::RelativeSize);
    break;
  case ReportShapeType::Rectangle:
    painter.drawRect(box);
    break;
  }
}

void DrawImage(QPainter& painter, const ReportImage& image, const QRectF& box, double zoom)
{
  if (image.picture.isNull())
    return;
  const QSize size = PictureSizeAtZoom(image.picture.size(), zoom);
  const double width = size.width();
  const double height = size.height();
  QPointF at = box.topLeft();
  // A picture larger than its box gives a negative offset and hangs over evenly on both sides.
  if (image.center)
    at += QPointF((box.width() - width) * 0.5, (box.height() - height) * 0.5);
  painter.drawImage(QRectF(at, QSizeF(width, height)), image.picture);
}

QString PrinterName(const QPrinter& printer)
{
  // A printer that writes to a file may have no name; the messages then give the file.
  return printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
}

} // namespace

// A size of 10 points is 13.33 pixels and gives -13.
int ReportFont::Height() const
{
  // Points to pixels at 96 dots per inch, rounded half away from zero.
  return -int(std::lround(size * 96.0 / 72.0));
}

double ReportFont::PageHeight(double zoom) const
{
  // Only the pixel height is rounded, not the zoomed one: 10 points at zoom 80 give 13 × 0.8 =
  // 10.4.
  return std::abs(Height()) * zoom / 100.0;
}

int ReportBand::PageCount() const
{
  int pages = 1;
  // The highest page number decides, so the elements may be added in any page order.
  for (const auto& element : m_elements)
    pages = std::max(pages, element->page + 1);
  return pages;
}

QSize PictureSizeAtZoom(QSize pixels, double zoom)
{
  // Fractions are dropped, both of the zoom and of the result: 33 pixels at zoom 80 are 26.4 and
  // count as 26.
  const unsigned percent = unsigned(zoom);
  return QSize(int(unsigned(pixels.width()) * percent / 100), int(unsigned(pixels.height()) * percent / 100));
}

Report::Report()
{
  PlaceBand();
}

void Report::SetPage(const ReportPage& page)
{
  m_page = page;
  PlaceBand();
}

void Report::SetZoom(double zoom)
{
  m_zoom = zoom;
  // Only the band moves. Elements already on it keep their boxes, which are not rescaled to the
  // new zoom.
  PlaceBand();
}

int Report::ToPageUnits(double tenthsOfMillimetre) const
{
  // An inch is 254 tenths of a millimetre: 150 at zoom 100 is 56.69 and becomes 57.
  return int(std::lround(tenthsOfMillimetre / 254.0 * 96.0 * m_zoom / 100.0));
}

void Report::PlaceBand()
{
  m_band.left = ToPageUnits(m_page.leftMargin);
  m_band.top = ToPageUnits(m_page.topMargin);
}

int Report::Width() const
{
  return ToPageUnits(m_page.width);
}

int Report::Height() const
{
  return ToPageUnits(m_page.length);
}

int Report::RunLayout()
{
  if (BeforePrint)
    BeforePrint();
  // Counted after BeforePrint, so elements added there are included. The count is then fixed for
  // this run, whatever the page handlers add.
  const int pages = m_band.PageCount();
  for (int page = 0; page < pages; ++page) {
    if (OnStartPage)
      OnStartPage();
    while (OnNeedData) {
      bool moreData = false;
      OnNeedData(moreData);
      if (!moreData)
        break;
    }
    if (OnEndPage)
      OnEndPage();
  }
  return pages;
}

int Report::Prepare()
{
  return RunLayout();
}

void Report::PaintPage(QPainter& painter, int pageIndex) const
{
  if (pageIndex < 0 || pageIndex >= m_band.PageCount())
    return;
  const double paperWidthPoints = QPageSize(m_page.paper).size(QPageSize::Point).width();
  // The width is set in page units so that it comes out as half a point once the page fills the
  // paper. A4 is 595 points and, at zoom 100, 794 units wide, which gives about 0.67.
  const double lineWidth = kLineWidthPoints * Width() / paperWidthPoints;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const auto& element : m_band.Elements()) {
    if (element->page != pageIndex)
      continue;
    const QRectF box(m_band.left + element->left, m_band.top + element->top, element->width,
                     element->height);
    // An element of a type not tested here draws nothing.
    if (const auto* label = dynamic_cast<const ReportLabel*>(element.get()))
      DrawText(painter, label->caption, box, label->font, label->alignment, ReportTextBox::Label, m_zoom);
    else if (const auto* memo = dynamic_cast<const ReportMemo*>(element.get()))
      DrawText(painter, memo->lines.join(QLatin1Char('\n')), box, memo->font, memo->alignment,
               ReportTextBox::Memo, m_zoom);
    else if (const auto* shape = dynamic_cast<const ReportShape*>(element.get()))
      DrawShape(painter, *shape, box, lineWidth);
    else if (const auto* image = dynamic_cast<const ReportImage*>(element.get()))
      DrawImage(painter, *image, box, m_zoom);
  }
  painter.restore();
}

Result<void> Report::Print(QPrinter& printer)
{
  printer.setDocName(title);
  printer.setCopyCount(copies);
  printer.setFullPage(true);
  // The paper gets no margins of its own because the band's position already holds the report's.
  printer.setPageLayout(QPageLayout(QPageSize(m_page.paper), m_page.orientation, QMarginsF()));
  const int pages = RunLayout();

  const QString failed =
      QStringLiteral("\nプリンターの電源と接続、設定を確かめてから、もう一度印刷して下さい。");
  QPainter painter;
  if (!painter.begin(&printer))
    return Failure{QStringLiteral("プリンター[%1]で印刷を始められませんでした。").arg(PrinterName(printer)) + failed};
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  for (int page = 0; page < pages; ++page) {
    // The painter starts on the first page, so a new one is begun only before each later page;
    // otherwise a blank sheet would come first.
    if (page > 0)
      printer.newPage();
    painter.save();
    // Each axis has its own scale, as width and height were rounded to whole units separately.
    painter.scale(paper.width() / Width(), paper.height() / Height());
    PaintPage(painter, page);
    painter.restore();
  }
  // The painter is ended before the printer's state is read, so errors in finishing the job are
  // caught too.
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return Failure{QStringLiteral("プリンター[%1]での印刷に失敗しました。").arg(PrinterName(printer)) + failed};
  return {};
}

Result<void> Report::PrintOnDefaultPrinter()
{
  const QString noPrinter = QStringLiteral(
      "プリンターが設定されていません。\nプリンターを設定してから、もう一度印刷して下さい。");
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull())
    return Failure{noPrinter};
  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid())
    return Failure{noPrinter};
  return Print(printer);
}

} // namespace kestrix
