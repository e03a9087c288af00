#include "app/DocumentPage.h"

#include "app/CaptionLabel.h"
#include "app/PageImage.h"
#include "app/PageShapeWidget.h"
#include "controls/BgrColor.h"
#include "core/DocumentModel.h"

#include <QHeaderView>

namespace kestrix {

namespace {

QLineEdit* MakeEdit(const PageEdit& design, QWidget* page)
{
  auto* edit = new QLineEdit(page);
  edit->setObjectName(design.name);
  edit->setGeometry(design.geometry);
  edit->setFrame(false);
  QFont font(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(design.fontHeight);
  font.setBold(design.bold);
  edit->setFont(font);
  edit->setTextMargins(0, 0, 0, 0);
  edit->setContentsMargins(0, 0, 0, 0);
  edit->setAlignment((design.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  if (design.maxLength > 0)
    edit->setMaxLength(design.maxLength);
  return edit;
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

  std::vector<QLineEdit*> edits;
  for (const PageEdit& design : PageEdits())
    edits.push_back(MakeEdit(design, this));
  YearEdit = edits[0];
  MonthEdit = edits[1];
  DayEdit = edits[2];
  NoEdit = edits[3];
  NameEdit = edits[4];
  ItemEdit = edits[5];
  MoneyEdit = edits[6];

  std::vector<QLineEdit*> boxes;
  for (const auto& [name, geometry] : PageAmountBoxes()) {
    auto* box = MakeEdit(PageEdit{name, geometry, 16, false, true, 0, false}, this);
    box->setFrame(true);
    boxes.push_back(box);
  }
  SubtotalEdit = boxes[0];
  TaxEdit = boxes[1];
  TotalEdit = boxes[2];

  BuildGrid();

  StampImage1 = new PageImage(QStringLiteral("StampImage1"), false, this);
  StampImage1->setGeometry(kStampImage1Geometry);
  StampImage2 = new PageImage(QStringLiteral("StampImage2"), false, this);
  StampImage2->setGeometry(kStampImage2Geometry);

  LogoPanel = new QWidget(this);
  LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
  LogoPanel->setGeometry(kLogoPanelGeometry);
  LogoImage = new PageImage(QStringLiteral("LogoImage"), true, LogoPanel);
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
}

void DocumentPage::BuildGrid()
{
  Grid = new QTableWidget(kGridRowCount, kGridColumnCount, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(kGridGeometry);
  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont font(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(16);
  Grid->setFont(font);
  for (int c = 0; c < kGridColumnCount; ++c)
    Grid->setColumnWidth(c, kGridColumnWidths[c]);
  for (int r = 0; r < kGridRowCount; ++r)
    Grid->setRowHeight(r, kGridRowHeight);
  for (int r = 0; r < kGridRowCount; ++r) {
    for (int c = 0; c < kGridColumnCount; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(r == 0 ? Qt::Alignment(Qt::AlignCenter) : ItemCellAlignment(c));
      if (r == 0) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setText(DefaultColumnHeading(c));
      }
      Grid->setItem(r, c, item);
    }
  }
}

QLineEdit* DocumentPage::FieldEdit(const QString& name) const
{
  return findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

QString DocumentPage::FieldText(const QString& name) const
{
  const QLineEdit* edit = FieldEdit(name);
  return edit ? edit->text() : QString();
}

void DocumentPage::SetFieldText(const QString& name, const QString& text)
{
  if (QLineEdit* edit = FieldEdit(name))
    edit->setText(text);
}

QString DocumentPage::HeadingText(int column) const
{
  return CellText(column, 0);
}

void DocumentPage::SetHeadingText(int column, const QString& text)
{
  SetCellText(column, 0, text);
}

QString DocumentPage::CellText(int column, int row) const
{
  const QTableWidgetItem* item = Grid->item(row, column);
  return item ? item->text() : QString();
}

void DocumentPage::SetCellText(int column, int row, const QString& text)
{
  if (QTableWidgetItem* item = Grid->item(row, column))
    item->setText(text);
}

} // namespace kestrix
