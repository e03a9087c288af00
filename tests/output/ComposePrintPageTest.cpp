#include "DesignedScreenPage.h"

#include "core/Document.h"
#include "output/ComposePrintPage.h"
#include "output/SeikyuPrintForm.h"
#include "print/PictureFile.h"
#include "print/ReportFonts.h"
#include "print/TrueTypeFont.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrix;

namespace {

ScreenControl Control(ScreenControlKind kind, const QString& name, QRect geometry,
                      int fontHeight = 16, const QString& text = {})
{
  ScreenControl control;
  control.kind = kind;
  control.name = name;
  control.geometry = geometry;
  control.text = text;
  control.font = test::Font(QString::fromUtf8(faces::PGothic), fontHeight);
  return control;
}

// The band's elements after composing a page of these controls and no grid.
const std::vector<std::unique_ptr<ReportElement>>& Compose(TSeikyuPrintForm& form,
                                                           std::vector<ScreenControl> controls,
                                                           double pageScale = 100)
{
  ScreenPage page;
  page.pageScale = pageScale;
  page.controls = std::move(controls);
  ComposePrintPage(page, form);
  return form.PrintBand.Elements();
}

template <typename Element>
const Element& As(const std::unique_ptr<ReportElement>& element)
{
  const auto* typed = dynamic_cast<const Element*>(element.get());
  EXPECT_NE(typed, nullptr);
  static const Element none;
  return typed ? *typed : none;
}

QRect Box(const ReportElement& element)
{
  return QRect(element.left, element.top, element.width, element.height);
}

} // namespace

TEST(ComposePrintPage, Conversions)
{
  EXPECT_EQ(ToPagePixels(155, 125), 124);
  EXPECT_EQ(ToPagePixels(155, 100), 155);
  // Design pixel heights to screen points, rounded as the screen rounds.
  EXPECT_EQ(ScreenFontSize(16, 100), 12);
  EXPECT_EQ(ScreenFontSize(13, 100), 10);
  EXPECT_EQ(ScreenFontSize(19, 100), 14);
  EXPECT_EQ(ScreenFontSize(32, 100), 24);
  EXPECT_EQ(ScreenFontSize(20, 125), 12);
  EXPECT_EQ(PrintFontSize(12, 80, 100), 15);
  EXPECT_EQ(PrintFontSize(10, 80, 100), 12);
  EXPECT_EQ(PrintFontSize(14, 80, 100), 17);
  EXPECT_EQ(PrintFontSize(12, 80, 125), 12);
}

TEST(ComposePrintPage, TheFormIsAnA4ReportAtZoom80WithItsBandAt30)
{
  TSeikyuPrintForm form;
  EXPECT_EQ(form.SeikyuRep.Width(), 635);
  EXPECT_EQ(form.SeikyuRep.Height(), 898);
  EXPECT_EQ(form.SeikyuRep.Zoom(), 80);
  EXPECT_EQ(form.SeikyuRep.title, "Kestrix");
  EXPECT_EQ(form.SeikyuRep.Page().paper, QPageSize::A4);
  EXPECT_EQ(QRect(form.PrintBand.left, form.PrintBand.top, form.PrintBand.width, form.PrintBand.height),
            QRect(30, 30, 575, 841));
}

TEST(ComposePrintPage, CaptionsSectionFallsBackToTheEstimate)
{
  EXPECT_EQ(PrintCaptionsSection(0), "BILL_LABELS");
  EXPECT_EQ(PrintCaptionsSection(1), "DELIVERED_LABELS");
  EXPECT_EQ(PrintCaptionsSection(2), "ESTIMATE_LABELS");
  EXPECT_EQ(PrintCaptionsSection(7), "ESTIMATE_LABELS");
  EXPECT_EQ(PrintCaptionsSection(-1), "ESTIMATE_LABELS");
}

TEST(ComposePrintPage, ThinBarsBecomeLinesAndBoxesRectanglesOnePixelSmaller)
{
  TSeikyuPrintForm form;
  const auto& elements = Compose(form, {Control(ScreenControlKind::Shape, "DayUnderShape", {30, 52, 569, 2}),
                                        Control(ScreenControlKind::Shape, "SumShape", {368, 720, 145, 28}),
                                        Control(ScreenControlKind::Shape, "Bar", {30, 60, 100, 3})});
  ASSERT_EQ(elements.size(), 3u);
  const auto& line = As<ReportShape>(elements[0]);
  EXPECT_EQ(line.shape, ReportShapeType::HorizontalLine);
  EXPECT_EQ(Box(line), QRect(0, 22, 568, 1));
  const auto& box = As<ReportShape>(elements[1]);
  EXPECT_EQ(box.shape, ReportShapeType::Rectangle);
  EXPECT_EQ(box.brush, ReportBrushStyle::Solid);
  EXPECT_EQ(Box(box), QRect(338, 690, 144, 27));
  EXPECT_EQ(As<ReportShape>(elements[2]).shape, ReportShapeType::HorizontalLine);
}

TEST(ComposePrintPage, ScaledPagesComeBackToDesignSize)
{
  TSeikyuPrintForm form;
  const auto& elements = Compose(form, {Control(ScreenControlKind::Label, "TitleLabel", {155, 250, 65, 20}, 20)}, 125);
  const auto& label = As<ReportLabel>(elements.at(0));
  EXPECT_EQ(Box(label), QRect(94, 170, 52, 16));
  EXPECT_EQ(label.font.size, 12);
}

TEST(ComposePrintPage, LabelsAndEditsPrintBlackInTheirFontAndAlignment)
{
  TSeikyuPrintForm form;
  ScreenControl title = Control(ScreenControlKind::Label, "TotalLabel", {373, 779, 136, 16}, 16, "合計金額");
  title.alignment = ReportAlignment::Center;
  title.font.italic = true;
  ScreenControl name = Control(ScreenControlKind::Edit, "NameEdit", {32, 86, 262, 20}, 19, "株式会社青葉書店");
  name.font.bold = true;
  name.alignment = ReportAlignment::Right;  // edits other than two print left-aligned whatever they show
  const auto& elements = Compose(form, {title, name,
                                        Control(ScreenControlKind::Edit, "NoEdit", {400, 66, 196, 16}),
                                        Control(ScreenControlKind::Edit, "MoneyEdit", {141, 248, 272, 32}, 32),
                                        Control(ScreenControlKind::Edit, "YearEdit", {450, 36, 34, 14}, 13)});
  ASSERT_EQ(elements.size(), 5u);
  const auto& total = As<ReportLabel>(elements[0]);
  EXPECT_EQ(total.caption, "合計金額");
  EXPECT_EQ(total.alignment, ReportAlignment::Center);
  EXPECT_EQ(Box(total), QRect(343, 749, 136, 16));
  EXPECT_EQ(total.font.face, QString::fromUtf8(faces::PGothic));
  EXPECT_EQ(total.font.size, 15);
  EXPECT_TRUE(total.font.italic);
  EXPECT_EQ(total.font.color, QColor(Qt::black));

  const auto& customer = As<ReportLabel>(elements[1]);
  EXPECT_EQ(customer.alignment, ReportAlignment::Left);
  EXPECT_TRUE(customer.font.bold);
  EXPECT_EQ(customer.font.size, 17);
  EXPECT_EQ(As<ReportLabel>(elements[2]).alignment, ReportAlignment::Right);
  EXPECT_EQ(As<ReportLabel>(elements[3]).alignment, ReportAlignment::Right);
  EXPECT_EQ(As<ReportLabel>(elements[4]).alignment, ReportAlignment::Left);
}

TEST(ComposePrintPage, BoxedEditsPrintAFrameAndTheirTextCentredInIt)
{
  TSeikyuPrintForm form;
  ScreenControl subtotal = Control(ScreenControlKind::BoxedEdit, "SubtotalEdit", {512, 720, 92, 28}, 16, "49,400");
  subtotal.alignment = ReportAlignment::Right;
  subtotal.font.bold = true;
  const auto& elements = Compose(form, {subtotal});
  ASSERT_EQ(elements.size(), 2u);
  const auto& frame = As<ReportShape>(elements[0]);
  EXPECT_EQ(frame.shape, ReportShapeType::Rectangle);
  EXPECT_EQ(frame.brush, ReportBrushStyle::Solid);
  EXPECT_EQ(Box(frame), QRect(482, 690, 92, 27));
  const auto& text = As<ReportLabel>(elements[1]);
  // A 15-point font is 20 pixels, 16 page units at zoom 80: (28 - 2 - 16) / 2 = 5 below the top.
  // Across, the box's room on screen: from inside the frame's line to a
  // pixel short of its right edge.
  EXPECT_EQ(Box(text), QRect(483, 695, 90, 16));
  EXPECT_EQ(text.caption, "49,400");
  EXPECT_EQ(text.alignment, ReportAlignment::Right);
  EXPECT_FALSE(text.font.bold);

  // A font taller than the box shrinks into it, as the screen shows it,
  // rather than running over the frame.
  TSeikyuPrintForm tall;
  const auto& big =
      Compose(tall, {Control(ScreenControlKind::BoxedEdit, "TaxEdit", {512, 747, 92, 28}, 32, "1,234")});
  const auto& shrunk = As<ReportLabel>(big.at(1));
  EXPECT_LT(shrunk.font.size, 30);
  EXPECT_LE(shrunk.font.PageHeight(80), 26);
  EXPECT_TRUE(Box(As<ReportShape>(big.at(0))).contains(Box(shrunk))) << shrunk.top << " " << shrunk.height;
}

TEST(ComposePrintPage, StampsAreFramedWithOrWithoutAPictureAndAnUnsetLogoPrintsNothing)
{
  QTemporaryDir dir;
  const QString seal = dir.filePath("seal.bmp");
  QImage picture(65, 75, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(seal, "BMP"));

  TSeikyuPrintForm form;
  ScreenControl first = Control(ScreenControlKind::Image, "StampImage1", {492, 224, 57, 61});
  first.picture = QString::fromLatin1(keys::NoneSentinel);
  ScreenControl second = Control(ScreenControlKind::Image, "StampImage2", {548, 224, 56, 61});
  second.picture = seal;
  ScreenControl logo = Control(ScreenControlKind::Image, "LogoImage", {512, 826, 93, 46});
  logo.picture = dir.filePath("missing.bmp");
  const auto& elements = Compose(form, {first, second, logo});
  ASSERT_EQ(elements.size(), 5u);

  const auto& firstImage = As<ReportImage>(elements[0]);
  EXPECT_TRUE(firstImage.picture.isNull());
  EXPECT_TRUE(firstImage.center);
  EXPECT_EQ(Box(firstImage), QRect(462, 194, 57, 61));
  const auto& firstFrame = As<ReportShape>(elements[1]);
  EXPECT_EQ(firstFrame.brush, ReportBrushStyle::Clear);
  EXPECT_EQ(firstFrame.shape, ReportShapeType::Rectangle);
  EXPECT_EQ(Box(firstFrame), QRect(462, 194, 56, 60));

  // The largest seal a stamp takes prints inside its frame's lines, its
  // shape kept; the frame stays where the page shows it.
  const auto& secondImage = As<ReportImage>(elements[2]);
  const auto& secondFrame = As<ReportShape>(elements[3]);
  EXPECT_EQ(secondFrame.brush, ReportBrushStyle::Clear);
  EXPECT_EQ(Box(secondFrame), QRect(518, 194, 55, 60));
  const QSize printed = PictureSizeAtZoom(secondImage.picture.size(), form.SeikyuRep.Zoom());
  EXPECT_LT(printed.width(), secondFrame.width);
  EXPECT_LT(printed.height(), secondFrame.height);
  EXPECT_GE(printed.height(), secondFrame.height - 4);
  EXPECT_NEAR(double(secondImage.picture.width()) / secondImage.picture.height(), 65.0 / 75.0, 0.03);

  const auto& logoImage = As<ReportImage>(elements[4]);
  EXPECT_TRUE(logoImage.picture.isNull());
  EXPECT_EQ(Box(logoImage), QRect(482, 796, 93, 46));

  // On a scaled page the picture shrinks with everything else, and still
  // prints inside its frame.
  TSeikyuPrintForm scaled;
  const auto& small = Compose(scaled, {second}, 125);
  const QSize scaledPrinted = PictureSizeAtZoom(As<ReportImage>(small.at(0)).picture.size(), scaled.SeikyuRep.Zoom());
  EXPECT_LT(scaledPrinted.width(), As<ReportShape>(small.at(1)).width);
  EXPECT_LT(scaledPrinted.height(), As<ReportShape>(small.at(1)).height);

  // A seal smaller than its frame prints at its own size.
  const QString small40 = dir.filePath("small.bmp");
  QImage smallPicture(40, 50, QImage::Format_RGB32);
  smallPicture.fill(Qt::blue);
  ASSERT_TRUE(smallPicture.save(small40, "BMP"));
  second.picture = small40;
  TSeikyuPrintForm smallSeal;
  EXPECT_EQ(As<ReportImage>(Compose(smallSeal, {second}).at(0)).picture.size(), QSize(40, 50));
}

// A picture kept in the settings prints at its size fitted to the kind's
// limit: a scanned seal of 600 x 600 prints as large as the largest square
// bitmap a stamp took, inside its frame, and a wide logo keeps its shape.
TEST(ComposePrintPage, KeptPicturesOfAnySizePrintFittedToTheirFrames)
{
  QTemporaryDir dir;
  QImage scan(600, 600, QImage::Format_RGB32);
  scan.fill(Qt::red);
  QImage largestSquare(65, 65, QImage::Format_RGB32);
  largestSquare.fill(Qt::red);
  const QString bitmap = dir.filePath("square.bmp");
  ASSERT_TRUE(largestSquare.save(bitmap, "BMP"));
  QImage wide(1000, 200, QImage::Format_RGB32);
  wide.fill(Qt::blue);

  ScreenControl kept = Control(ScreenControlKind::Image, "StampImage1", {492, 224, 57, 61});
  kept.picture = StoredPictureValue(scan, kStampPictureLimit);
  ScreenControl old = Control(ScreenControlKind::Image, "StampImage2", {548, 224, 56, 61});
  old.picture = bitmap;
  ScreenControl logo = Control(ScreenControlKind::Image, "LogoImage", {512, 826, 93, 46});
  logo.picture = StoredPictureValue(wide, kLogoPictureLimit);
  TSeikyuPrintForm form;
  const auto& elements = Compose(form, {kept, old, logo});
  ASSERT_EQ(elements.size(), 5u);
  const auto& seal = As<ReportImage>(elements[0]);
  const auto& sealFrame = As<ReportShape>(elements[1]);
  const auto& oldSeal = As<ReportImage>(elements[2]);
  const QSize printed = PictureSizeAtZoom(seal.picture.size(), form.SeikyuRep.Zoom());
  EXPECT_EQ(printed, PictureSizeAtZoom(oldSeal.picture.size(), form.SeikyuRep.Zoom()));
  EXPECT_LT(printed.width(), sealFrame.width);
  EXPECT_LT(printed.height(), sealFrame.height);
  EXPECT_EQ(seal.picture.width(), seal.picture.height());

  const auto& logoImage = As<ReportImage>(elements[4]);
  const QSize logoPrinted = PictureSizeAtZoom(logoImage.picture.size(), form.SeikyuRep.Zoom());
  EXPECT_LE(logoPrinted.width(), logoImage.width);
  EXPECT_LE(logoPrinted.height(), logoImage.height);
  EXPECT_NEAR(double(logoImage.picture.width()) / logoImage.picture.height(), 5.0, 0.25);
}

TEST(ComposePrintPage, AStoredPathThatHoldsNoSaneBitmapPrintsNoPicture)
{
  // The page shows only a bitmap at the stored path that lies within its
  // frame, so the paper shows the same: another format, whatever the name,
  // or a bitmap larger than the frame holds, prints only the stamp's frame.
  QTemporaryDir dir;
  const struct {
    const char* name;
    QSize size;
    const char* format;
  } cases[] = {
      {"seal.png", {65, 75}, "PNG"},
      {"seal.bmp", {65, 75}, "JPG"},
      {"huge.bmp", {4097, 1}, "BMP"},
      // Larger than its frame: the page shows none of it, and paper would
      // have drawn it over the totals.
      {"large.bmp", {800, 600}, "BMP"},
      {"wide.bmp", {72, 10}, "BMP"},
  };
  for (const auto& c : cases) {
    QImage picture(c.size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(picture.save(path, c.format)) << c.name;
    TSeikyuPrintForm form;
    ScreenControl stamp = Control(ScreenControlKind::Image, "StampImage2", {548, 224, 56, 61});
    stamp.picture = path;
    const auto& elements = Compose(form, {stamp});
    ASSERT_EQ(elements.size(), 2u) << c.name;
    EXPECT_TRUE(As<ReportImage>(elements[0]).picture.isNull()) << c.name;
    EXPECT_EQ(As<ReportShape>(elements[1]).brush, ReportBrushStyle::Clear) << c.name;
  }
}

TEST(ComposePrintPage, GridCellsAreFramesWithTheirShownTexts)
{
  TSeikyuPrintForm form;
  ScreenPage page = test::DesignedScreenPage(test::SampleInvoice());
  page.controls.clear();
  ComposePrintPage(page, form);
  const auto& elements = form.PrintBand.Elements();
  ASSERT_EQ(elements.size(), size_t(kGridRowCount * kGridColumnCount * 2));

  auto frame = [&](int row, int column) -> const ReportShape& {
    return As<ReportShape>(elements[size_t((row * kGridColumnCount + column) * 2)]);
  };
  auto text = [&](int row, int column) -> const ReportLabel& {
    return As<ReportLabel>(elements[size_t((row * kGridColumnCount + column) * 2 + 1)]);
  };
  // The grid at (32, 300) with columns 52, 284, 52, 92, 92 and rows 28 high.
  EXPECT_EQ(Box(frame(0, 0)), QRect(2, 270, 52, 28));
  EXPECT_EQ(Box(frame(0, 1)), QRect(54, 270, 284, 28));
  EXPECT_EQ(Box(frame(14, 4)), QRect(482, 662, 92, 28));
  EXPECT_EQ(Box(text(0, 0)), QRect(4, 274, 48, 20));
  EXPECT_EQ(text(0, 0).font.size, 15);

  const QStringList headings{"項目", "品 目 名", "数量", "単 価", "金額"};
  for (int c = 0; c < kGridColumnCount; ++c) {
    EXPECT_EQ(text(0, c).caption, headings[c]);
    EXPECT_EQ(text(0, c).alignment, ReportAlignment::Center);
  }
  const QStringList row{"2", "万年筆（黒）", "6", "2,500", "15,000"};
  const ReportAlignment alignments[] = {ReportAlignment::Right, ReportAlignment::Left, ReportAlignment::Right,
                                        ReportAlignment::Right, ReportAlignment::Right};
  for (int c = 0; c < kGridColumnCount; ++c) {
    EXPECT_EQ(text(2, c).caption, row[c]);
    EXPECT_EQ(text(2, c).alignment, alignments[c]);
  }
  EXPECT_TRUE(text(14, 1).caption.isEmpty());
}

TEST(ComposePrintPage, EveryElementIsRecordedOnceOnPageOneWhateverTheRun)
{
  TSeikyuPrintForm form;
  ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), form);
  const size_t elements = form.PrintBand.Elements().size();
  EXPECT_EQ(form.SeikyuRep.Prepare(), 1);
  ASSERT_EQ(form.Model.Pages().size(), 1u);
  const std::vector<PrintItem>& items = form.Model.Pages()[0];
  ASSERT_EQ(items.size(), elements);
  EXPECT_EQ(form.Model.PageWidth(), 635);
  EXPECT_EQ(form.Model.PageHeight(), 898);
  EXPECT_EQ(form.Model.Zoom(), 80);
  EXPECT_EQ(form.CurrentPageIndex, 1);
  // The first control is the first rule, offset back by the band.
  EXPECT_EQ(items.front().kind, PrintItemKind::HorizontalLine);
  EXPECT_EQ(QRect(QPoint(items.front().left, items.front().top), QPoint(items.front().right, items.front().bottom)),
            QRect(QPoint(30, 52), QPoint(598, 53)));
  // The amount as it is shown, right-aligned in 30-point type (40 pixels, 32 page units).
  const auto money = std::find_if(items.begin(), items.end(), [](const PrintItem& item) {
    return item.text == MoneyBoxText("54,340");
  });
  ASSERT_NE(money, items.end());
  EXPECT_EQ(money->alignment, 1);
  EXPECT_EQ(money->fontName, "MS-PGothic,Bold");
  EXPECT_DOUBLE_EQ(money->fontSize, -32);
}

TEST(ComposePrintPage, ASecondRunOfTheReportRecordsEachElementOnceAgain)
{
  // A preview repaints, and a print prepares after the preview printed:
  // every run starts from an empty page.
  TSeikyuPrintForm form;
  Compose(form, {Control(ScreenControlKind::Shape, "SumShape", {368, 720, 145, 28}),
                 Control(ScreenControlKind::Label, "TotalLabel", {373, 779, 136, 16}, 16, "合計金額")});
  for (int run = 1; run <= 2; ++run) {
    EXPECT_EQ(form.SeikyuRep.Prepare(), 1);
    ASSERT_EQ(form.Model.Pages().size(), 1u) << run;
    const std::vector<PrintItem>& items = form.Model.Pages()[0];
    ASSERT_EQ(items.size(), 2u) << run;
    EXPECT_EQ(items[0].kind, PrintItemKind::Rectangle) << run;
    EXPECT_EQ(items[1].text, "合計金額") << run;
  }
}

TEST(ComposePrintPage, TheChargedAmountShrinksToPrintEveryDigit)
{
  const TrueTypeFont* font = ReportFontFor(QString::fromUtf8(faces::PGothic));
  ASSERT_NE(font, nullptr);
  struct Case { QString text; bool shrinks; };
  const Case cases[] = {{"\\3,960-", false}, {"\\999,999,999,999-", true}, {"\\999,999,999,999,999-", true},
                        {"\\13,999,999,999,999,999.86-", true}};
  int fullSize = 0;  // the size of the figure that fits, the first one
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    TSeikyuPrintForm form;
    const auto& elements =
        Compose(form, {Control(ScreenControlKind::Edit, "MoneyEdit", {141, 248, 272, 32}, 32, c.text)});
    ASSERT_EQ(elements.size(), 1u);
    const auto& money = As<ReportLabel>(elements[0]);
    EXPECT_EQ(money.caption, c.text);
    if (!fullSize)
      fullSize = money.font.size;
    EXPECT_EQ(money.font.size < fullSize, c.shrinks) << money.font.size;
    // Laid out as the report lays it out: one line, every character, inside the box.
    const double size = std::abs(money.font.Height()) * 80 / 100.0;
    const auto lines = LayOutReportText(money.caption, QRectF(Box(money)), size, ReportTextBox::Label,
                                        ReportAlignment::Right, *font);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.text);
    EXPECT_GE(lines[0].left, money.left - 1e-6);
  }
}

TEST(ComposePrintPage, CellTextsTooWideOrTallShrinkAndKeepTheirLinesAsOnScreen)
{
  test::FilledInvoice invoice;
  invoice.rows = {{"1", "国語辞典 第八版\r\n函入り・索引付き", "1,234,567", "12,345,678,901", "123,456,789,012"},
                  {"2", "万年筆（黒）", "6", "2,500", "15,000"}};
  TSeikyuPrintForm form;
  ScreenPage page = test::DesignedScreenPage(invoice);
  page.controls.clear();
  ComposePrintPage(page, form);
  const auto& elements = form.PrintBand.Elements();
  auto text = [&](int row, int column) -> const std::unique_ptr<ReportElement>& {
    return elements.at(size_t((row * kGridColumnCount + column) * 2 + 1));
  };
  const TrueTypeFont* font = ReportFontFor(QString::fromUtf8(faces::PGothic));
  ASSERT_NE(font, nullptr);

  // Figures that fit keep the grid's size; wider ones shrink until they lay
  // out as one line, whole, inside their box.
  EXPECT_EQ(As<ReportLabel>(text(2, 4)).font.size, 15);
  for (int column : {2, 3, 4}) {
    const auto& figure = As<ReportLabel>(text(1, column));
    EXPECT_LT(figure.font.size, 15) << column;
    const double size = std::abs(figure.font.Height()) * 80 / 100.0;
    const auto lines = LayOutReportText(figure.caption, QRectF(Box(figure)), size, ReportTextBox::Label,
                                        ReportAlignment::Right, *font);
    ASSERT_EQ(lines.size(), 1u) << column;
    EXPECT_EQ(lines[0].text, invoice.rows[0][column]);
    EXPECT_GE(lines[0].left, figure.left - 1e-6);
  }

  // Two lines typed with Ctrl+Enter stay two lines, in one block centred in the cell.
  const auto& name = As<ReportMemo>(text(1, 1));
  EXPECT_EQ(name.lines, QStringList({"国語辞典 第八版", "函入り・索引付き"}));
  EXPECT_EQ(name.alignment, ReportAlignment::Left);
  EXPECT_LT(name.font.size, 15);
  const double lineHeight = std::abs(name.font.Height()) * 80 / 100.0;
  EXPECT_GE(name.height, 2 * lineHeight);
  EXPECT_LT(name.height, 2 * lineHeight + 1);
  const QRect cell = Box(As<ReportShape>(elements.at(size_t((1 * kGridColumnCount + 1) * 2))));
  EXPECT_NEAR(name.top + name.height / 2.0, cell.center().y() + 0.5, 1.0);
  const auto laid = LayOutReportText(name.lines.join('\n'), QRectF(Box(name)), lineHeight, ReportTextBox::Memo,
                                     ReportAlignment::Left, *font);
  ASSERT_EQ(laid.size(), 2u);
  EXPECT_EQ(laid[1].text, "函入り・索引付き");
}

namespace {

// The sample invoice as the document object holds it: the figures in their
// stored form, shown by the default rules as the sample shows them.
Document SampleDocument()
{
  const test::FilledInvoice invoice = test::SampleInvoice();
  Document document;
  const QStringList names{"YearEdit", "MonthEdit", "DayEdit", "NoEdit", "NameEdit",
                          "ItemEdit", "MoneyEdit", "SubtotalEdit", "TaxEdit", "TotalEdit"};
  DocumentRecord record;
  for (int i = 0; i < kDocumentFieldCount; ++i)
    record.fields[size_t(i)] = invoice.fields.value(names[i]);
  for (size_t r = 0; r < invoice.rows.size(); ++r)
    for (int c = 0; c < kGridColumnCount; ++c)
      record.SetCell(c, int(r + 1), IsNumericColumn(c) ? QString(invoice.rows[r][c]).remove(u',') : invoice.rows[r][c]);
  document.SetRecord(record);
  for (int c = 0; c < kGridColumnCount; ++c)
    document.headings[size_t(c)] = DefaultColumnHeading(c);
  for (const PageLabel& label : PageLabels())
    document.SetCaption(label.name, label.caption);
  return document;
}

// What a report run records, in its order, as text to compare whole.
QStringList Recorded(TSeikyuPrintForm& form)
{
  form.SeikyuRep.Prepare();
  QStringList items;
  for (const PrintItem& item : form.Model.Pages().at(0))
    items << QStringLiteral("%1 %2,%3-%4,%5 %6 %7 %8 %9 %10")
                 .arg(int(item.kind))
                 .arg(item.left)
                 .arg(item.top)
                 .arg(item.right)
                 .arg(item.bottom)
                 .arg(item.alignment)
                 .arg(item.fontName)
                 .arg(item.fontSize)
                 .arg(item.text)
                 .arg(item.picture.isNull() ? "-" : "picture");
  return items;
}

const ReportLabel* LabelWithCaption(const TSeikyuPrintForm& form, const QString& caption)
{
  for (const auto& element : form.PrintBand.Elements())
    if (const auto* label = dynamic_cast<const ReportLabel*>(element.get()); label && label->caption == caption)
      return label;
  return nullptr;
}

} // namespace

TEST(ComposePrintPage, ADocumentPrintsAsTheWindowLaysItsPageOut)
{
  TSeikyuPrintForm fromDocument;
  ComposePrintPage(SampleDocument(), PageGeometry{}, fromDocument);
  TSeikyuPrintForm designed;
  ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), designed);
  const QStringList items = Recorded(fromDocument);
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items, Recorded(designed));
}

TEST(ComposePrintPage, ADocumentsOwnCaptionsLogoPlaceAndQualifiedInvoiceLinesPrint)
{
  Document document = SampleDocument();
  document.SetCaption(QStringLiteral("BillLabel"), QStringLiteral("納 品 書"));
  document.registrationNumber = QStringLiteral("T1234567890123");
  document.taxByRateLines = {QStringLiteral("10%対象 40,000 消費税 4,000"), QStringLiteral("8%対象 9,400 消費税 752")};
  document.SetReducedRate(2, true);
  TSeikyuPrintForm form;
  ComposePrintPage(document, PageGeometry{100, QRect(400, 800, 93, 46)}, form);

  EXPECT_TRUE(LabelWithCaption(form, QStringLiteral("納 品 書")));
  EXPECT_FALSE(LabelWithCaption(form, QStringLiteral("請 求 書")));
  // The company block makes room for the number, as on the page.
  const ReportLabel* number = LabelWithCaption(form, RegistrationNumberCaption(document.registrationNumber));
  ASSERT_TRUE(number);
  EXPECT_EQ(QRect(number->left, number->top, number->width, number->height), QRect(328, 79, 246, 14));
  const ReportLabel* company = LabelWithCaption(form, QStringLiteral("株式会社みなと商会"));
  ASSERT_TRUE(company);
  EXPECT_EQ(company->top, 100 - 8 - 30);
  const ReportLabel* fax = LabelWithCaption(form, QStringLiteral("FAX 03-0000-0001"));
  ASSERT_TRUE(fax);
  EXPECT_EQ(fax->top, 200 + 4 - 30);
  for (const QString& line : document.taxByRateLines)
    EXPECT_TRUE(LabelWithCaption(form, line)) << line.toStdString();
  EXPECT_TRUE(LabelWithCaption(form, QString::fromUtf8(kReducedRateNote)));
  EXPECT_TRUE(LabelWithCaption(form, MarkedItemName(QStringLiteral("万年筆（黒）"))));

  // The logo's box is where the page put it.
  std::vector<const ReportImage*> images;
  for (const auto& element : form.PrintBand.Elements())
    if (const auto* image = dynamic_cast<const ReportImage*>(element.get()))
      images.push_back(image);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(QRect(images[2]->left, images[2]->top, images[2]->width, images[2]->height), QRect(370, 770, 93, 46));

  // Without them, none of the captions of a qualified invoice print.
  TSeikyuPrintForm plain;
  ComposePrintPage(SampleDocument(), PageGeometry{}, plain);
  EXPECT_FALSE(LabelWithCaption(plain, QString::fromUtf8(kReducedRateNote)));
  EXPECT_FALSE(LabelWithCaption(plain, RegistrationNumberCaption(document.registrationNumber)));
}

// How rows fall on sheets: the first holds the page's fourteen; a following
// one up to 27 rows, the last one few enough to leave room for the sums, and
// never the sums without a row above them.
TEST(ComposePrintPage, ALongDocumentsRowsFallOnSheetsWithRoomForTheSumsOnTheLast)
{
  struct Case {
    int rows;
    std::vector<std::pair<int, int>> sheets;
  };
  const Case cases[] = {
      {14, {{1, 14}}},
      {15, {{1, 14}, {15, 15}}},
      {39, {{1, 14}, {15, 39}}},
      {40, {{1, 14}, {15, 39}, {40, 40}}},
      {41, {{1, 14}, {15, 40}, {41, 41}}},
      {42, {{1, 14}, {15, 41}, {42, 42}}},
      {60, {{1, 14}, {15, 41}, {42, 60}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> sheets;
    for (const SheetRows& sheet : SheetsOfRows(c.rows))
      sheets.emplace_back(sheet.first, sheet.last);
    EXPECT_EQ(sheets, c.sheets) << c.rows << " rows";
  }
  EXPECT_EQ(SheetsOfRows(200).size(), size_t(8));
  EXPECT_EQ(SheetsOfRows(200).back().last, 200);
}

// Every element of a long document lies on its sheet, above the sheet's
// number; the sums move to the last sheet, the first keeps the rest of the
// design, and a page of no more rows than the page shows gains nothing.
TEST(ComposePrintPage, ALongDocumentsSheetsHoldTheirElementsAboveTheirNumbers)
{
  for (const int rowCount : {39, 40, 41, 60}) {
    Document document;
    document.rows.resize(size_t(rowCount));
    for (int row = 1; row <= rowCount; ++row)
      document.SetCell(kItemNameColumn, row, QStringLiteral("品目%1").arg(row));
    document.subtotal = QStringLiteral("1,000");
    document.taxByRateLines = {QStringLiteral("10%対象 ¥1,000　消費税 ¥100")};
    const ScreenPage page = LaidOutPage(document, PageGeometry{});
    const int sheets = int(SheetsOfRows(rowCount).size());
    ASSERT_EQ(page.moreGrids.size(), size_t(sheets - 1));
    for (const ScreenControl& control : page.controls) {
      EXPECT_EQ(control.page, 0);
      EXPECT_NE(control.name, QStringLiteral("SubtotalEdit"));
    }
    int numbers = 0;
    for (const ScreenControl& control : page.moreControls) {
      if (control.name == QLatin1String("SheetNumberLabel")) {
        EXPECT_EQ(control.text, QStringLiteral("%1 / %2").arg(control.page + 1).arg(sheets));
        ++numbers;
        continue;
      }
      EXPECT_EQ(control.page, sheets - 1) << control.name.toStdString();
      EXPECT_LT(control.geometry.bottom(), 864) << rowCount << " " << control.name.toStdString();
    }
    EXPECT_EQ(numbers, sheets);
    for (const ScreenGrid& grid : page.moreGrids)
      EXPECT_LT(grid.geometry.top() + int(grid.rowHeights.size()) * kGridRowHeight, 864);
  }

  // Empty rows after the fourteenth print nothing more.
  Document shortOne;
  shortOne.rows.resize(30);
  shortOne.SetCell(kItemNameColumn, 14, QStringLiteral("最後"));
  const ScreenPage page = LaidOutPage(shortOne, PageGeometry{});
  EXPECT_TRUE(page.moreGrids.empty());
  EXPECT_TRUE(page.moreControls.empty());
  EXPECT_EQ(page.grid.rowHeights.size(), size_t(1 + kItemRowCount));
}

// A document's due date prints beside its number and its withholding under
// the charged amount, where the page shows them; without them nothing more
// prints. Its own honorific and note print as its captions.
TEST(ComposePrintPage, ADocumentsDueDateAndWithholdingPrintWhereThePageShowsThem)
{
  Document document = SampleDocument();
  document.dueDate = QStringLiteral("2027-01-31");
  document.withholding = true;
  document.subtotal = QStringLiteral("100,000");
  document.tax = QStringLiteral("10,000");
  document.total = QStringLiteral("110,000");
  TSeikyuPrintForm form;
  ComposePrintPage(document, PageGeometry{}, form);
  const std::vector<PageLabel>& values = DocumentValueLabels();
  const ReportLabel* due = LabelWithCaption(form, QStringLiteral("お支払期限 2027年1月31日"));
  ASSERT_TRUE(due);
  EXPECT_EQ(QRect(due->left, due->top, due->width, due->height), values[0].geometry.translated(-30, -30));
  const ReportLabel* withheld = LabelWithCaption(form, QStringLiteral("源泉徴収税額 \\10,210　　差引請求金額 \\99,790"));
  ASSERT_TRUE(withheld);
  EXPECT_EQ(QRect(withheld->left, withheld->top, withheld->width, withheld->height), values[1].geometry.translated(-30, -30));

  document.kind = Estimate; // an estimate shows its validity, which it has none of
  TSeikyuPrintForm estimate;
  ComposePrintPage(document, PageGeometry{}, estimate);
  EXPECT_FALSE(LabelWithCaption(estimate, QStringLiteral("お支払期限 2027年1月31日")));

  TSeikyuPrintForm plain;
  ComposePrintPage(SampleDocument(), PageGeometry{}, plain);
  TSeikyuPrintForm designed;
  ComposePrintPage(test::DesignedScreenPage(test::SampleInvoice()), designed);
  EXPECT_EQ(Recorded(plain), Recorded(designed));
}
