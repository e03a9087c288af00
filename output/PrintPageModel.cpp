/*
 * Records report elements as flat items with absolute boxes, from which the pages can later be
 * drawn without the report. Font names go through a table from screen faces to PDF names, and
 * ScreenFaceForPdfFont reads the same table backwards. The zoom goes into a text's size at the
 * moment it is recorded, so it must be set before the elements are.
 */
#include "output/PrintPageModel.h"

#include "core/FontFaces.h"
#include "print/ReportElements.h"

namespace kestrix {

namespace {

struct FontRow {
  const char* face;
  const char* pdfName;
};

// The order matters: the reverse lookup searches only the first four rows. The last four let a PDF
// name given as a face stand for itself.
constexpr FontRow kPdfFontTable[] = {
    {faces::Mincho, "MS-Mincho"},    {faces::Gothic, "MS-Gothic"},
    {faces::PMincho, "MS-PMincho"},  {faces::PGothic, "MS-PGothic"},
    {"MS-Mincho", "MS-Mincho"},      {"MS-Gothic", "MS-Gothic"},
    {"MS-PMincho", "MS-PMincho"},    {"MS-PGothic", "MS-PGothic"},
};

// The PDF writer tests for "Bold" at the start and "Italic" at the end, so the combined form must
// keep this order.
QString StyleSuffix(const ReportFont& font)
{
  if (font.bold && font.italic)
    return QStringLiteral(",BoldItalic");
  if (font.bold)
    return QStringLiteral(",Bold");
  if (font.italic)
    return QStringLiteral(",Italic");
  return {};
}

// Spaces, tabs and line breaks at the end carry nothing on paper.
QString WithoutTrailingBlanks(const QString& text)
{
  qsizetype end = text.size();
  // Takes off every character up to U+0020, control characters included; blanks at the start or
  // inside stay. "A B \n" becomes "A B", and a text of blanks alone becomes empty.
  while (end > 0 && text[end - 1].unicode() <= 32)
    --end;
  return text.left(end);
}

} // namespace

PrintPageModel::PrintPageModel()
{
  for (const FontRow& row : kPdfFontTable)
    m_fontTable.emplace(QString::fromUtf8(row.face), QString::fromUtf8(row.pdfName));
}

void PrintPageModel::Clear()
{
  m_pages.clear();
}

void PrintPageModel::SetExtent(double width, double height)
{
  m_pageWidth = width;
  m_pageHeight = height;
}

void PrintPageModel::SetZoom(double zoom)
{
  m_zoom = zoom;
}

QString PrintPageModel::PdfFontFor(const QString& face) const
{
  const auto found = m_fontTable.find(face);
  return found != m_fontTable.end() ? found->second : QStringLiteral("MS-PGothic");
}

bool PrintPageModel::RecordElement(int32_t pageIndex, const ReportElement& element,
                                   const ReportBand& band)
{
  // Tested before the casts to size_t below, where a negative index would turn into a huge one.
  if (pageIndex < 0)
    return false;
  PrintItem item;
  auto setText = [&](PrintItemKind kind, const ReportFont& font, ReportAlignment alignment,
                     const QString& text) {
    item.kind = kind;
    item.alignment = uint8_t(alignment);
    item.fontName = PdfFontFor(font.face) + StyleSuffix(font);
    // Negative by the model's convention; readers take the absolute value.
    item.fontSize = -font.PageHeight(m_zoom);
    item.text = WithoutTrailingBlanks(text);
  };
  if (const auto* label = dynamic_cast<const ReportLabel*>(&element)) {
    setText(PrintItemKind::Label, label->font, label->alignment, label->caption);
  } else if (const auto* memo = dynamic_cast<const ReportMemo*>(&element)) {
    setText(PrintItemKind::Memo, memo->font, memo->alignment, memo->lines.join(QLatin1Char('\n')));
  } else if (const auto* shape = dynamic_cast<const ReportShape*>(&element)) {
    switch (shape->shape) {
    case ReportShapeType::HorizontalLine: item.kind = PrintItemKind::HorizontalLine; break;
    case ReportShapeType::VerticalLine: item.kind = PrintItemKind::VerticalLine; break;
    default: item.kind = PrintItemKind::Rectangle; break;
    }
  } else if (const auto* image = dynamic_cast<const ReportImage*>(&element)) {
    item.kind = PrintItemKind::Image;
    item.picture = image->picture;
  } else {
    // Leaves before the page list is touched, so an unsupported element adds no pages.
    return false;
  }
  // Element positions are relative to their band: left 10 and width 50 in a band at 100 give 110
  // to 160.
  item.left = element.left + band.left;
  item.top = element.top + band.top;
  item.right = element.left + element.width + band.left;
  item.bottom = element.top + element.height + band.top;

  if (m_pages.size() <= size_t(pageIndex))
    m_pages.resize(size_t(pageIndex) + 1);
  m_pages[size_t(pageIndex)].push_back(std::move(item));
  return true;
}

QString ScreenFaceForPdfFont(const QString& pdfFontName)
{
  // Drops the style: "MS-Mincho,Bold" is looked up as "MS-Mincho".
  const QString base = pdfFontName.section(QLatin1Char(','), 0, 0);
  // The first four rows name the Japanese screen faces.
  for (size_t i = 0; i < 4; ++i)
    if (base == QLatin1String(kPdfFontTable[i].pdfName))
      return QString::fromUtf8(kPdfFontTable[i].face);
  return QString::fromUtf8(faces::PGothic);
}

} // namespace kestrix
