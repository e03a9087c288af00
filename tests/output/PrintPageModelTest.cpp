/*
 * Checks what PrintPageModel stores when report elements are recorded: the kind, font name and
 * size, trimmed text, box and picture of a print item, and the page it lands on. Most tests record
 * one element into a fresh model and read it back through OnlyItem. The first and last tests cover
 * the model's starting values and the way back from PDF font names to screen faces.
 */
#include "core/FontFaces.h"
#include "output/PrintPageModel.h"
#include "print/ReportElements.h"

#include <gtest/gtest.h>

using namespace kestrix;

namespace {

ReportBand BandAt(int left, int top)
{
  ReportBand band;
  band.left = left;
  band.top = top;
  return band;
}

// Needs a model with one page holding one item, which is why the table-driven tests build a new
// model for each case. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value. The reference points into the model, so the model must outlive it.
const PrintItem& OnlyItem(const PrintPageModel& model)
{
  EXPECT_EQ(model.Pages().size(), 1u);
  EXPECT_EQ(model.Pages().at(0).size(), 1u);
  return model.Pages().at(0).at(0);
}

} // namespace

TEST(PrintPageModel, StartsEmptyAtZoom100OnA4Portrait)
{
  const PrintPageModel model;
  EXPECT_TRUE(model.Pages().empty());
  EXPECT_EQ(model.PageWidth(), 0);
  EXPECT_EQ(model.PageHeight(), 0);
  EXPECT_EQ(model.Zoom(), 100.0);
  EXPECT_EQ(model.Paper(), QPageSize::A4);
  EXPECT_EQ(model.Orientation(), QPageLayout::Portrait);
  EXPECT_EQ(model.FontTable().size(), 8u);
  // The lookup takes a screen face as well as a name that is already the PDF one, which comes back
  // unchanged.
  EXPECT_EQ(model.PdfFontFor(QString::fromUtf8(faces::Mincho)), "MS-Mincho");
  EXPECT_EQ(model.PdfFontFor("MS-PMincho"), "MS-PMincho");
  // Half-width letters are another face: the table is exact.
  EXPECT_EQ(model.PdfFontFor("MS ゴシック"), "MS-PGothic");
}

TEST(PrintPageModel, FontNameIsTheTableNameWithItsStyleSuffix)
{
  struct Case {
    QString face;
    bool bold, italic, underline, strikeOut;
    const char* expected;
  };
  const QString gothic = QString::fromUtf8(faces::Gothic);
  // A face missing from the table falls back to MS-PGothic but keeps its style. Bold and italic
  // together share one comma, as in ",BoldItalic"; underline and strike-out add nothing to the
  // name.
  const Case cases[] = {
      {"Arial", false, false, false, false, "MS-PGothic"},
      {"Arial", true, false, false, false, "MS-PGothic,Bold"},
      {gothic, true, true, false, false, "MS-Gothic,BoldItalic"},
      {gothic, false, false, true, true, "MS-Gothic"},
      {QString::fromUtf8(faces::PMincho), false, true, false, false, "MS-PMincho,Italic"},
      {"MS-Mincho", true, false, false, false, "MS-Mincho,Bold"},
  };
  for (const Case& c : cases) {
    PrintPageModel model;
    ReportLabel label;
    label.font.face = c.face;
    label.font.bold = c.bold;
    label.font.italic = c.italic;
    label.font.underline = c.underline;
    label.font.strikeOut = c.strikeOut;
    ASSERT_TRUE(model.RecordElement(0, label, ReportBand()));
    EXPECT_EQ(OnlyItem(model).fontName, c.expected) << c.face.toStdString();
  }
}

TEST(PrintPageModel, FontSizeIsZoomTimesFontHeight)
{
  PrintPageModel model;
  model.SetZoom(80);
  ReportLabel label;
  label.font.size = 12;  // 16 pixels high
  ASSERT_EQ(label.font.Height(), -16);
  model.RecordElement(0, label, ReportBand());
  // -16 * 80 / 100 = -12.8: the negative sign of the font height is kept, so code that needs a
  // size takes the absolute value.
  EXPECT_DOUBLE_EQ(OnlyItem(model).fontSize, -12.8);
  EXPECT_EQ(OnlyItem(model).kind, PrintItemKind::Label);
}

TEST(PrintPageModel, TextsLoseTheirTrailingBlanks)
{
  // Spaces, tabs and line ends go from the end only; leading and inner ones stay. A caption of
  // nothing but blanks is still recorded, as an item with an empty text.
  const std::pair<QString, QString> cases[] = {
      {"", ""},
      {"   ", ""},
      {"小計 \r\n", "小計"},
      {"a\tb\t\n", "a\tb"},
      {" 中 央 ", " 中 央"},
  };
  for (const auto& [caption, expected] : cases) {
    PrintPageModel model;
    ReportLabel label;
    label.caption = caption;
    ASSERT_TRUE(model.RecordElement(0, label, ReportBand()));
    EXPECT_EQ(OnlyItem(model).text, expected) << caption.toStdString();
  }

  PrintPageModel model;
  ReportMemo memo;
  memo.alignment = ReportAlignment::Center;
  // The lines are joined with "\n" and the end is trimmed as a whole, which removes both the empty
  // last line and the blank after the second.
  memo.lines = QStringList{"一行目", "二行目 ", ""};
  ASSERT_TRUE(model.RecordElement(0, memo, ReportBand()));
  EXPECT_EQ(OnlyItem(model).kind, PrintItemKind::Memo);
  EXPECT_EQ(OnlyItem(model).text, "一行目\n二行目");
  // The item holds the alignment as a plain number; PdfWriterTest casts it back to
  // ReportAlignment, so the two must stay in step.
  EXPECT_EQ(OnlyItem(model).alignment, 2);
}

TEST(PrintPageModel, ShapesAreLinesOrRectangles)
{
  // Only the two line types keep their own kind; the other shapes tried here, even the circle,
  // become rectangles.
  const std::pair<ReportShapeType, PrintItemKind> cases[] = {
      {ReportShapeType::HorizontalLine, PrintItemKind::HorizontalLine},
      {ReportShapeType::VerticalLine, PrintItemKind::VerticalLine},
      {ReportShapeType::Rectangle, PrintItemKind::Rectangle},
      {ReportShapeType::Circle, PrintItemKind::Rectangle},
      {ReportShapeType::RoundRect, PrintItemKind::Rectangle},
      {ReportShapeType::TopAndBottom, PrintItemKind::Rectangle},
  };
  for (const auto& [type, kind] : cases) {
    PrintPageModel model;
    ReportShape shape;
    shape.shape = type;
    ASSERT_TRUE(model.RecordElement(0, shape, ReportBand()));
    const PrintItem& item = OnlyItem(model);
    EXPECT_EQ(item.kind, kind);
    // Shapes have no font, yet their items carry the fallback name with size 0.
    EXPECT_EQ(item.fontName, "MS-PGothic");
    EXPECT_EQ(item.fontSize, 0);
    EXPECT_TRUE(item.text.isEmpty());
    EXPECT_TRUE(item.picture.isNull());
  }
}

TEST(PrintPageModel, BoxIsInsideTheBandPlusItsOffset)
{
  PrintPageModel model;
  ReportShape shape;
  shape.left = 10;
  shape.top = 5;
  shape.width = 100;
  shape.height = 20;
  model.RecordElement(0, shape, BandAt(30, 30));
  const PrintItem& item = OnlyItem(model);
  // Left is 30 + 10 and top 30 + 5. Right and bottom are left + width = 140 and top + height = 55,
  // one more than QRect::right() and bottom() would give.
  EXPECT_EQ(item.left, 40);
  EXPECT_EQ(item.top, 35);
  EXPECT_EQ(item.right, 140);
  EXPECT_EQ(item.bottom, 55);
}

TEST(PrintPageModel, PagesGrowUpToTheRecordedOne)
{
  PrintPageModel model;
  ReportLabel first;
  first.caption = "p2";
  ReportShape second;
  // Page numbers count from 0, so recording on page 2 first creates pages 0 and 1 empty. The later
  // element for page 0 goes into the existing page and adds none.
  EXPECT_TRUE(model.RecordElement(2, first, ReportBand()));
  EXPECT_TRUE(model.RecordElement(0, second, ReportBand()));
  ASSERT_EQ(model.Pages().size(), 3u);
  EXPECT_EQ(model.Pages()[0].size(), 1u);
  EXPECT_TRUE(model.Pages()[1].empty());
  ASSERT_EQ(model.Pages()[2].size(), 1u);
  EXPECT_EQ(model.Pages()[2][0].text, "p2");
}

TEST(PrintPageModel, ImagesKeepACopyOfThePicture)
{
  PrintPageModel model;
  ReportImage image;
  image.picture = QImage(65, 75, QImage::Format_RGB32);
  image.picture.fill(Qt::red);
  ASSERT_TRUE(model.RecordElement(0, image, ReportBand()));
  // Repainting the element's picture after recording must not reach the item. QImage shares pixels
  // until one side writes, so holding a QImage by value is enough, while a pointer to the
  // element's picture would show blue here.
  image.picture.fill(Qt::blue);
  const PrintItem& item = OnlyItem(model);
  EXPECT_EQ(item.kind, PrintItemKind::Image);
  EXPECT_EQ(item.picture.size(), QSize(65, 75));
  EXPECT_EQ(item.picture.pixelColor(0, 0), QColor(Qt::red));
}

TEST(PrintPageModel, OtherElementsAreNotRecorded)
{
  struct Other : ReportElement {};
  PrintPageModel model;
  // An unknown element type is refused before the page list grows: the result is false and not
  // even an empty page 0 appears.
  EXPECT_FALSE(model.RecordElement(0, Other(), ReportBand()));
  EXPECT_TRUE(model.Pages().empty());
}

TEST(PrintPageModel, PdfNamesLeadBackToTheScreenFaces)
{
  // The style suffix after the comma is ignored, and an unknown name gives PGothic, matching the
  // fallback of PdfFontFor. PdfWriterTest relies on this to find the font it measures a recorded
  // text with.
  EXPECT_EQ(ScreenFaceForPdfFont("MS-Gothic,BoldItalic"), QString::fromUtf8(faces::Gothic));
  EXPECT_EQ(ScreenFaceForPdfFont("MS-PMincho"), QString::fromUtf8(faces::PMincho));
  EXPECT_EQ(ScreenFaceForPdfFont("MS-Mincho,Bold"), QString::fromUtf8(faces::Mincho));
  EXPECT_EQ(ScreenFaceForPdfFont("Helvetica"), QString::fromUtf8(faces::PGothic));
}
