/*
 * Draws a page model into a PDF with libharu and hands over the finished bytes. Texts of every
 * page are laid out first, which tells each font's code table which characters the document uses;
 * only then are codes given out, fonts subset and loaded, the information set and the pages drawn.
 * The laid-out texts are found again by page and item index, the code tables and font handles by
 * font key. Library errors land in one shared flag, which is cleared after an item that failed and
 * again before the file is built in memory.
 */
#include "output/PdfWriter.h"

#include "core/FileNameBytes.h"
#include "core/FontFaces.h"
#include "output/PdfFontCodes.h"
#include "output/PrintPageModel.h"
#include "print/ReportElements.h"
#include "print/ReportFonts.h"
#include "print/ReportTextLayout.h"

#include <hpdf.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace kestrix {

namespace {

// In points, not page units, so rules and frames keep this width whatever the page scale.
constexpr HPDF_REAL kLineWidth = 0.5f;
constexpr int kJpegQuality = 95;

// libharu calls this with the pointer given to HPDF_New, here the writer's m_libraryError. Because
// it returns normally, the failed library call comes back to its caller with an error status or a
// null handle.
void IgnoreError(HPDF_STATUS, HPDF_STATUS, void* userData)
{
  // Drawing goes on after an error; the writer notes that one happened.
  *static_cast<bool*>(userData) = true;
}

// Frees the document together with the fonts, pages and images made in it, so handles to those are
// valid only while the document lives.
struct DocumentDeleter {
  void operator()(HPDF_Doc document) const { HPDF_Free(document); }
};
using Document = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentDeleter>;

// One item's text ready to draw. The font stays null for lines, pictures and empty texts, and
// DrawText skips such an entry.
struct LaidText {
  const TrueTypeFont* font = nullptr;
  bool backslashIsYen = false;
  std::vector<ReportTextLine> lines;
};

bool IsText(const PrintItem& item)
{
  return item.kind == PrintItemKind::Label || item.kind == PrintItemKind::Memo;
}

// A picture as JPEG bytes over white, as paper shows transparent parts.
QByteArray JpegBytes(const QImage& picture)
{
  // A new QImage holds undefined pixels, so it is filled before the picture is painted over it.
  QImage opaque(picture.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  {
    // The painter ends with this inner scope, before the image it paints on is saved.
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // An empty result tells DrawImage to leave the picture out.
  if (!opaque.save(&buffer, "JPG", kJpegQuality))
    return {};
  return bytes;
}

// Must run after HPDF_GetFont has made the font dictionary, since adding under a key already there
// replaces its value.
void ReplaceTextMap(HPDF_Doc document, HPDF_Font font, const QByteArray& text)
{
  // libharu 2.3 gives a font with the UTF-8 encoder a character-to-text map
  // that readers reject (a "cidrange" where text mappings belong), and knows
  // nothing of the codes standing for other characters: ours replaces it.
  HPDF_Dict map = HPDF_DictStream_New(document->mmgr, document->xref);
  // Without a new stream the font keeps the map it has.
  if (!map)
    return;
  map->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
  HPDF_Stream_Write(map->stream, reinterpret_cast<const HPDF_BYTE*>(text.constData()), HPDF_UINT(text.size()));
  HPDF_Dict_Add(font, "ToUnicode", map);
}

// A text string of the document information, in UTF-16 with its byte order
// mark, which every reader takes for any character.
void SetInfoText(HPDF_Doc document, HPDF_InfoType type, const char* key, const QString& value)
{
  if (value.isEmpty())
    return;
  // Makes the information dictionary, which the library keeps to itself.
  HPDF_SetInfoAttr(document, type, "");
  if (!document->info)
    return;
  // The length is given because the bytes are data, not a C string. Each UTF-16 unit follows high
  // byte first: 請 (U+8ACB) becomes 8A CB, and a character beyond U+FFFF goes in as its two
  // surrogates.
  QByteArray bytes("\xFE\xFF", 2);
  for (QChar unit : value) {
    bytes += char(unit.unicode() >> 8);
    bytes += char(unit.unicode() & 0xFF);
  }
  // A binary object carries its length, so the zero bytes of plain Latin text ("A" is 00 41) do
  // not end the value early. It takes the place of the empty entry made above.
  HPDF_Dict_Add(document->info, key,
                HPDF_Binary_New(document->mmgr, reinterpret_cast<HPDF_BYTE*>(bytes.data()), HPDF_UINT(bytes.size())));
}

void SetCreationDate(HPDF_Doc document, const QDateTime& created)
{
  if (!created.isValid())
    return;
  const QDate date = created.date();
  const QTime time = created.time();
  // In minutes. The sign goes into ind, so the hour and minute parts are taken from the absolute
  // value: +09:00 is 540, giving '+', 9 and 0; -03:30 is -210, giving '-', 3 and 30.
  const int offset = created.offsetFromUtc() / 60;
  HPDF_Date value{};
  value.year = date.year();
  value.month = date.month();
  value.day = date.day();
  value.hour = time.hour();
  value.minutes = time.minute();
  value.seconds = time.second();
  value.ind = offset == 0 ? 'Z' : offset > 0 ? '+' : '-';
  value.off_hour = std::abs(offset) / 60;
  value.off_minutes = std::abs(offset) % 60;
  HPDF_SetInfoDateAttr(document, HPDF_INFO_CREATION_DATE, value);
}

// The file identifier readers and archives tell files apart by: a digest of
// what the file holds, so the same document gives the same file.
void SetFileIdentifier(HPDF_Doc document, const QByteArray& digest)
{
  HPDF_Array identifier = HPDF_Array_New(document->mmgr);
  if (!identifier)
    return;
  // A copy, because HPDF_Binary_New wants a pointer to non-const bytes.
  QByteArray bytes = digest;
  // The ID entry holds two identifiers, one for the file as first made and one for its latest
  // state; in a newly written file they are equal.
  for (int i = 0; i < 2; ++i)
    HPDF_Array_Add(identifier,
                   HPDF_Binary_New(document->mmgr, reinterpret_cast<HPDF_BYTE*>(bytes.data()), HPDF_UINT(bytes.size())));
  HPDF_Dict_Add(document->trailer, "ID", identifier);
}

// Fonts in an order of their own, so the subset names the library gives
// them (its first font, its second ...) are the same in every run.
struct FontKey {
  const TrueTypeFont* font = nullptr;
  // Part of the key because one font file may serve faces that differ here, and each needs a text
  // map of its own.
  bool backslashIsYen = false;

  bool operator<(const FontKey& other) const
  {
    // Compares what the font is rather than its address, which changes from run to run. Both fonts
    // must be non-null, so keys are built only for items that have one.
    return std::tuple(font->Path(), font->FaceIndex(), font->Family(), backslashIsYen) <
           std::tuple(other.font->Path(), other.font->FaceIndex(), other.font->Family(), other.backslashIsYen);
  }
};

// Carries one document from layout to saving. It keeps references to the model, the information
// and the saver, which must outlive it, and an object serves a single Write, since laid-out texts
// are appended and never cleared.
class Writer {
public:
  Writer(const PrintPageModel& model, const QString& fileName, const PdfDocumentInfo& info,
         const PdfWriter::FileSaver& save)
      : m_model(model), m_fileName(fileName), m_info(info), m_save(save)
  {
  }

  bool Write(QString& errorMessage);

private:
  QString Failure(const QString& reason) const
  {
    return QStringLiteral("PDFファイル[%1]の書き出しに失敗しました。\n").arg(QDir::toNativeSeparators(ShownFileName(m_fileName))) + reason;
  }
  bool LayOutTexts(QString& errorMessage);
  bool LoadFonts(QString& errorMessage);
  void SetInformation();
  void DrawPage(const std::vector<PrintItem>& items, size_t pageIndex);
  void DrawText(const PrintItem& item, const LaidText& laid);
  void DrawImage(const PrintItem& item);

  HPDF_REAL X(double x) const { return HPDF_REAL(x * m_scaleX); }
  // PDF measures y upwards from the bottom edge, the model downwards from the top. On a page 842
  // points high with a scale of 0.5, y = 100 becomes 792. Valid only once DrawPage has set the
  // height and scales.
  HPDF_REAL Y(double y) const { return HPDF_REAL(m_pdfHeight - y * m_scaleY); }

  const PrintPageModel& m_model;
  const QString m_fileName;
  const PdfDocumentInfo& m_info;
  const PdfWriter::FileSaver& m_save;
  // Laid-out texts by page and item; the codes that draw them, by font.
  std::vector<std::vector<LaidText>> m_texts;
  std::map<FontKey, PdfFontCodes> m_codes;
  // Subset fonts are handed to the PDF library as files; they must outlive
  // the document, which reads them again when it is saved.
  std::vector<std::unique_ptr<QTemporaryFile>> m_fontFiles;
  // Declared before the document, so it still exists while the document is being freed; the
  // library holds its address.
  bool m_libraryError = false;
  Document m_document;
  // The handles belong to the document; nothing here frees them.
  std::map<FontKey, HPDF_Font> m_fonts;
  HPDF_Page m_page = nullptr;
  double m_pdfWidth = 0;
  double m_pdfHeight = 0;
  double m_scaleX = 1;
  double m_scaleY = 1;
};

// Fills m_texts and registers each line with its font's code table. All pages must pass through
// here before the first call to Codes, because a private-use code is chosen by skipping the
// characters registered so far.
bool Writer::LayOutTexts(QString& errorMessage)
{
  for (const std::vector<PrintItem>& items : m_model.Pages()) {
    // One entry for every item, text or not, so that DrawPage can use the same index for both.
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
      texts[i].backslashIsYen = !SubstituteFamilies(face).isEmpty();
      // The model stores font heights as negative numbers, hence the absolute value. Layout works
      // in page units; scaling to points waits until drawing.
      texts[i].lines = LayOutReportText(item.text, box, std::abs(item.fontSize), kind,
                                        ReportAlignment(item.alignment), *font);
      const FontKey key{font, texts[i].backslashIsYen};
      // An existing table is left as it is, so all items with the same key add to one table. The
      // reference stays good because map nodes do not move.
      PdfFontCodes& codes = m_codes.try_emplace(key, *font, key.backslashIsYen).first->second;
      for (const ReportTextLine& line : texts[i].lines)
        codes.Use(line.text);
    }
  }
  return true;
}

// Makes one embedded subset per font key. The strings Codes returns are dropped here: the call
// matters for the codes it records, from which both the subset's glyphs and the text map are
// built. DrawText asks again and gets the same codes.
bool Writer::LoadFonts(QString& errorMessage)
{
  for (auto& [key, codes] : m_codes) {
    // Every code first, so the subset's character map holds them all.
    for (const std::vector<LaidText>& page : m_texts)
      for (const LaidText& laid : page)
        if (laid.font == key.font && laid.backslashIsYen == key.backslashIsYen)
          for (const ReportTextLine& line : laid.lines)
            codes.Codes(line.text);
    const TrueTypeFont* font = key.font;
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/qxfXXXXXX.ttf"));
    const QByteArray subset = font->Subset(codes.GlyphsByCode());
    if (subset.isEmpty()) {
      errorMessage = Failure(QStringLiteral("フォント[%1]を埋め込めません。").arg(QDir::toNativeSeparators(font->Path())));
      return false;
    }
    // The library opens the file by name, so the bytes must have left Qt's buffer before that.
    if (!file->open() || file->write(subset) != subset.size() || !file->flush()) {
      errorMessage = Failure(QStringLiteral("一時ファイルを作れません。一時フォルダーの空き容量を確かめて下さい。"));
      return false;
    }
    const char* name = HPDF_LoadTTFontFromFile(m_document.get(), QFile::encodeName(file->fileName()).constData(), HPDF_TRUE);
    // The "UTF-8" encoder exists only after HPDF_UseUTFEncodings, which Write calls first.
    const HPDF_Font handle = name ? HPDF_GetFont(m_document.get(), name, "UTF-8") : nullptr;
    if (!handle) {
      errorMessage = Failure(QStringLiteral("フォント[%1]を埋め込めません。").arg(QDir::toNativeSeparators(font->Path())));
      return false;
    }
    ReplaceTextMap(m_document.get(), handle, codes.TextMap());
    m_fonts[key] = handle;
    m_fontFiles.push_back(std::move(file));
  }
  return true;
}

void Writer::DrawText(const PrintItem& item, const LaidText& laid)
{
  if (!laid.font)
    return;
  const FontKey key{laid.font, laid.backslashIsYen};
  const auto found = m_fonts.find(key);
  if (found == m_fonts.end())
    return;
  PdfFontCodes& codes = m_codes.at(key);
  // Page units to points by the vertical scale: a stored size of -24 at a scale of 0.5 is drawn at
  // 12 points.
  const HPDF_REAL size = HPDF_REAL(std::abs(item.fontSize) * m_scaleY);
  // The part after the comma. "BoldItalic" passes both tests below, "Bold" and "Italic" one each,
  // and a name without a comma gives an empty style that passes neither.
  const QString style = item.fontName.section(QLatin1Char(','), 1);
  const bool bold = style.startsWith(QLatin1String("Bold"));
  const bool italic = style.endsWith(QLatin1String("Italic"));
  HPDF_Page page = m_page;
  // Bold is made by stroking the letter outlines, so the stroke grows with the font size. Rules
  // and frames set their own width again, so this one does not carry over to them.
  HPDF_Page_SetLineWidth(page, HPDF_REAL(size * kReportBoldStroke));
  for (const ReportTextLine& line : laid.lines) {
    if (line.text.isEmpty())
      continue;
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, found->second, size);
    HPDF_Page_SetTextRenderingMode(page, bold ? HPDF_FILL_THEN_STROKE : HPDF_FILL);
    // The third number shears the letters to the right in proportion to their height above the
    // baseline; the last two place the start of the line.
    HPDF_Page_SetTextMatrix(page, 1, 0, italic ? HPDF_REAL(kReportItalicSlant) : 0, 1, X(line.left), Y(line.baseline));
    const std::u16string drawn = codes.Codes(line.text);
    // The encoder turns the UTF-8 back into the 16-bit codes. Codes leaves out zero, which would
    // end the C string, and gives no surrogate values, so each code survives the conversion as one
    // character.
    HPDF_Page_ShowText(page, QString::fromUtf16(drawn.data(), qsizetype(drawn.size())).toUtf8().constData());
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
  // Cut to whole points before centring.
  const int drawnWidth = int(size.width() * m_scaleX);
  const int drawnHeight = int(size.height() * m_scaleY);
  // Half the spare room goes before the picture: a box 200 points wide and a picture of 50 give
  // 75. A picture of 140 in a box of 100 gives -20, so it sticks out equally on both sides.
  const HPDF_REAL x = X(item.left) + (int(X(item.right) - X(item.left)) - drawnWidth) / 2;
  // The library places an image by its lower left corner, so the offset is counted up from the
  // bottom of the box.
  const HPDF_REAL y = Y(item.bottom) + (int(Y(item.top) - Y(item.bottom)) - drawnHeight) / 2;
  HPDF_Page_DrawImage(m_page, image, x, y, HPDF_REAL(drawnWidth), HPDF_REAL(drawnHeight));
}

// Sets the current page, its height and the scales before any item, as X, Y and the draw methods
// read them. The two scales are independent, so the model's extent fills the sheet in both
// directions.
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
      // Takes the lower left corner and a size; with y flipped, top minus bottom is the positive
      // height.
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
      // The library keeps an error until it is reset, so both its state and the flag are cleared.
      HPDF_ResetError(m_document.get());
      m_libraryError = false;
    }
  }
}

void Writer::SetInformation()
{
  HPDF_Doc document = m_document.get();
  SetInfoText(document, HPDF_INFO_TITLE, "Title", m_info.title);
  SetInfoText(document, HPDF_INFO_AUTHOR, "Author", m_info.author);
  SetInfoText(document, HPDF_INFO_CREATOR, "Creator", m_info.creator);
  SetCreationDate(document, m_info.created);

  // Each text is closed with a zero byte, so "ab" with "c" and "a" with "bc" give different
  // digests. The "page" mark likewise tells the same items apart when they are split differently
  // over pages.
  QCryptographicHash digest(QCryptographicHash::Md5);
  for (const QString& text : {m_info.title, m_info.author, m_info.creator, m_info.created.toString(Qt::ISODate)})
    digest.addData(text.toUtf8() + '\0');
  for (const std::vector<PrintItem>& items : m_model.Pages()) {
    digest.addData("page");
    for (const PrintItem& item : items) {
      const int numbers[] = {int(item.kind), item.left, item.top, item.right, item.bottom, item.alignment};
      digest.addData(QByteArrayView(reinterpret_cast<const char*>(numbers), sizeof numbers));
      digest.addData(item.fontName.toUtf8() + '\0' + QByteArray::number(item.fontSize) + '\0' + item.text.toUtf8() + '\0');
      // Row by row: the padding at the end of a row holds anything.
      const qsizetype rowBytes = (qsizetype(item.picture.width()) * item.picture.depth() + 7) / 8;
      for (int y = 0; y < item.picture.height(); ++y)
        digest.addData(QByteArrayView(reinterpret_cast<const char*>(item.picture.constScanLine(y)), rowBytes));
    }
  }
  SetFileIdentifier(document, digest.result());
}

// Runs the steps in the order they depend on each other. Layout comes before the document exists,
// so a missing font is reported without starting the library.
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
  SetInformation();

  for (size_t page = 0; page < m_model.Pages().size(); ++page)
    DrawPage(m_model.Pages()[page], page);

  // Build the whole file in memory first, so a failure leaves an existing
  // file as it was.
  HPDF_ResetError(m_document.get());
  // Errors from drawing are dropped here; from now on the flag speaks only for building the file.
  m_libraryError = false;
  QByteArray bytes;
  if (HPDF_SaveToStream(m_document.get()) == HPDF_OK) {
    bytes.resize(qsizetype(HPDF_GetStreamSize(m_document.get())));
    // Goes in as the room in the buffer and comes back as the number of bytes read, to which the
    // array is then cut.
    HPDF_UINT32 size = HPDF_UINT32(bytes.size());
    HPDF_ReadFromStream(m_document.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(qsizetype(size));
  }
  const QString checkFolder = QStringLiteral("保存先のフォルダーと書き込みの権限、空き容量を確かめて下さい。");
  // The array is also empty when HPDF_SaveToStream failed.
  if (m_libraryError || bytes.isEmpty()) {
    errorMessage = Failure(QStringLiteral("メモリーが足りません。"));
    return false;
  }
  if (m_save) {
    if (!m_save(m_fileName, bytes)) {
      errorMessage = Failure(checkFolder);
      return false;
    }
    return true;
  }
  // QSaveFile writes beside the target and replaces it only in commit, so leaving early keeps the
  // old file.
  QSaveFile file(m_fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    errorMessage = Failure(checkFolder);
    return false;
  }
  return true;
}

} // namespace

// Each call gets a fresh Writer, so no texts, codes or fonts pass from one document to the next.
Result<void> PdfWriter::WritePdf(const PrintPageModel& model, const QString& fileName, const PdfDocumentInfo& info,
                                 const FileSaver& save)
{
  Writer writer(model, fileName, info, save);
  QString errorMessage;
  if (!writer.Write(errorMessage))
    return kestrix::Failure{errorMessage};
  return {};
}

} // namespace kestrix
