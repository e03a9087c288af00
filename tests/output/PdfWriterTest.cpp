#include "DesignedScreenPage.h"

#include "output/PdfWriter.h"
#include "output/SeikyuPrintForm.h"
#include "print/ReportFonts.h"
#include "tests/PdfTools.h"

#include <QPrinter>
#include <QTimeZone>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

using namespace kestrix;
using test::PdfWord;

namespace {

constexpr double kPointsX = 595.276 / 635;  // page units to points on A4 at zoom 80
constexpr double kPointsY = 841.89 / 898;

// A model as the print form leaves it, A4 at zoom 80, built from elements
// on a band at the page's corner.
struct ModelBuilder {
  PrintPageModel model;

  ModelBuilder()
  {
    model.SetExtent(635, 898);
    model.SetZoom(80);
  }

  void Add(const ReportElement& element, int page = 0) { model.RecordElement(page, element, ReportBand()); }
};

template <typename Element>
Element Placed(const QRect& box)
{
  Element element;
  element.left = box.left();
  element.top = box.top();
  element.width = box.width();
  element.height = box.height();
  return element;
}

// Points 12 print at -12.8 page units (12 points on A4), 17 at -18.4, 30 at -32.
ReportLabel Label(const QRect& box, const QString& text, int points = 12,
                  const char* face = faces::PGothic, bool bold = false, bool italic = false)
{
  auto label = Placed<ReportLabel>(box);
  label.caption = text;
  label.font.face = QString::fromUtf8(face);
  label.font.size = points;
  label.font.bold = bold;
  label.font.italic = italic;
  return label;
}

ReportMemo Memo(const QRect& box, const QString& text, int points = 12)
{
  auto memo = Placed<ReportMemo>(box);
  memo.lines = text.split('\n');
  memo.font.face = QString::fromUtf8(faces::PGothic);
  memo.font.size = points;
  return memo;
}

ReportShape Shape(const QRect& box, ReportShapeType type)
{
  auto shape = Placed<ReportShape>(box);
  shape.shape = type;
  return shape;
}

QString WritePdf(const PrintPageModel& model, const QTemporaryDir& dir, const QString& name = "out.pdf")
{
  const QString file = dir.filePath(name);
  const Result<void> written = PdfWriter().WritePdf(model, file);
  EXPECT_TRUE(written) << written.error().toStdString();
  return file;
}

// Readers split words at spaces, the ideographic one too.
QString WithoutSpaces(const QString& text)
{
  QString kept;
  for (QChar c : text)
    if (!c.isSpace())
      kept += c;
  return kept;
}

// What a reader copies from a line in a design face, whose fonts draw the
// backslash as the yen sign: that sign.
QString AsRead(QString text)
{
  return text.replace(u'\\', u'¥');
}

// Checks that the words in the box of each laid-out line of the model's texts
// spell that line, starting where it starts; and that no other words exist.
void ExpectTextsAtTheirPlaces(const PrintPageModel& model, const std::vector<PdfWord>& words)
{
  std::vector<bool> used(words.size(), false);
  for (const PrintItem& item : model.Pages().at(0)) {
    if (item.kind != PrintItemKind::Label && item.kind != PrintItemKind::Memo)
      continue;
    const TrueTypeFont* font = ReportFontFor(ScreenFaceForPdfFont(item.fontName));
    ASSERT_NE(font, nullptr);
    const double size = std::abs(item.fontSize);
    const auto lines = LayOutReportText(item.text, QRectF(item.left, item.top, item.right - item.left, item.bottom - item.top),
                                        size, item.kind == PrintItemKind::Label ? ReportTextBox::Label : ReportTextBox::Memo,
                                        ReportAlignment(item.alignment), *font);
    for (const ReportTextLine& line : lines) {
      const double top = (line.baseline - font->Ascent() * size) * kPointsY;
      const double left = line.left * kPointsX;
      const double right = (line.left + line.width) * kPointsX;
      std::vector<const PdfWord*> inLine;
      for (size_t w = 0; w < words.size(); ++w) {
        const PdfWord& word = words[w];
        if (used[w] || std::abs(word.yMin - top) > 0.6 || word.xMin < left - 0.6 || word.xMax > right + 0.6)
          continue;
        used[w] = true;
        inLine.push_back(&word);
      }
      std::sort(inLine.begin(), inLine.end(), [](const PdfWord* a, const PdfWord* b) { return a->xMin < b->xMin; });
      QString spelled;
      for (const PdfWord* word : inLine)
        spelled += word->text;
      EXPECT_EQ(spelled, AsRead(WithoutSpaces(line.text)));
      ASSERT_FALSE(inLine.empty()) << line.text.toStdString();
      EXPECT_NEAR(inLine.front()->xMin, left, 0.6) << line.text.toStdString();
    }
  }
  for (size_t w = 0; w < words.size(); ++w)
    EXPECT_TRUE(used[w]) << "unexpected " << words[w].text.toStdString();
}

// Dark pixels (ink) in a region of a rendered page.
int Ink(const QImage& page, const QRect& region)
{
  int ink = 0;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      ink += qGray(page.pixel(x, y)) < 128;
  return ink;
}

} // namespace

TEST(PdfWriter, FilledPageShowsEveryTextAtItsPlaceInEmbeddedFonts)
{
  TSeikyuPrintForm form;
  ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), form);
  form.SeikyuRep.Prepare();
  QTemporaryDir dir;
  const QString file = WritePdf(form.Model, dir);

  EXPECT_EQ(test::PdfInfo(file, "Pages"), "1");
  EXPECT_EQ(test::PdfInfo(file, "Page size"), "595.276 x 841.89 pts (A4)");
  const auto pages = test::PdfWords(file);
  ASSERT_EQ(pages.size(), 1u);
  ExpectTextsAtTheirPlaces(form.Model, pages[0]);

  // Each face the page uses is in the file, embedded.
  const QStringList fonts = test::PdfFonts(file);
  ASSERT_EQ(fonts.size(), 2);
  for (const QString& font : fonts) {
    EXPECT_TRUE(font.contains("CID TrueType")) << font.toStdString();
    EXPECT_TRUE(font.contains(QRegularExpression(R"(Identity-H\s+yes\s+yes\s+yes)"))) << font.toStdString();
  }
  EXPECT_TRUE(fonts.filter("IPAGothic").size() == 1 && fonts.filter("IPAPGothic").size() == 1) << fonts.join('\n').toStdString();
}

TEST(PdfWriter, PrintingAndPdfPutTheSameTextsInTheSamePlaces)
{
  TSeikyuPrintForm form;
  ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), form);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("printed.pdf"));
  const Result<void> printed = form.SeikyuRep.Print(printer);
  ASSERT_TRUE(printed) << printed.error().toStdString();
  const QString written = WritePdf(form.Model, dir);

  // Qt's printer leaves the backslash as it is in the text layer.
  auto sorted = [](std::vector<PdfWord> words) {
    for (PdfWord& word : words)
      word.text = AsRead(word.text);
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
      return std::tie(a.text, a.yMin, a.xMin) < std::tie(b.text, b.yMin, b.xMin);
    });
    return words;
  };
  const auto onPaper = sorted(test::PdfWords(printer.outputFileName()).at(0));
  const auto inPdf = sorted(test::PdfWords(written).at(0));
  ASSERT_EQ(onPaper.size(), inPdf.size());
  for (size_t i = 0; i < inPdf.size(); ++i) {
    EXPECT_EQ(onPaper[i].text, inPdf[i].text);
    EXPECT_NEAR(onPaper[i].xMin, inPdf[i].xMin, 0.6) << inPdf[i].text.toStdString();
    EXPECT_NEAR(onPaper[i].xMax, inPdf[i].xMax, 0.6) << inPdf[i].text.toStdString();
    EXPECT_NEAR(onPaper[i].yMin, inPdf[i].yMin, 1.0) << inPdf[i].text.toStdString();
  }
}

TEST(PdfWriter, TextsWithoutSpacesBreakAndCutAtTheBox)
{
  const QString name = "株式会社青葉書店東日本物流センター第二営業部ご担当者様";
  ModelBuilder built;
  // As the customer name prints: one line of 18.4 page units in a box 262 x 20.
  built.Add(Label(QRect(32, 86, 262, 20), name, 17, faces::PGothic, true));
  // The same name in a memo tall enough for all of it.
  built.Add(Memo(QRect(32, 200, 262, 100), name, 17));
  QTemporaryDir dir;
  const auto words = test::PdfWords(WritePdf(built.model, dir)).at(0);
  ExpectTextsAtTheirPlaces(built.model, words);

  QString first;
  QString all;
  for (const PdfWord& word : words)
    (word.yMin < 150 ? first : all) += word.text;
  EXPECT_TRUE(name.startsWith(first) && first.size() >= 12) << first.toStdString();
  EXPECT_EQ(all, name);
}

TEST(PdfWriter, LabelsAreCentredInTheirBoxMemosStartAtTheTop)
{
  ModelBuilder built;
  built.Add(Label(QRect(100, 100, 300, 40), "ラベル"));
  built.Add(Memo(QRect(100, 300, 300, 40), "メモ"));
  QTemporaryDir dir;
  const auto words = test::PdfWords(WritePdf(built.model, dir)).at(0);
  ASSERT_EQ(words.size(), 2u);
  // Font size -12.8 at zoom 80 is 12 points.
  for (const PdfWord& word : words)
    EXPECT_NEAR(word.yMax - word.yMin, 12.0, 0.1);
  EXPECT_NEAR((words[0].yMin + words[0].yMax) / 2, 120 * kPointsY, 0.2);
  EXPECT_NEAR(words[1].yMin, 300 * kPointsY, 0.2);
}

TEST(PdfWriter, BoldAndItalicLookBoldAndItalic)
{
  ModelBuilder built;
  built.Add(Label(QRect(50, 100, 300, 40), "IIIIIIII", 30, faces::Gothic));
  built.Add(Label(QRect(50, 200, 300, 40), "IIIIIIII", 30, faces::Gothic, true));
  built.Add(Label(QRect(50, 300, 300, 40), "IIIIIIII", 30, faces::Gothic, false, true));
  QTemporaryDir dir;
  const QImage page = test::RenderFirstPage(WritePdf(built.model, dir), 144);
  ASSERT_FALSE(page.isNull());
  const double pixels = 2 * kPointsY;  // page units to pixels at 144 dots per inch
  auto band = [&](int top, double from, double to) {
    return QRect(0, int((top + from) * pixels), page.width(), int((to - from) * pixels));
  };
  const int regular = Ink(page, band(100, 0, 40));
  const int bold = Ink(page, band(200, 0, 40));
  EXPECT_GT(bold, regular * 1.2);

  // Slanted letters lean right: the upper part of the line sits further right.
  auto leftmostInk = [&](const QRect& region) {
    for (int x = region.left(); x <= region.right(); ++x)
      for (int y = region.top(); y <= region.bottom(); ++y)
        if (qGray(page.pixel(x, y)) < 128)
          return x;
    return -1;
  };
  const int uprightShift = leftmostInk(band(100, 8, 14)) - leftmostInk(band(100, 26, 32));
  const int italicShift = leftmostInk(band(300, 8, 14)) - leftmostInk(band(300, 26, 32));
  EXPECT_EQ(uprightShift, 0);
  EXPECT_GE(italicShift, 5);
}

TEST(PdfWriter, ImagesAreEmbeddedCentredAtTheirZoomedSize)
{
  ModelBuilder built;
  auto image = Placed<ReportImage>(QRect(100, 100, 100, 100));
  image.picture = QImage(65, 75, QImage::Format_RGB32);
  image.picture.fill(Qt::red);
  built.Add(image);
  built.Add(Placed<ReportImage>(QRect(300, 100, 100, 100)));  // no picture: left out
  built.Add(Shape(QRect(40, 221, 436, 2), ReportShapeType::HorizontalLine));
  built.Add(Shape(QRect(300, 300, 100, 50), ReportShapeType::Rectangle));
  QTemporaryDir dir;
  const QString file = WritePdf(built.model, dir);

  const QString images = QString::fromUtf8(test::RunTool("pdfimages", {"-list", file}));
  EXPECT_TRUE(images.contains(QRegularExpression(R"(image\s+65\s+75\s+rgb\s+3\s+8\s+jpeg)"))) << images.toStdString();
  EXPECT_EQ(images.count("jpeg"), 1);

  const QImage page = test::RenderFirstPage(file, 144);
  ASSERT_FALSE(page.isNull());
  QRect red;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
        red |= QRect(x, y, 1, 1);
    }
  // 52 x 60 page units are 48 x 56 whole points, centred in the 93-point box
  // in whole points: 22 from its left, 18 from its bottom.
  EXPECT_NEAR(red.width(), 96, 2);
  EXPECT_NEAR(red.height(), 112, 2);
  EXPECT_NEAR(red.left(), 2 * (100 * kPointsX + 22), 2);
  EXPECT_NEAR(red.top(), 2 * (200 * kPointsY - 18 - 56), 2);

  // The line runs along the item's top edge from its left to its right.
  const int lineRow = int(2 * 221 * kPointsY);
  const QRect lineBand(0, lineRow - 2, page.width(), 5);
  EXPECT_GT(Ink(page, lineBand), 0);
  EXPECT_GT(Ink(page, QRect(int(2 * 41 * kPointsX), lineRow - 2, 2, 5)), 0);
  EXPECT_GT(Ink(page, QRect(int(2 * 475 * kPointsX), lineRow - 2, 2, 5)), 0);
  EXPECT_EQ(Ink(page, QRect(int(2 * 478 * kPointsX), lineRow - 2, 40, 5)), 0);
  // A rectangle is an outline.
  EXPECT_EQ(Ink(page, QRect(int(2 * 305 * kPointsX), int(2 * 305 * kPointsY), 150, 60)), 0);
  EXPECT_GT(Ink(page, QRect(int(2 * 305 * kPointsX), int(2 * 300 * kPointsY) - 2, 150, 5)), 0);
}

TEST(PdfWriter, ModelsWithoutPagesOrWithEmptyPages)
{
  QTemporaryDir dir;
  const PrintPageModel none;
  QFile empty(WritePdf(none, dir, "none.pdf"));
  // A document whose page tree counts no pages (poppler refuses to open such a file).
  ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
  const QByteArray bytes = empty.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-1."));
  EXPECT_TRUE(bytes.contains("/Type /Pages") && bytes.contains("/Count 0")) << bytes.constData();

  ModelBuilder built;
  built.Add(Shape(QRect(10, 10, 100, 100), ReportShapeType::Rectangle), 1);  // page 1 blank, page 2 a frame
  const QString blank = WritePdf(built.model, dir, "blank.pdf");
  EXPECT_EQ(test::PdfInfo(blank, "Pages"), "2");
  EXPECT_EQ(test::PdfInfo(blank, "Page size"), "595.276 x 841.89 pts (A4)");
  const auto pages = test::PdfWords(blank);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[0].empty());
  EXPECT_TRUE(test::PdfFonts(blank).isEmpty());
}

TEST(PdfWriter, AnyFileNameWorksAndAFailedSaveNamesTheFile)
{
  ModelBuilder built;
  built.Add(Label(QRect(100, 100, 300, 20), "請求書"));
  QTemporaryDir dir;
  // Fonts travel through temporary files; none may be left behind.
  QTemporaryDir temporaries;
  const QByteArray savedTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(temporaries.path()));
  // Names outside Shift_JIS are the file system's bytes like any other.
  const QString file = WritePdf(built.model, dir, "請求書_한글_😀.pdf");
  EXPECT_EQ(test::PdfInfo(file, "Pages"), "1");

  const QString missing = dir.filePath("no such folder/請求書.pdf");
  const Result<void> refused = PdfWriter().WritePdf(built.model, missing);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(refused.error().startsWith("PDFファイル[" + missing + "]の書き出しに失敗しました。"))
      << refused.error().toStdString();
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_EQ(QDir::tempPath(), temporaries.path());
  EXPECT_TRUE(QDir(temporaries.path()).isEmpty());
  qputenv("TMPDIR", savedTemp);
}

TEST(PdfWriter, LongFiguresAndTwoLineItemNamesPrintAsTheScreenShowsThem)
{
  test::FilledInvoice invoice;
  invoice.rows = {{"1", "国語辞典 第八版\r\n函入り・索引付き", "1,234,567", "12,345,678,901", "123,456,789,012"}};
  TSeikyuPrintForm form;
  ComposePrintPage(test::DesignedScreenPage(invoice), form);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("printed.pdf"));
  ASSERT_TRUE(form.SeikyuRep.Print(printer).ok());
  const QString written = WritePdf(form.Model, dir);

  // Item row 1 spans 328 to 356 page units down; the columns start at 32,
  // 84, 368, 420 and 512 and end at 604.
  const double rowTop = 328 * kPointsY, rowBottom = 356 * kPointsY;
  const struct {
    QString text;
    double left, right;
  } shown[] = {{"1,234,567", 368, 420},     {"12,345,678,901", 420, 512}, {"123,456,789,012", 512, 604},
               {"国語辞典", 84, 368},        {"第八版", 84, 368},          {"函入り・索引付き", 84, 368}};
  // Printing (and so the preview, which prints on its own printer) and the
  // PDF file alike.
  for (const QString& file : {printer.outputFileName(), written}) {
    const auto words = test::PdfWords(file).at(0);
    std::map<QString, PdfWord> found;
    for (const PdfWord& word : words)
      found[word.text] = word;
    for (const auto& expected : shown) {
      ASSERT_TRUE(found.count(expected.text)) << expected.text.toStdString() << " in " << file.toStdString();
      const PdfWord& word = found[expected.text];
      EXPECT_GE(word.xMin, expected.left * kPointsX) << expected.text.toStdString();
      EXPECT_LE(word.xMax, expected.right * kPointsX) << expected.text.toStdString();
      EXPECT_GE(word.yMin, rowTop) << expected.text.toStdString();
      EXPECT_LE(word.yMax, rowBottom) << expected.text.toStdString();
    }
    // The item name's second line stands below its first.
    EXPECT_GT(found["函入り・索引付き"].yMin, found["国語辞典"].yMax - 0.5);
  }
  ExpectTextsAtTheirPlaces(form.Model, test::PdfWords(written).at(0));
}

TEST(PdfWriter, CharactersBeyondSixteenBitsAndVariationSequencesPrintAndCopy)
{
  // 𩸽 and 𡈽 are in the IPA fonts; 𠮷 is in none installed and shows the
  // missing-glyph shape, as on screen, yet copies as itself. 葛 with its
  // variation selector prints as 葛, the only form the font has.
  const QString texts[] = {u"\U00029E3D定食"_qs, u"\U0002123D"_qs, u"葛\U000E0100城"_qs, u"葛城"_qs,
                           u"\U00020BB7野家 弁当"_qs};
  // Laid out on the print form, printed through Qt as the report engine
  // prints, and written as PDF from the same run.
  TSeikyuPrintForm form;
  for (int i = 0; i < 5; ++i)
    form.PrintBand.Add<ReportLabel>() = Label(QRect(50, 100 + 60 * i, 400, 40), texts[i], 30, faces::Gothic);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("printed.pdf"));
  ASSERT_TRUE(form.SeikyuRep.Print(printer).ok());
  const QString file = WritePdf(form.Model, dir);

  QStringList words;
  const auto pages = test::PdfWords(file);
  for (const PdfWord& word : pages.at(0))
    words << word.text;
  EXPECT_EQ(words, QStringList({texts[0], texts[1], texts[2], texts[3], u"\U00020BB7野家"_qs, u"弁当"_qs}));
  EXPECT_TRUE(test::PdfFonts(file).at(0).contains(QRegularExpression(R"(Identity-H\s+yes\s+yes\s+yes)")));

  const QImage byQt = test::RenderFirstPage(printer.outputFileName(), 144);
  const QImage byPoppler = test::RenderFirstPage(file, 144);
  const QString ghostscriptPage = dir.filePath("gs.png");
  test::RunTool("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r144",
                       "-sOutputFile=" + ghostscriptPage, file});
  const QImage byGhostscript(ghostscriptPage);
  ASSERT_FALSE(byQt.isNull() || byPoppler.isNull() || byGhostscript.isNull());
  const double pixels = 2 * kPointsY;
  std::vector<QRect> bands;
  for (const PrintItem& item : form.Model.Pages().at(0))
    bands.emplace_back(0, int(item.top * pixels), byQt.width(), int((item.bottom - item.top) * pixels));
  ASSERT_EQ(bands.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    const int expected = Ink(byQt, bands[i]);
    ASSERT_GT(expected, 0) << texts[i].toStdString();
    EXPECT_NEAR(Ink(byPoppler, bands[i]), expected, expected * 0.15) << texts[i].toStdString();
    EXPECT_NEAR(Ink(byGhostscript, bands[i]), expected, expected * 0.15) << texts[i].toStdString();
  }
  EXPECT_EQ(Ink(byPoppler, bands[2]), Ink(byPoppler, bands[3]));
}
TEST(PdfWriter, TheBackslashOfTheDesignFacesCopiesAsTheYenSign)
{
  // The amount box's sign and the lines by rate's real yen sign read the same.
  ModelBuilder built;
  built.Add(Label(QRect(50, 100, 400, 40), "\\136,946,066-", 17, faces::Gothic));
  built.Add(Label(QRect(50, 200, 400, 40), u"¥12,450"_qs, 12, faces::PGothic));
  QTemporaryDir dir;
  const auto words = test::PdfWords(WritePdf(built.model, dir)).at(0);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].text, u"¥136,946,066-"_qs);
  EXPECT_EQ(words[1].text, u"¥12,450"_qs);
}

TEST(PdfWriter, TheSameDocumentGivesTheSameBytesAndSaysWhatItIs)
{
  TSeikyuPrintForm form;
  ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), form);
  form.SeikyuRep.Prepare();
  PdfDocumentInfo info;
  info.title = u"請求書 株式会社青葉書店 2026-12-16"_qs;
  info.author = u"有限会社みどり工房"_qs;
  info.creator = "Kestrix 1.3.1.0";
  info.created = QDateTime(QDate(2026, 12, 16), QTime(10, 30, 5), QTimeZone(9 * 3600));
  QTemporaryDir dir;
  auto write = [&](const QString& name, const PdfDocumentInfo& with) {
    const QString file = dir.filePath(name);
    const Result<void> written = PdfWriter().WritePdf(form.Model, file, with);
    EXPECT_TRUE(written) << written.error().toStdString();
    QFile read(file);
    EXPECT_TRUE(read.open(QIODevice::ReadOnly));
    return read.readAll();
  };
  const QByteArray first = write("first.pdf", info);
  const QByteArray second = write("second.pdf", info);
  EXPECT_EQ(first, second);
  PdfDocumentInfo later = info;
  later.created = later.created.addSecs(60);
  EXPECT_NE(write("later.pdf", later), first);

  const QString file = dir.filePath("first.pdf");
  EXPECT_EQ(test::PdfInfo(file, "Title"), info.title);
  EXPECT_EQ(test::PdfInfo(file, "Author"), info.author);
  EXPECT_EQ(test::PdfInfo(file, "Creator"), info.creator);
  const QString info8601 = QString::fromUtf8(test::RunTool("pdfinfo", {"-isodates", file}));
  EXPECT_TRUE(info8601.contains(QRegularExpression(R"(CreationDate:\s+2026-12-16T10:30:05\+09(:00)?\s)"))) << info8601.toStdString();
  // A file identifier of two 16-byte strings in the trailer.
  const QRegularExpression identifier(R"(/ID\s*\[\s*<([0-9A-Fa-f]{32})>\s*<\1>\s*\])");
  EXPECT_TRUE(identifier.match(QString::fromLatin1(first)).hasMatch());
}
