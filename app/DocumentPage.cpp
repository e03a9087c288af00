/*
 * Builds the page the user edits and keeps its dependent parts in step. The constructor creates
 * the widgets from the design tables, and their order there matters both for stacking and for the
 * members picked out by index. Fields are reached by object name, and the grid holds headings in
 * row 0 and items from row 1. Reduced-rate marks live beside the grid, one per item row, so
 * changing the row count also resizes them. Setters for optional lines both write the text and
 * show or hide the caption.
 */
#include "app/DocumentPage.h"

#include "core/Document.h"

#include "app/CaptionLabel.h"
#include "app/PageImage.h"
#include "app/PageSetup.h"
#include "app/PageShapeWidget.h"
#include "controls/JapaneseFonts.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "controls/ItemGridSetup.h"
#include "controls/XnsGrid.h"
#include "controls/BgrColor.h"
#include "controls/FontFit.h"
#include "core/Colors.h"
#include "core/Document.h"
#include "core/FontFaces.h"
#include "core/PageLayout.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

namespace kestrix {

namespace {

TBaseEdit* MakeEdit(const PageEdit& design, QWidget* page)
{
  auto* edit = new TBaseEdit(page);
  edit->setObjectName(design.name);
  edit->setGeometry(design.geometry);
  edit->setFrame(false);
  edit->setBeBorder(false);
  // The date fields are only as wide as their digits; keep the side margins thin.
  edit->setMargins(QMargins(1, 3, 1, 3));
  QFont font = JapaneseFont(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(design.fontHeight);
  font.setBold(design.bold);
  edit->setFont(font);
  const TAlignment alignment = design.rightAligned ? taRightJustify : taLeftJustify;
  edit->setAlignmentEdit(alignment);
  edit->setAlignmentReadOnly(alignment);
  // A design length of zero or less means that no typing limit is set.
  if (design.maxLength > 0)
    edit->setMaxLengthForTyping(design.maxLength);
  edit->setFitInLines(design.fitsInLines);
  // Digit fields also turn the input method off, so the user types plain digits without composing
  // them.
  if (design.digitsOnly) {
    edit->setKeyFilter(TEditKeyFilter::Number);
    edit->setDataType(TEditDataType::Integer);
    edit->setImeMode(imDisable);
  }
  return edit;
}

TBorderEdit* MakeAmountBox(const QString& name, const QRect& geometry, QWidget* page)
{
  auto* box = new TBorderEdit(page);
  box->setObjectName(name);
  box->setGeometry(geometry);
  QFont font = JapaneseFont(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(16);
  box->setFont(font);
  box->setAlignment(taRightJustify);
  box->setBorderDraw(true);
  box->setBorderColor(colors::Gray);
  box->setPen(QPen(BgrColor(colors::Gray)));
  box->setColSeparateDraw(true);
  box->setColSeparateNum(7);
  box->setColPen(QPen(BgrColor(colors::Silver)));
  box->setImeMode(imDisable);
  box->setNumberInput(true);
  return box;
}

} // namespace

// Qt stacks later siblings above earlier ones, so the order of creation here is also the drawing
// order. The grid and the boxes must exist before the tab order is set, and the captions before
// the first update that writes to them.
DocumentPage::DocumentPage(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("MainPanel"));
  setFixedSize(kPageWidth, kPageHeight);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);

  // Rules first, so every field and caption is drawn above them.
  for (const PageShape& shape : PageShapes()) {
    auto* widget = new PageShapeWidget(shape.name, shape.outline, this);
    widget->setGeometry(shape.geometry);
  }

  // Captions in their design order: the page-setup walk visits them in this order.
  for (const PageLabel& design : PageLabels())
    Labels.push_back(new CaptionLabel(design, this));

  std::vector<TBaseEdit*> edits;
  for (const PageEdit& design : PageEdits())
    edits.push_back(MakeEdit(design, this));
  // The members are taken by position, so PageEdits must keep at least these seven entries in this
  // order; a reordered table would silently swap fields.
  YearEdit = edits[0];
  MonthEdit = edits[1];
  DayEdit = edits[2];
  NoEdit = edits[3];
  NameEdit = edits[4];
  ItemEdit = edits[5];
  MoneyEdit = edits[6];
  // The charged amount is a number: what the input method composes in
  // full width counts as typed digits.
  MoneyEdit->setNumberInput(true);
  MoneyEdit->setShrinkToFit(true);  // every digit of the charged amount shows

  std::vector<TBorderEdit*> boxes;
  for (const auto& [name, geometry] : PageAmountBoxes())
    boxes.push_back(MakeAmountBox(name, geometry, this));
  // Position decides here too: subtotal, tax, then total in PageAmountBoxes.
  SubtotalEdit = boxes[0];
  TaxEdit = boxes[1];
  TotalEdit = boxes[2];

  BuildGrid();

  // Enter and Up walk the page in this order, top to bottom.
  QWidget* const tabOrder[] = {YearEdit, MonthEdit, DayEdit, NoEdit, NameEdit, ItemEdit,
                               MoneyEdit, Grid, SubtotalEdit, TaxEdit, TotalEdit};
  // Each call links one neighbouring pair, so the eleven widgets take ten calls, made from front
  // to back.
  for (size_t i = 1; i < std::size(tabOrder); ++i)
    setTabOrder(tabOrder[i - 1], tabOrder[i]);

  StampImage1 = new PageImage(PagePictureName(0), false, this);
  StampImage1->setGeometry(kStampImage1Geometry);
  StampImage2 = new PageImage(PagePictureName(1), false, this);
  StampImage2->setGeometry(kStampImage2Geometry);

  LogoPanel = new QWidget(this);
  LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
  LogoPanel->setGeometry(kLogoPanelGeometry);
  // The logo is a child of its panel, so its geometry is relative to the panel and starts at 0, 0;
  // moving the panel carries the picture along.
  LogoImage = new PageImage(PagePictureName(2), true, LogoPanel);
  LogoImage->setGeometry(0, 0, kLogoPanelGeometry.width(), kLogoPanelGeometry.height());

  // Only its width is ever looked at, to tell whether the window was rescaled.
  MetricPanel = new QWidget(this);
  MetricPanel->setObjectName(QStringLiteral("MetricPanel"));
  MetricPanel->setGeometry(kMetricPanelGeometry);
  MetricPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
  MetricPanel->lower();

  StampImage1->ShowEmptyFrame();
  StampImage2->ShowEmptyFrame();
  LogoImage->ShowEmptyFrame();

  // These captions are kept out of Labels, so Label does not find them and they are reached
  // through their own members. They start hidden until a setter gives them text.
  std::vector<CaptionLabel*> invoiceLabels;
  for (const PageLabel& design : InvoiceLabels()) {
    invoiceLabels.push_back(new CaptionLabel(design, this));
    invoiceLabels.back()->hide();
  }
  RegistrationNumberLabel = invoiceLabels[0];
  TaxByRateLabels = {invoiceLabels[1], invoiceLabels[2]};
  // Taken before SetTaxByRateLines can shrink a line, so that each later fit starts from the
  // designed size.
  m_taxByRateFont = TaxByRateLabels[0]->font();
  ReducedRateNoteLabel = invoiceLabels[3];
  UpdateReducedRateNote();

  std::vector<CaptionLabel*> valueLabels;
  for (const PageLabel& design : DocumentValueLabels()) {
    valueLabels.push_back(new CaptionLabel(design, this));
    valueLabels.back()->hide();
  }
  DueDateLabel = valueLabels[0];
  WithholdingLabel = valueLabels[1];
}

// Both dates are kept whatever the kind is, so switching the kind and back loses neither.
void DocumentPage::SetDocumentDates(const QString& dueDate, const QString& validUntil)
{
  m_dueDate = dueDate;
  m_validUntil = validUntil;
  UpdateDueDateLine();
}

// The line depends on the kind as well as the dates, so either setter rebuilds it and they can be
// called in any order.
void DocumentPage::SetKind(int32_t kind)
{
  m_kind = kind;
  UpdateDueDateLine();
}

// Fills a temporary Document with just the kind and the two dates, so that DueDateLine decides the
// wording. An empty result hides the caption.
void DocumentPage::UpdateDueDateLine()
{
  Document dates;
  dates.kind = m_kind;
  dates.dueDate = m_dueDate;
  dates.validUntil = m_validUntil;
  const QString line = DueDateLine(dates);
  DueDateLabel->setText(line);
  DueDateLabel->setVisible(!line.isEmpty());
}

void DocumentPage::SetWithholdingLine(const QString& line)
{
  WithholdingLabel->setText(line);
  WithholdingLabel->setVisible(!line.isEmpty());
}

void DocumentPage::BuildGrid()
{
  Grid = new XnsGrid(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  SetUpItemGrid(*Grid);
  // In the page's margin right of the table, so the table keeps its design.
  GridScrollBar = new QScrollBar(Qt::Vertical, this);
  GridScrollBar->setObjectName(QStringLiteral("GridScrollBar"));
  GridScrollBar->setFocusPolicy(Qt::NoFocus);
  // Read after SetUpItemGrid, so that the bar is placed from the geometry the table has by then.
  const QRect table = Grid->geometry();
  // QRect::right() is the last column inside the table, so adding 2 leaves one free pixel between
  // table and bar. The bar starts one row height down, beside the item rows and not the heading.
  GridScrollBar->setGeometry(table.right() + 2, table.top() + kGridRowHeight, 12, table.height() - kGridRowHeight);
  GridScrollBar->hide();
  // The bar counts from 0 at the first item row, while the grid counts its fixed rows too: with
  // one fixed row, value 3 puts row 4 at the top.
  connect(GridScrollBar, &QScrollBar::valueChanged, this,
          [this](int value) { Grid->SetTopRow(value + Grid->FixedRows()); });
  // Every scroll of the table repaints it: the bar follows from there.
  Grid->viewport()->installEventFilter(this);
}

// Only watches the paint event and passes it on; swallowing it would leave the table undrawn.
bool DocumentPage::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == Grid->viewport() && event->type() == QEvent::Paint)
    UpdateGridScrollBar();
  return QWidget::eventFilter(watched, event);
}

void DocumentPage::UpdateGridScrollBar()
{
  const int shown = std::max(1, Grid->VisibleRowCount());
  // The number of steps the table can scroll: five rows more than kItemRowCount give the range 0
  // to 5, and a table of the normal length gives 0, which hides the bar.
  const int hidden = std::max(0, ItemRowCount() - kItemRowCount);
  // The bar is following the grid here. Unblocked, a changed value would call SetTopRow and scroll
  // the grid from within its own painting.
  const QSignalBlocker quiet(GridScrollBar);
  // The range comes before the value, since the bar clamps a value to the range it has at that
  // moment.
  GridScrollBar->setRange(0, hidden);
  GridScrollBar->setPageStep(shown);
  GridScrollBar->setValue(Grid->TopRow() - Grid->FixedRows());
  GridScrollBar->setVisible(hidden > 0);
}

// Looks among the page's direct children only, so a widget nested in the grid or the logo panel
// cannot match. Amount boxes are tried first, then the other fields; an unknown name gives an
// empty text.
QString DocumentPage::FieldText(const QString& name) const
{
  if (const auto* box = findChild<TBorderEdit*>(name, Qt::FindDirectChildrenOnly))
    return box->Text();
  if (const auto* edit = findChild<TBaseEdit*>(name, Qt::FindDirectChildrenOnly))
    return edit->text();
  return {};
}

// Uses the same lookup as FieldText; a name that matches no field is ignored.
void DocumentPage::SetFieldText(const QString& name, const QString& text)
{
  if (auto* box = findChild<TBorderEdit*>(name, Qt::FindDirectChildrenOnly))
    box->setText(text);
  else if (auto* edit = findChild<TBaseEdit*>(name, Qt::FindDirectChildrenOnly))
    edit->setText(text);
}

CaptionLabel* DocumentPage::Label(const QString& name) const
{
  for (CaptionLabel* label : Labels)
    if (label->objectName() == name)
      return label;
  return nullptr;
}

QString DocumentPage::HeadingText(int column) const
{
  return CellText(column, 0);
}

void DocumentPage::SetHeadingText(int column, const QString& text)
{
  SetCellText(column, 0, text);
  Grid->InvalidateGrid();
}

QString DocumentPage::CellText(int column, int row) const
{
  return Grid->GetCellStr(column, row);
}

// Does not ask for a repaint, unlike SetHeadingText, so a caller can fill many cells and then call
// RepaintGrid once.
void DocumentPage::SetCellText(int column, int row, const QString& text)
{
  Grid->SetCellStr(column, row, text);
}

void DocumentPage::CommitEdits()
{
  Grid->CommitCellEdit();
}

void DocumentPage::RepaintGrid()
{
  Grid->InvalidateGrid();
}

int DocumentPage::ItemRowCount() const
{
  return Grid->RowCount() - Grid->FixedRows();
}

void DocumentPage::SetItemRowCount(int count)
{
  // A count outside the limits is brought to the nearest one without notice, so a caller that
  // needs the real number must ask ItemRowCount afterwards.
  count = std::clamp(count, kItemRowCount, kMaxItemRowCount);
  const int old = ItemRowCount();
  if (count == old)
    return;
  // Runs only when the table gets shorter, and before the rows go, while their cells can still be
  // reached. Going from 30 rows to 25 clears rows 26 to 30.
  for (int row = count + 1; row <= old; ++row)
    for (int column = 0; column < kGridColumnCount; ++column)
      Grid->SetCellStr(column, row, QString());
  Grid->SetRowCount(count + Grid->FixedRows());
  // A shorter table shows its rows from the top down to its last one, never
  // a last row alone at the top.
  Grid->SetTopRow(std::min(Grid->TopRow(), Grid->FixedRows() + std::max(0, count - kItemRowCount)));
  // Keeps one mark per item row. Added rows start unmarked, and since the last marked row may have
  // just been cut off, the note is worked out again.
  m_reducedRate.resize(size_t(count), false);
  UpdateReducedRateNote();
  UpdateGridScrollBar();
  RepaintGrid();
}

bool DocumentPage::IsReducedRateRow(int row) const
{
  // Rows count from 1 and the marks from 0, so row 1 reads entry 0. The heading row and rows past
  // the end count as unmarked.
  return row >= 1 && row <= int(m_reducedRate.size()) && m_reducedRate[size_t(row - 1)];
}

bool DocumentPage::ShowsReducedRateMark(int row) const
{
  if (!IsReducedRateRow(row))
    return false;
  ItemRowCells cells;
  for (int column = 0; column < kGridColumnCount; ++column)
    cells[size_t(column)] = CellText(column, row);
  return !IsBlankItemRow(cells);
}

void DocumentPage::SetReducedRateRow(int row, bool marked)
{
  if (row < 1 || row > int(m_reducedRate.size()))
    return;
  m_reducedRate[size_t(row - 1)] = marked;
  UpdateReducedRateNote();
  RepaintGrid();
}

// The marks are cut or padded to the rows the grid has now, so SetItemRowCount must come first for
// a longer document: 40 marks given to a 30-row grid lose the last ten.
void DocumentPage::SetReducedRateRows(const std::vector<bool>& marks)
{
  m_reducedRate = marks;
  m_reducedRate.resize(size_t(ItemRowCount()), false);
  UpdateReducedRateNote();
  RepaintGrid();
}

// Goes by the marks alone, not by ShowsReducedRateMark, so a marked row that is still blank brings
// up the note as well.
void DocumentPage::UpdateReducedRateNote()
{
  // Hidden captions hold no text either, so nothing of them can reach paper.
  const bool shown = std::ranges::any_of(m_reducedRate, [](bool marked) { return marked; });
  ReducedRateNoteLabel->setText(shown ? QString::fromUtf8(kReducedRateNote) : QString());
  ReducedRateNoteLabel->setVisible(shown);
}

void DocumentPage::SetRegistrationNumber(const QString& number)
{
  m_registrationNumber = number;
  const bool shown = !number.isEmpty();
  RegistrationNumberLabel->setText(shown ? RegistrationNumberCaption(number) : QString());
  RegistrationNumberLabel->setVisible(shown);
  // The block makes room under the company name; without a number every
  // line is back at its designed place.
  for (const PageLabel& design : PageLabels()) {
    // Lines with a shift of 0 are left alone. The others are placed from their designed geometry,
    // not from where they are now, so repeated calls do not add up: a shift of 12 stays 12 pixels.
    if (const int shift = CompanyLineShift(design.name))
      Label(design.name)->setGeometry(design.geometry.translated(0, shown ? shift : 0));
  }
}

void DocumentPage::SetTaxByRateLines(const QStringList& lines)
{
  // Written on every calculation step, so only what changed is touched.
  for (size_t i = 0; i < TaxByRateLabels.size(); ++i) {
    // Captions without a line of their own are emptied and hidden; lines beyond the captions
    // available are not shown.
    const bool shown = qsizetype(i) < lines.size();
    const QString text = shown ? lines[qsizetype(i)] : QString();
    if (TaxByRateLabels[i]->text() != text) {
      TaxByRateLabels[i]->setText(text);
      // Amounts of ten digits and more shrink the line to show whole, as the
      // figures in the boxes and the grid do, and it prints at that size.
      TaxByRateLabels[i]->setFont(FontToFit(m_taxByRateFont, {text}, TaxByRateLabels[i]->contentsRect().size()));
    }
    // True when the present state is the opposite of the wanted one. isHidden tells the caption's
    // own state, whereas isVisible would also be false while the window itself is not on screen.
    if (TaxByRateLabels[i]->isHidden() == shown)
      TaxByRateLabels[i]->setVisible(shown);
  }
}

// Reads back what SetTaxByRateLines left showing, by isHidden for the same reason, so the lines
// can be taken even before the page is on screen.
QStringList DocumentPage::TaxByRateLines() const
{
  QStringList lines;
  for (const CaptionLabel* label : TaxByRateLabels)
    if (!label->isHidden())
      lines.append(label->text());
  return lines;
}

} // namespace kestrix
