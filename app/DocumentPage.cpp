#include "app/DocumentPage.h"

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
#include "core/FontFaces.h"
#include "core/PageLayout.h"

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
  if (design.maxLength > 0)
    edit->setMaxLengthForTyping(design.maxLength);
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
  SubtotalEdit = boxes[0];
  TaxEdit = boxes[1];
  TotalEdit = boxes[2];

  BuildGrid();

  // Enter and Up walk the page in this order, top to bottom.
  QWidget* const tabOrder[] = {YearEdit, MonthEdit, DayEdit, NoEdit, NameEdit, ItemEdit,
                               MoneyEdit, Grid, SubtotalEdit, TaxEdit, TotalEdit};
  for (size_t i = 1; i < std::size(tabOrder); ++i)
    setTabOrder(tabOrder[i - 1], tabOrder[i]);

  StampImage1 = new PageImage(PagePictureName(0), false, this);
  StampImage1->setGeometry(kStampImage1Geometry);
  StampImage2 = new PageImage(PagePictureName(1), false, this);
  StampImage2->setGeometry(kStampImage2Geometry);

  LogoPanel = new QWidget(this);
  LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
  LogoPanel->setGeometry(kLogoPanelGeometry);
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

  std::vector<CaptionLabel*> invoiceLabels;
  for (const PageLabel& design : InvoiceLabels()) {
    invoiceLabels.push_back(new CaptionLabel(design, this));
    invoiceLabels.back()->hide();
  }
  RegistrationNumberLabel = invoiceLabels[0];
  TaxByRateLabels = {invoiceLabels[1], invoiceLabels[2]};
  m_taxByRateFont = TaxByRateLabels[0]->font();
  ReducedRateNoteLabel = invoiceLabels[3];
  UpdateReducedRateNote();
}

void DocumentPage::BuildGrid()
{
  Grid = new XnsGrid(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  SetUpItemGrid(*Grid);
}

QString DocumentPage::FieldText(const QString& name) const
{
  if (const auto* box = findChild<TBorderEdit*>(name, Qt::FindDirectChildrenOnly))
    return box->Text();
  if (const auto* edit = findChild<TBaseEdit*>(name, Qt::FindDirectChildrenOnly))
    return edit->text();
  return {};
}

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

bool DocumentPage::IsReducedRateRow(int row) const
{
  return row >= 1 && row <= kItemRowCount && m_reducedRate[size_t(row - 1)];
}

void DocumentPage::SetReducedRateRow(int row, bool marked)
{
  if (row < 1 || row > kItemRowCount)
    return;
  m_reducedRate[size_t(row - 1)] = marked;
  UpdateReducedRateNote();
  RepaintGrid();
}

void DocumentPage::SetReducedRateRows(const std::array<bool, kItemRowCount>& marks)
{
  m_reducedRate = marks;
  UpdateReducedRateNote();
  RepaintGrid();
}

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
    if (const int shift = CompanyLineShift(design.name))
      Label(design.name)->setGeometry(design.geometry.translated(0, shown ? shift : 0));
  }
}

void DocumentPage::SetTaxByRateLines(const QStringList& lines)
{
  // Written on every calculation step, so only what changed is touched.
  for (size_t i = 0; i < TaxByRateLabels.size(); ++i) {
    const bool shown = qsizetype(i) < lines.size();
    const QString text = shown ? lines[qsizetype(i)] : QString();
    if (TaxByRateLabels[i]->text() != text) {
      TaxByRateLabels[i]->setText(text);
      // Amounts of ten digits and more shrink the line to show whole, as the
      // figures in the boxes and the grid do, and it prints at that size.
      TaxByRateLabels[i]->setFont(FontToFit(m_taxByRateFont, {text}, TaxByRateLabels[i]->contentsRect().size()));
    }
    if (TaxByRateLabels[i]->isHidden() == shown)
      TaxByRateLabels[i]->setVisible(shown);
  }
}

QStringList DocumentPage::TaxByRateLines() const
{
  QStringList lines;
  for (const CaptionLabel* label : TaxByRateLabels)
    if (!label->isHidden())
      lines.append(label->text());
  return lines;
}

} // namespace kestrix
