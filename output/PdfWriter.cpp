#include "output/PdfWriter.h"

#include "output/PrintPageModel.h"
#include "print/ReportElements.h"
#include "print/ReportFonts.h"
#include "print/ReportTextLayout.h"

#include <hpdf.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace kestrix {

namespace {

constexpr HPDF_REAL kLineWidth = 0.5f;
constexpr int kJpegQuality = 95;

void IgnoreError(HPDF_STATUS, HPDF_STATUS, void* userData)
{
  // Drawing goes on after an error; the writer notes that one happened.
  *static_cast<bool*>(userData) = true;
}

struct DocumentDeleter {
  void operator()(HPDF_Doc document) const { HPDF_Free(document); }
};
using Document = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentDeleter>;

struct LaidText {
  const TrueTypeFont* font = nullptr;
  std::vector<ReportTextLine> lines;
};

bool IsText(const PrintItem& item)
{
  return item.kind == PrintItemKind::Label || item.kind == PrintItemKind::Memo;
}

// A picture as JPEG bytes over white, as paper shows transparent parts.
QByteArray JpegBytes(const QImage& picture)
{
  QImage opaque(picture.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  {
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!opaque.save(&buffer, "JPG", kJpegQuality))
    return {};
  return bytes;
}

// libharu 2.3 gives a font with the UTF-8 encoder a character-to-text map
// that readers reject (a "cidrange" where text mappings belong), so copying
// or searching the text may give nothing. With that encoder a character's
// code is its Unicode value; the replacement maps each character used to
// itself.
QByteArray TextMap(const std::set<char32_t>& characters)
{
  QByteArray map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<char32_t> codes;
  for (char32_t c : characters)
    if (c <= 0xFFFF)
      codes.push_back(c);
  for (size_t from = 0; from < codes.size(); from += 100) {
    const size_t to = std::min(codes.size(), from + 100);
    map += QByteArray::number(qulonglong(to - from)) + " beginbfchar\n";
    for (size_t i = from; i < to; ++i) {
      const QByteArray hex = QByteArray::number(uint(codes[i]), 16).rightJustified(4, '0').toUpper();
      map += '<' + hex + "> <" + hex + ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

void ReplaceTextMap(HPDF_Doc document, HPDF_Font font, const std::set<char32_t>& characters)
{
  HPDF_Dict map = HPDF_DictStream_New(document->mmgr, document->xref);
  if (!map)
    return;
  map->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
  const QByteArray text = TextMap(characters);
  HPDF_Stream_Write(map->stream, reinterpret_cast<const HPDF_BYTE*>(text.constData()), HPDF_UINT(text.size()));
  HPDF_Dict_Add(font, "ToUnicode", map);
}

class Writer {
public:
  Writer(const PrintPageModel& model, const QString& fileName)
      : m_model(model), m_fileName(fileName)
  {
  }

  bool Write(QString& errorMessage);

private:
  QString Failure(const QString& reason) const
  {
    return QStringLiteral("PDFファイル[%1]の書き出しに失敗しました。\n").arg(QDir::toNativeSeparators(m_fileName)) + reason;
  }
  bool LayOutTexts(QString& errorMessage);
  bool LoadFonts(QString& errorMessage);
  void DrawPage(const std::vector<PrintItem>& items, size_t pageIndex);
  void DrawText(const PrintItem& item, const LaidText& laid);
  void DrawImage(const PrintItem& item);

  HPDF_REAL X(double x) const { return HPDF_REAL(x * m_scaleX); }
  HPDF_REAL Y(double y) const { return HPDF_REAL(m_pdfHeight - y * m_scaleY); }

  const PrintPageModel& m_model;
  const QString m_fileName;
  // Laid-out texts by page and item; the characters they use, by font.
  std::vector<std::vector<LaidText>> m_texts;
  std::map<const TrueTypeFont*, std::set<char32_t>> m_characters;
  // Subset fonts are handed to the PDF library as files; they must outlive
  // the document, which reads them again when it is saved.
  std::vector<std::unique_ptr<QTemporaryFile>> m_fontFiles;
  bool m_libraryError = false;
  Document m_document;
  std::map<const TrueTypeFont*, HPDF_Font> m_fonts;
  HPDF_Page m_page = nullptr;
  double m_pdfWidth = 0;
  double m_pdfHeight = 0;
  double m_scaleX = 1;
  double m_scaleY = 1;
};

bool Writer::LayOutTexts(QString& errorMessage)
{
  for (const std::vector<PrintItem>& items : m_model.Pages()) {
    std::vector<LaidText>& texts = m_texts.emplace_back(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const PrintItem& item = items[i];
      if (!IsText(item) || item.text.isEmpty())
        continue;
      const QString face = ScreenFaceForPdfFont(item.fontName);
      const TrueTypeFont* font = ReportFontFor(face);
      if (!font) {
        errorMessage = Failure(QStringLiteral("文字の形を埋め込むフォント（%1）が見つかりません。").arg(face));
        return false;
      }
      const QRectF box(item.left, item.top, item.right - item.left, item.bottom - item.top);
      const ReportTextBox kind = item.kind == PrintItemKind::Label ? ReportTextBox::Label : ReportTextBox::Memo;
      texts[i].font = font;
      texts[i].lines = LayOutReportText(item.text, box, std::abs(item.fontSize), kind,
                                        ReportAlignment(item.alignment), *font);
      std::set<char32_t>& used = m_characters[font];
      for (const ReportTextLine& line : texts[i].lines)
        for (uint character : line.text.toUcs4())
          used.insert(char32_t(character));
    }
  }
  return true;
}

bool Writer::LoadFonts(QString& errorMessage)
{
  for (const auto& [font, characters] : m_characters) {
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/qxfXXXXXX.ttf"));
    const QByteArray subset = font->Subset(characters);
    if (!file->open() || file->write(subset) != subset.size() || !file->flush()) {
      errorMessage = Failure(QStringLiteral("一時ファイルを作れません。一時フォルダーの空き容量を確かめて下さい。"));
      return false;
    }
    const char* name = HPDF_LoadTTFontFromFile(m_document.get(), QFile::encodeName(file->fileName()).constData(), HPDF_TRUE);
    const HPDF_Font handle = name ? HPDF_GetFont(m_document.get(), name, "UTF-8") : nullptr;
    if (!handle) {
      errorMessage = Failure(QStringLiteral("フォント[%1]を埋め込めません。").arg(QDir::toNativeSeparators(font->Path())));
      return false;
    }
    ReplaceTextMap(m_document.get(), handle, characters);
    m_fonts[font] = handle;
    m_fontFiles.push_back(std::move(file));
  }
  return true;
}

void Writer::DrawText(const PrintItem& item, const LaidText& laid)
{
  const auto found = m_fonts.find(laid.font);
  if (found == m_fonts.end())
    return;
  const HPDF_REAL size = HPDF_REAL(std::abs(item.fontSize) * m_scaleY);
  const QString style = item.fontName.section(QLatin1Char(','), 1);
  const bool bold = style.startsWith(QLatin1String("Bold"));
  const bool italic = style.endsWith(QLatin1String("Italic"));
  HPDF_Page page = m_page;
  HPDF_Page_SetLineWidth(page, HPDF_REAL(size * kReportBoldStroke));
  for (const ReportTextLine& line : laid.lines) {
    if (line.text.isEmpty())
      continue;
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, found->second, size);
    HPDF_Page_SetTextRenderingMode(page, bold ? HPDF_FILL_THEN_STROKE : HPDF_FILL);
    HPDF_Page_SetTextMatrix(page, 1, 0, italic ? HPDF_REAL(kReportItalicSlant) : 0, 1, X(line.left), Y(line.baseline));
    HPDF_Page_ShowText(page, line.text.toUtf8().constData());
    HPDF_Page_EndText(page);
  }
}

void Writer::DrawImage(const PrintItem& item)
{
  if (item.picture.isNull() || item.picture.width() == 0 || item.picture.height() == 0)
    return;
  const QByteArray jpeg = JpegBytes(item.picture);
  if (jpeg.isEmpty())
    return;
  const HPDF_Image image = HPDF_LoadJpegImageFromMem(
      m_document.get(), reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()), HPDF_UINT(jpeg.size()));
  if (!image)
    return;
  // The picture's pixels at the report's zoom, centred in its box.
  const QSize size = PictureSizeAtZoom(QSize(int(HPDF_Image_GetWidth(image)), int(HPDF_Image_GetHeight(image))),
                                       m_model.Zoom());
  const int drawnWidth = int(size.width() * m_scaleX);
  const int drawnHeight = int(size.height() * m_scaleY);
  const HPDF_REAL x = X(item.left) + (int(X(item.right) - X(item.left)) - drawnWidth) / 2;
  const HPDF_REAL y = Y(item.bottom) + (int(Y(item.top) - Y(item.bottom)) - drawnHeight) / 2;
  HPDF_Page_DrawImage(m_page, image, x, y, HPDF_REAL(drawnWidth), HPDF_REAL(drawnHeight));
}

void Writer::DrawPage(const std::vector<PrintItem>& items, size_t pageIndex)
{
  m_page = HPDF_AddPage(m_document.get());
  HPDF_Page_SetSize(m_page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
  // Thickened letters keep round corners, as on screen.
  HPDF_Page_SetLineJoin(m_page, HPDF_ROUND_JOIN);
  m_pdfHeight = HPDF_Page_GetHeight(m_page);
  m_pdfWidth = HPDF_Page_GetWidth(m_page);
  // A model without an extent is drawn one page unit to the point.
  m_scaleX = m_model.PageWidth() > 0 ? m_pdfWidth / m_model.PageWidth() : 1;
  m_scaleY = m_model.PageHeight() > 0 ? m_pdfHeight / m_model.PageHeight() : 1;

  for (size_t i = 0; i < items.size(); ++i) {
    const PrintItem& item = items[i];
    switch (item.kind) {
    case PrintItemKind::Label:
    case PrintItemKind::Memo:
      DrawText(item, m_texts[pageIndex][i]);
      break;
    case PrintItemKind::HorizontalLine:
      HPDF_Page_SetLineWidth(m_page, kLineWidth);
      HPDF_Page_MoveTo(m_page, X(item.left), Y(item.top));
      HPDF_Page_LineTo(m_page, X(item.right), Y(item.top));
      HPDF_Page_Stroke(m_page);
      break;
    case PrintItemKind::VerticalLine:
      HPDF_Page_SetLineWidth(m_page, kLineWidth);
      HPDF_Page_MoveTo(m_page, X(item.left), Y(item.top));
      HPDF_Page_LineTo(m_page, X(item.left), Y(item.bottom));
      HPDF_Page_Stroke(m_page);
      break;
    case PrintItemKind::Rectangle:
      HPDF_Page_SetLineWidth(m_page, kLineWidth);
      HPDF_Page_Rectangle(m_page, X(item.left), Y(item.bottom), X(item.right) - X(item.left),
                          Y(item.top) - Y(item.bottom));
      HPDF_Page_Stroke(m_page);
      break;
    case PrintItemKind::Image:
      DrawImage(item);
      break;
    }
    // One item's failure leaves the next ones to draw.
    if (m_libraryError) {
      HPDF_ResetError(m_document.get());
      m_libraryError = false;
    }
  }
}

bool Writer::Write(QString& errorMessage)
{
  if (!LayOutTexts(errorMessage))
    return false;
  m_document.reset(HPDF_New(IgnoreError, &m_libraryError));
  if (!m_document) {
    errorMessage = Failure(QStringLiteral("メモリーが足りません。"));
    return false;
  }
  HPDF_SetCompressionMode(m_document.get(), HPDF_COMP_ALL);
  HPDF_UseUTFEncodings(m_document.get());
  HPDF_SetCurrentEncoder(m_document.get(), "UTF-8");
  if (!LoadFonts(errorMessage))
    return false;

  for (size_t page = 0; page < m_model.Pages().size(); ++page)
    DrawPage(m_model.Pages()[page], page);

  // Build the whole file in memory first, so a failure leaves an existing
  // file as it was.
  HPDF_ResetError(m_document.get());
  m_libraryError = false;
  QByteArray bytes;
  if (HPDF_SaveToStream(m_document.get()) == HPDF_OK) {
    bytes.resize(qsizetype(HPDF_GetStreamSize(m_document.get())));
    HPDF_UINT32 size = HPDF_UINT32(bytes.size());
    HPDF_ReadFromStream(m_document.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(qsizetype(size));
  }
  const QString checkFolder = QStringLiteral("保存先のフォルダーと書き込みの権限、空き容量を確かめて下さい。");
  if (m_libraryError || bytes.isEmpty()) {
    errorMessage = Failure(QStringLiteral("メモリーが足りません。"));
    return false;
  }
  QSaveFile file(m_fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    errorMessage = Failure(checkFolder);
    return false;
  }
  return true;
}

} // namespace

Result<void> PdfWriter::WritePdf(const PrintPageModel& model, const QString& fileName)
{
  Writer writer(model, fileName);
  QString errorMessage;
  if (!writer.Write(errorMessage))
    return kestrix::Failure{errorMessage};
  return {};
}

} // namespace kestrix
