#include "output/ComposePrintPage.h"

#include "core/Document.h"
#include "core/FontFaces.h"
#include "core/ReportType.h"
#include "core/SettingsKeys.h"
#include "core/TextFit.h"
#include "output/SeikyuPrintForm.h"
#include "print/BitmapFile.h"
#include "print/PictureFile.h"
#include "print/ReportFonts.h"

#include <algorithm>
#include <cmath>

namespace kestrix {

namespace {

bool IsStamp(const QString& name)
{
  return name == QLatin1String("StampImage1") || name == QLatin1String("StampImage2");
}

bool IsChargedAmount(const QString& editName)
{
  return editName == QLatin1String("MoneyEdit");
}

bool PrintsRightAligned(const QString& editName)
{
  return editName == QLatin1String("NoEdit") || editName == QLatin1String("MoneyEdit");
}

// A stamp or logo picture stretched to its size on paper. As on the page,
// only a sane bitmap at the stored path that lies within its frame counts: a
// path that names nothing, or a file replaced by another format or by a
// picture larger than the frame, prints none.
QImage LoadPicture(const QString& name, const QString& value, QSize frame, double zoom, double pageScale)
{
  if (value.isEmpty() || value == QLatin1String(keys::NoneSentinel))
    return {};
  // A picture kept in the settings prints at its size fitted to the kind's
  // limit, as the page shows it.
  QImage bitmap;
  QSize counted;
  if (IsKeptPicture(value)) {
    bitmap = KeptPicture(value);
    counted = FittedPictureSize(bitmap.size(), PictureLimitOf(name));
  } else if (Result<QImage> read = ReadBitmapFile(value, LargestStoredBitmap(frame, zoom))) {
    bitmap = std::move(*read);
    counted = bitmap.size();
  }
  if (bitmap.isNull())
    return {};
  const int width = int(ToPagePixels(counted.width(), pageScale));
  const int height = int(ToPagePixels(counted.height(), pageScale));
  if (width <= 0 || height <= 0)
    return {};
  if (width == bitmap.width() && height == bitmap.height())
    return bitmap;
  return bitmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The size at which the lines show whole in a box of page units, by the rule
// the screen shrinks its figures with, measured as the report lays text out.
int FittingSize(const ReportFont& font, const QStringList& lines, double width, double height, double zoom)
{
  const TrueTypeFont* file = ReportFontFor(font.face);
  if (!file)
    return font.size;
  auto measure = [&](int size) {
    ReportFont sized = font;
    sized.size = size;
    const double lineHeight = sized.PageHeight(zoom);
    double widest = 0;
    for (const QString& line : lines)
      widest = std::max(widest, file->Width(line) * lineHeight);
    return TextExtent{widest, lineHeight * double(std::max<qsizetype>(1, lines.size()))};
  };
  return FittingFontSize(font.size, SmallestFittingSize(font.size), width, height, measure);
}

class Composer {
public:
  Composer(const ScreenPage& page, TSeikyuPrintForm& form)
      : m_page(page), m_band(form.PrintBand), m_zoom(form.SeikyuRep.Zoom()),
        m_bx(form.PrintBand.left), m_by(form.PrintBand.top)
  {
  }

  void Compose()
  {
    for (const ScreenControl& control : m_page.controls)
      OnSheet(control.page, [&] { AddControl(control); });
    OnSheet(m_page.grid.page, [&] { AddGrid(m_page.grid); });
    for (const ScreenGrid& grid : m_page.moreGrids)
      OnSheet(grid.page, [&] { AddGrid(grid); });
    for (const ScreenControl& control : m_page.moreControls)
      OnSheet(control.page, [&] { AddControl(control); });
  }

private:
  // The elements add puts on the band print on that sheet.
  template <typename Add>
  void OnSheet(int sheet, Add add)
  {
    const size_t from = m_band.Elements().size();
    add();
    for (size_t i = from; i < m_band.Elements().size(); ++i)
      m_band.Elements()[i]->page = sheet;
  }

  void AddControl(const ScreenControl& control)
  {
    switch (control.kind) {
    case ScreenControlKind::Shape: AddShape(control); break;
    case ScreenControlKind::Label: AddText(control, control.alignment); break;
    case ScreenControlKind::Edit:
      if (control.fitsInLines)
        AddFittedField(control);
      else
        AddText(control, PrintsRightAligned(control.name) ? ReportAlignment::Right : ReportAlignment::Left);
      break;
    case ScreenControlKind::BoxedEdit: AddBoxedEdit(control); break;
    case ScreenControlKind::Image: AddImage(control); break;
    }
  }

  double P(double x) const { return ToPagePixels(x, m_page.pageScale); }
  int X(double x) const { return int(P(x) - m_bx); }
  int Y(double y) const { return int(P(y) - m_by); }

  // The element font size of a control's font.
  int PrintSize(const ScreenFont& screen) const
  {
    return PrintFontSize(ScreenFontSize(screen.pixelHeight, m_page.pageScale), m_zoom, m_page.pageScale);
  }

  ReportFont PrintFont(const ScreenFont& screen) const
  {
    ReportFont font;
    font.face = screen.face;
    font.size = PrintSize(screen);
    font.bold = screen.bold;
    font.italic = screen.italic;
    font.underline = screen.underline;
    font.strikeOut = screen.strikeOut;
    font.color = Qt::black;
    return font;
  }

  void AddShape(const ScreenControl& control)
  {
    const QRect& g = control.geometry;
    auto& shape = m_band.Add<ReportShape>();
    shape.left = X(g.left());
    shape.top = Y(g.top());
    shape.width = int(P(g.width() - 1));
    // A bar a few pixels high is a rule: a line on paper.
    if (P(g.height()) > 3.0) {
      shape.height = int(P(g.height() - 1));
    } else {
      shape.height = int(P(1.0));
      shape.shape = ReportShapeType::HorizontalLine;
    }
  }

  void AddText(const ScreenControl& control, ReportAlignment alignment)
  {
    const QRect& g = control.geometry;
    auto& label = m_band.Add<ReportLabel>();
    label.font = PrintFont(control.font);
    label.alignment = alignment;
    label.left = X(g.left());
    label.top = Y(g.top());
    label.width = int(P(g.width()));
    label.height = int(P(g.height()));
    label.caption = control.text;
    // A line by rate holds figures, and the charged amount is one: they
    // shrink to show every digit, as the amount boxes do.
    if (control.name.startsWith(QLatin1String("TaxByRateLabel")) || IsChargedAmount(control.name))
      label.font.size = FittingSize(label.font, {label.caption}, label.width, std::max(label.height, 1), m_zoom);
  }

  // A field whose text is too long for it (the customer, the subject)
  // prints by the cell rule on the screen's sizes in page units, in the
  // field's text box, so paper shows it whole in the lines the screen shows.
  // A text that fits prints as it always has.
  void AddFittedField(const ScreenControl& control)
  {
    const TrueTypeFont* file = ReportFontFor(control.font.face);
    const int em = std::max(1, int(std::lround(P(control.font.pixelHeight))));
    const QRectF box = FieldTextBox(QRectF(control.geometry));
    const double boxWidth = P(box.width());
    const double boxHeight = P(box.height());
    CellTextFit fit{em, {control.text}};
    if (file)
      fit = FitCellText(
          control.text, em, SmallestFittingSize(em), boxWidth, boxHeight,
          [&](int size, const QString& line) { return file->Width(line) * size; }, [](int size) { return double(size); });
    if (fit.size == em && fit.lines.size() <= 1) {
      AddText(control, ReportAlignment::Left);
      return;
    }
    ReportFont fitted = PrintFont(control.font);
    while (fitted.size > 1 && fitted.PageHeight(m_zoom) > fit.size + 1e-9)
      --fitted.size;
    const QRect& g = control.geometry;
    if (fit.lines.size() == 1) {
      auto& label = m_band.Add<ReportLabel>();
      label.font = fitted;
      label.left = X(g.left());
      label.top = Y(g.top());
      label.width = int(P(g.width()));
      label.height = int(P(g.height()));
      label.caption = fit.lines.front();
      return;
    }
    // A label holds one line: the lines go in a memo just as tall as they
    // are, centred in the field as the screen centres them.
    const int room = int(boxHeight);
    const int block = std::min(room, int(std::ceil(fitted.PageHeight(m_zoom) * double(fit.lines.size()) - 1e-9)));
    auto& memo = m_band.Add<ReportMemo>();
    memo.font = fitted;
    memo.left = X(box.left());
    memo.top = Y(box.top()) + (room - block) / 2;
    memo.width = int(std::ceil(boxWidth));
    memo.height = block;
    memo.lines = fit.lines;
  }

  void AddBoxedEdit(const ScreenControl& control)
  {
    const QRect& g = control.geometry;
    auto& frame = m_band.Add<ReportShape>();
    frame.brush = ReportBrushStyle::Solid;
    frame.left = X(g.left());
    frame.top = Y(g.top());
    frame.width = int(P(g.width()));
    frame.height = int(P(g.height() - 1));

    // The figure where the box paints it on screen: right-aligned one pixel
    // inside the frame and centred, at the size the screen's rule gives it,
    // so paper shows it as large as the screen. The screen measures whole
    // pixels per character, paper exact widths: the room reaches to the
    // frame's line on the left, the pixel a figure that just fits on screen
    // may need on paper, and one that the screen shrinks shrinks alike.
    const QRectF room(g.left() + 1, g.top() + 1, g.width() - 2, g.height() - 2);
    auto& label = m_band.Add<ReportLabel>();
    label.font.face = control.font.face;  // the face only: no style, no colour
    label.font.size = PrintSize(control.font);
    label.alignment = control.alignment;
    label.left = X(room.left());
    label.width = int(P(room.width()));
    label.caption = control.text;
    if (const TrueTypeFont* file = ReportFontFor(label.font.face)) {
      const int em = std::max(1, int(std::lround(P(control.font.pixelHeight))));
      const double width = file->Width(label.caption);
      const int fitted = FittingFontSize(em, SmallestFittingSize(em), P(room.width()), P(room.height()),
                                         [&](int size) { return TextExtent{width * size, double(size)}; });
      while (label.font.size > 1 && label.font.PageHeight(m_zoom) > fitted + 1e-9)
        --label.font.size;
    }
    // One text line, centred in the box.
    const double r = std::trunc(P(std::trunc(label.font.PageHeight(m_zoom))));
    if (r >= P(g.height() - 2)) {
      label.height = int(P(g.height()));
      label.top = Y(g.top());
    } else {
      label.height = int(P(r));
      label.top = Y(g.top() + std::trunc((P(g.height()) - 2 - r) * 0.5));
    }
  }

  void AddImage(const ScreenControl& control)
  {
    const QRect& g = control.geometry;
    auto& image = m_band.Add<ReportImage>();
    image.center = true;
    image.left = X(g.left());
    image.top = Y(g.top());
    image.width = int(P(g.width()));
    image.height = int(P(g.height()));
    image.picture = LoadPicture(control.name, control.picture, g.size(), m_zoom, m_page.pageScale);
    // A stamp's frame shows where the seal goes, set or not.
    if (IsStamp(control.name)) {
      FitInsideFrame(image);
      auto& frame = m_band.Add<ReportShape>();
      frame.brush = ReportBrushStyle::Clear;
      frame.left = X(g.left());
      frame.top = Y(g.top());
      frame.width = int(P(g.width() - 1));
      frame.height = int(P(g.height() - 1));
    }
  }

  // A seal as large as a stamp may be (65 × 75) prints inside its frame, a
  // little away from the frame's lines, as the page shows it; a smaller one
  // prints at its own size.
  void FitInsideFrame(ReportImage& image) const
  {
    if (image.picture.isNull())
      return;
    const QSize room(std::max(1, image.width - 3), std::max(1, image.height - 3));
    const QSize printed = PictureSizeAtZoom(image.picture.size(), m_zoom);
    if (printed.width() <= room.width() && printed.height() <= room.height())
      return;
    // The picture's pixels that print at the size that fits.
    const QSize fitted = printed.scaled(room, Qt::KeepAspectRatio);
    const QSize pixels(std::max(1, int(fitted.width() * 100 / m_zoom)), std::max(1, int(fitted.height() * 100 / m_zoom)));
    image.picture = image.picture.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Whole pixels may round the size back up past the room by one.
    while (image.picture.height() > 1 && image.picture.width() > 1 &&
           (PictureSizeAtZoom(image.picture.size(), m_zoom).width() > room.width() ||
            PictureSizeAtZoom(image.picture.size(), m_zoom).height() > room.height()))
      image.picture = image.picture.scaled(image.picture.size() - QSize(1, 1), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
  }

  void AddGrid(const ScreenGrid& grid)
  {
    const size_t columns = grid.columnWidths.size();
    const size_t rows = grid.rowHeights.size();
    std::vector<int> colLeft(columns), colRight(columns), rowTop(rows), rowBottom(rows);
    int x = 0;
    for (size_t c = 0; c < columns; ++c) {
      colLeft[c] = X(x + grid.geometry.left());
      x += grid.columnWidths[c];
      colRight[c] = X(x + grid.geometry.left());
    }
    int y = 0;
    for (size_t r = 0; r < rows; ++r) {
      rowTop[r] = Y(y + grid.geometry.top());
      y += grid.rowHeights[r];
      rowBottom[r] = Y(y + grid.geometry.top());
    }
    const ReportFont font = PrintFont(grid.font);
    // The cell rule runs on the screen's sizes, in page units, so paper
    // shows each cell's text in the lines the screen shows.
    const int cellEm = std::max(1, int(std::lround(P(grid.font.pixelHeight))));
    for (size_t r = 0; r < rows; ++r) {
      for (size_t c = 0; c < columns; ++c) {
        auto& cell = m_band.Add<ReportShape>();
        cell.left = colLeft[c];
        cell.top = rowTop[r];
        cell.width = colRight[c] - colLeft[c];
        cell.height = rowBottom[r] - rowTop[r];

        // Headings centred; the row number and the three number columns right.
        ReportAlignment alignment = ReportAlignment::Left;
        if (r == 0)
          alignment = ReportAlignment::Center;
        else if (c == 0 || (c >= 2 && c <= 4))
          alignment = ReportAlignment::Right;
        const QString text = r < grid.cells.size() && qsizetype(c) < grid.cells[r].size()
                                 ? grid.cells[r][qsizetype(c)]
                                 : QString();
        const QRect cellBox(colLeft[c], rowTop[r], colRight[c] - colLeft[c], rowBottom[r] - rowTop[r]);
        AddCellText(font, cellEm, alignment, cellBox, text);
      }
    }
  }

  // A cell's text shows as on screen, by the same rule in the same box:
  // shrunk when it is wider or taller than the cell, a text of several lines
  // (an item name broken with Ctrl+Enter) keeps its lines, and a line too
  // long even for the smallest size is broken, all centred as one block.
  // The rule picks a character height (em) in page units as the screen picks
  // pixels; the print size is the largest whose height is no taller, so the
  // lines chosen fit on paper as they do on screen.
  void AddCellText(const ReportFont& font, int em, ReportAlignment alignment, const QRect& cell, const QString& text)
  {
    // The screen's text box decides the fit; a line prints in the label box
    // cells have always printed in, which holds whatever the screen's holds.
    const QRectF fitBox = CellTextBox(QRectF(cell));
    const QRect box(cell.left() + 2, cell.top() + 4, cell.width() - 4, cell.height() - 8);
    ReportFont fitted = font;
    QStringList lines;
    if (const TrueTypeFont* file = ReportFontFor(font.face)) {
      const CellTextFit fit = FitCellText(
          text, em, SmallestFittingSize(em), fitBox.width(), fitBox.height(),
          [&](int size, const QString& line) { return file->Width(line) * size; }, [](int size) { return double(size); });
      while (fitted.size > 1 && fitted.PageHeight(m_zoom) > fit.size + 1e-9)
        --fitted.size;
      lines = fit.lines;
    } else {
      lines = ShownLines(text);
    }
    if (lines.size() <= 1) {
      auto& label = m_band.Add<ReportLabel>();
      label.font = fitted;
      label.alignment = alignment;
      label.left = box.left();
      label.top = box.top();
      label.width = box.width();
      label.height = box.height();
      label.caption = lines.value(0);
      return;
    }
    // A label holds one line; lines from the top of a box just as tall as
    // they are keep the block centred, in the room the screen gives them.
    const int room = int(fitBox.height());
    const int block = std::min(room, int(std::ceil(fitted.PageHeight(m_zoom) * double(lines.size()) - 1e-9)));
    auto& memo = m_band.Add<ReportMemo>();
    memo.font = fitted;
    memo.alignment = alignment;
    memo.left = box.left();
    memo.top = int(fitBox.top()) + (room - block) / 2;
    memo.width = box.width();
    memo.height = block;
    memo.lines = lines;
  }

  const ScreenPage& m_page;
  ReportBand& m_band;
  double m_zoom;
  int m_bx;
  int m_by;
};

ScreenFont DesignFont(const QString& face, int pixelHeight, bool bold = false)
{
  ScreenFont font;
  font.face = face;
  font.pixelHeight = pixelHeight;
  font.bold = bold;
  return font;
}

ReportAlignment ToReportAlignment(Qt::Alignment alignment)
{
  if (alignment & Qt::AlignRight)
    return ReportAlignment::Right;
  if (alignment & Qt::AlignHCenter)
    return ReportAlignment::Center;
  return ReportAlignment::Left;
}

ScreenControl Caption(const PageLabel& design, const QRect& geometry, const QString& text)
{
  ScreenControl control;
  control.kind = ScreenControlKind::Label;
  control.name = design.name;
  control.geometry = geometry;
  control.text = text;
  control.font = DesignFont(design.fontFace, design.fontHeight);
  control.alignment = ToReportAlignment(design.alignment);
  return control;
}

ScreenControl Picture(const QString& name, const QRect& geometry, const QString& picture)
{
  ScreenControl control;
  control.kind = ScreenControlKind::Image;
  control.name = name;
  control.geometry = geometry;
  control.picture = picture;
  return control;
}

// Following sheets: the table's headings from near the top of the sheet; the
// rows end above the sheet's number at its foot.
constexpr int kFollowingSheetTop = 40;
constexpr int kSheetRowsFoot = 850;
const QRect kSheetNumberPlace{267, 864, 100, 12};
// The sums stand right under the table: on the page under the fourteenth row.
const int kSumsTop = kGridGeometry.top() + kGridRowHeight * (1 + kItemRowCount);
static_assert(kFollowingSheetTop + kGridRowHeight * (1 + kFollowingSheetRows) <= kSheetRowsFoot);
// The rows of the last sheet with the sums (three boxes) below them.
constexpr int kSumsHeight = 82;
constexpr int kLastSheetRows = (kSheetRowsFoot - kFollowingSheetTop - kSumsHeight) / kGridRowHeight - 1;

int RowsOn(const SheetRows& sheet)
{
  return sheet.last - sheet.first + 1;
}

// What the page shows right under the item table and a longer document
// prints after its last row: the sums with their captions and frames, the
// lines by rate and the note that explains the reduced rate's mark.
bool IsAfterTheRows(const QString& name)
{
  static const QStringList names{
      QStringLiteral("SumShape"),        QStringLiteral("Shape11"),         QStringLiteral("Shape13"),
      QStringLiteral("SubTotalLabel"),   QStringLiteral("TaxLabel"),        QStringLiteral("TotalLabel"),
      QStringLiteral("SubtotalEdit"),    QStringLiteral("TaxEdit"),         QStringLiteral("TotalEdit"),
      QStringLiteral("TaxByRateLabel1"), QStringLiteral("TaxByRateLabel2"), QStringLiteral("ReducedRateNoteLabel")};
  return names.contains(name);
}

// The item table with the headings and rows first … last of the document,
// at place on the given sheet.
ScreenGrid ItemTable(const Document& document, const QRect& place, int first, int last, int sheet)
{
  ScreenGrid grid;
  grid.geometry = place;
  grid.font = DesignFont(QString::fromUtf8(faces::PGothic), 16);
  grid.columnWidths.assign(kGridColumnWidths.begin(), kGridColumnWidths.end());
  grid.rowHeights.assign(size_t(1 + std::max(0, last - first + 1)), kGridRowHeight);
  grid.cells.emplace_back(document.headings.begin(), document.headings.end());
  for (int row = first; row <= last; ++row) {
    QStringList cells;
    for (int column = 0; column < kGridColumnCount; ++column)
      cells << document.ShownCell(column, row);
    grid.cells.push_back(cells);
  }
  grid.page = sheet;
  return grid;
}

} // namespace

ScreenPage LaidOutPage(const Document& document, const PageGeometry& geometry)
{
  const QString pgothic = QString::fromUtf8(faces::PGothic);
  ScreenPage page;
  page.pageScale = geometry.pageScale;
  for (const PageShape& shape : PageShapes()) {
    ScreenControl control;
    control.kind = ScreenControlKind::Shape;
    control.name = shape.name;
    control.geometry = shape.geometry;
    page.controls.push_back(control);
  }

  // With a registration number the company block makes room for it.
  const bool registered = !document.registrationNumber.isEmpty();
  for (const PageLabel& design : PageLabels()) {
    const int shift = registered ? CompanyLineShift(design.name) : 0;
    const QString text = document.HasCaption(design.name) ? document.Caption(design.name) : design.caption;
    page.controls.push_back(Caption(design, design.geometry.translated(0, shift), text));
  }

  const QString fields[] = {document.year,     document.month,   document.day,
                            document.number,   document.customer, document.subject, document.money};
  const std::vector<PageEdit>& edits = PageEdits();
  for (size_t i = 0; i < edits.size(); ++i) {
    ScreenControl control;
    control.kind = ScreenControlKind::Edit;
    control.name = edits[i].name;
    control.geometry = edits[i].geometry;
    control.text = i < std::size(fields) ? fields[i] : QString();
    control.font = DesignFont(pgothic, edits[i].fontHeight, edits[i].bold);
    control.fitsInLines = edits[i].fitsInLines;
    page.controls.push_back(control);
  }

  const QString sums[] = {document.subtotal, document.tax, document.total};
  const auto& boxes = PageAmountBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    ScreenControl control;
    control.kind = ScreenControlKind::BoxedEdit;
    control.name = boxes[i].first;
    control.geometry = boxes[i].second;
    control.text = i < std::size(sums) ? sums[i] : QString();
    control.font = DesignFont(pgothic, 16);
    control.alignment = ReportAlignment::Right;
    page.controls.push_back(control);
  }

  using enum DocumentPicture;
  page.controls.push_back(Picture(QStringLiteral("StampImage1"), kStampImage1Geometry,
                                  document.pictures[size_t(Stamp1)]));
  page.controls.push_back(Picture(QStringLiteral("StampImage2"), kStampImage2Geometry,
                                  document.pictures[size_t(Stamp2)]));
  page.controls.push_back(Picture(QStringLiteral("LogoImage"), geometry.logoPlace, document.pictures[size_t(Logo)]));

  // The captions of a qualified invoice, each only while it is in use.
  const std::vector<PageLabel>& invoice = InvoiceLabels();
  if (registered)
    page.controls.push_back(Caption(invoice[0], invoice[0].geometry, RegistrationNumberCaption(document.registrationNumber)));
  for (qsizetype i = 0; i < std::min<qsizetype>(2, document.taxByRateLines.size()); ++i)
    page.controls.push_back(Caption(invoice[size_t(1 + i)], invoice[size_t(1 + i)].geometry, document.taxByRateLines[i]));
  if (document.AnyReducedRate())
    page.controls.push_back(Caption(invoice[3], invoice[3].geometry, QString::fromUtf8(kReducedRateNote)));

  // The document's own values, each only while it has them.
  const std::vector<PageLabel>& values = DocumentValueLabels();
  if (const QString line = DueDateLine(document); !line.isEmpty())
    page.controls.push_back(Caption(values[0], values[0].geometry, line));
  if (document.withholding)
    if (const QString line = WithholdingLine(WithholdingFiguresOf(document.subtotal, document.total, document.rules));
        !line.isEmpty())
      page.controls.push_back(Caption(values[1], values[1].geometry, line));

  const int printedRows = PrintedRowCount(document);
  if (printedRows <= kItemRowCount) {
    // The page as it shows, with the rows it has.
    page.grid = ItemTable(document, kGridGeometry, 1, std::min(document.RowCount(), kItemRowCount), 0);
    return page;
  }

  const std::vector<SheetRows> sheets = SheetsOfRows(printedRows);
  const int lastSheet = int(sheets.size()) - 1;
  page.grid = ItemTable(document, kGridGeometry, sheets[0].first, sheets[0].last, 0);
  for (int sheet = 1; sheet <= lastSheet; ++sheet) {
    const QRect place(kGridGeometry.left(), kFollowingSheetTop, kGridGeometry.width(),
                      kGridRowHeight * (1 + RowsOn(sheets[size_t(sheet)])));
    page.moreGrids.push_back(ItemTable(document, place, sheets[size_t(sheet)].first, sheets[size_t(sheet)].last, sheet));
  }
  // The sums with the lines by rate and the note follow the last row, placed
  // to it as the page places them to the fourteenth.
  const int lastRowBottom = kFollowingSheetTop + kGridRowHeight * (1 + RowsOn(sheets.back()));
  std::vector<ScreenControl> firstSheet;
  for (ScreenControl& control : page.controls) {
    if (IsAfterTheRows(control.name)) {
      control.geometry.translate(0, lastRowBottom - kSumsTop);
      control.page = lastSheet;
      page.moreControls.push_back(control);
    } else {
      firstSheet.push_back(control);
    }
  }
  page.controls = std::move(firstSheet);
  for (int sheet = 0; sheet <= lastSheet; ++sheet) {
    ScreenControl number;
    number.kind = ScreenControlKind::Label;
    number.name = QStringLiteral("SheetNumberLabel");
    number.geometry = kSheetNumberPlace;
    number.text = QStringLiteral("%1 / %2").arg(sheet + 1).arg(lastSheet + 1);
    number.font = DesignFont(pgothic, 12);
    number.alignment = ReportAlignment::Center;
    number.page = sheet;
    page.moreControls.push_back(number);
  }
  return page;
}

int PrintedRowCount(const Document& document)
{
  int rows = document.RowCount();
  while (rows > kItemRowCount && document.rows[size_t(rows - 1)].IsEmpty())
    --rows;
  return std::max(rows, kItemRowCount);
}

std::vector<SheetRows> SheetsOfRows(int printedRows)
{
  std::vector<SheetRows> sheets{{1, std::min(printedRows, kItemRowCount)}};
  int next = kItemRowCount + 1;
  while (next <= printedRows) {
    const int remaining = printedRows - next + 1;
    // The last sheet keeps room for the sums; a sheet before it leaves it at
    // least one row, so the sums never stand alone.
    const int taken = remaining <= kLastSheetRows ? remaining : std::min(kFollowingSheetRows, remaining - 1);
    sheets.push_back({next, next + taken - 1});
    next += taken;
  }
  return sheets;
}

double ToPagePixels(double x, double pageScale)
{
  return x * 100 / pageScale;
}

int ScreenFontSize(int pixelHeight, double pageScale)
{
  return int(std::lround(pixelHeight * 72.0 / (96.0 * pageScale / 100)));
}

int PrintFontSize(int size, double reportZoom, double pageScale)
{
  return int(std::trunc(std::trunc(size * 100 / reportZoom) * 100 / pageScale));
}

QString PrintCaptionsSection(int32_t reportType)
{
  return PageSetupSection(reportType == Bill || reportType == Delivered ? reportType : int32_t(Estimate));
}

void ComposePrintPage(const ScreenPage& page, TSeikyuPrintForm& form)
{
  Composer(page, form).Compose();
}

void ComposePrintPage(const Document& document, const PageGeometry& geometry, TSeikyuPrintForm& form)
{
  ComposePrintPage(LaidOutPage(document, geometry), form);
}

} // namespace kestrix
