/*
 * Turns the design tables and an invoice of already formatted texts into one ScreenPage value.
 * DesignedScreenPage appends the controls kind by kind (shapes, labels, edits, amount boxes,
 * images) and then builds the grid, looking up edit and amount texts by control name. Called
 * without an argument, it gives the same layout with those texts and the item rows blank. Tests
 * pass the result to ComposePrintPage.
 */
#pragma once

// The page as the main window lays it out, described from the design tables,
// optionally filled with a three-row invoice: the input that composing,
// printing and PDF tests and benchmarks share.

#include "core/FontFaces.h"
#include "core/ItemTable.h"
#include "core/NumberText.h"
#include "core/PageLayout.h"
#include "core/SettingsKeys.h"
#include "output/ComposePrintPage.h"
#include "tests/TextPrinting.h"

#include <QHash>

namespace kestrix::test {

// Qt's value is a set of flags that may also hold a vertical part, so single bits are tested:
// Qt::AlignCenter, for one, gives Center. With neither bit set the result is Left.
inline ReportAlignment ToReportAlignment(Qt::Alignment alignment)
{
  if (alignment & Qt::AlignRight)
    return ReportAlignment::Right;
  if (alignment & Qt::AlignHCenter)
    return ReportAlignment::Center;
  return ReportAlignment::Left;
}

inline ScreenFont Font(const QString& face, int pixelHeight, bool bold = false)
{
  ScreenFont font;
  font.face = face;
  font.pixelHeight = pixelHeight;
  font.bold = bold;
  return font;
}

struct FilledInvoice {
  // Keyed by control name; a control without an entry shows an empty text.
  QHash<QString, QString> fields;
  std::vector<QStringList> rows;  // shown texts of item rows 1, 2, ...
};

// Nothing here computes these figures, so they must agree by hand: 32,000 + 15,000 + 2,400 =
// 49,400, a tenth of that is 4,940, and the two add up to 54,340.
inline FilledInvoice SampleInvoice()
{
  FilledInvoice invoice;
  invoice.fields = {
      {"YearEdit", "2026"},
      {"MonthEdit", "12"},
      {"DayEdit", "16"},
      {"NoEdit", "2026-0123"},
      {"NameEdit", "株式会社青葉書店"},
      {"ItemEdit", "書籍・文具の納入"},
      {"MoneyEdit", MoneyBoxText("54,340")},
      {"SubtotalEdit", "49,400"},
      {"TaxEdit", "4,940"},
      {"TotalEdit", "54,340"},
  };
  invoice.rows = {
      {"1", "国語辞典 第八版", "10", "3,200", "32,000"},
      {"2", "万年筆（黒）", "6", "2,500", "15,000"},
      {"3", "原稿用紙 A4 100枚", "12", "200", "2,400"},
  };
  return invoice;
}

inline ScreenPage DesignedScreenPage(const FilledInvoice& invoice = {})
{
  ScreenPage page;
  const QString pgothic = QString::fromUtf8(faces::PGothic);
  for (const PageShape& shape : PageShapes()) {
    ScreenControl control;
    control.kind = ScreenControlKind::Shape;
    control.name = shape.name;
    control.geometry = shape.geometry;
    page.controls.push_back(control);
  }
  for (const PageLabel& label : PageLabels()) {
    ScreenControl control;
    control.kind = ScreenControlKind::Label;
    control.name = label.name;
    control.geometry = label.geometry;
    control.text = label.caption;
    control.font = Font(label.fontFace, label.fontHeight);
    control.alignment = ToReportAlignment(label.alignment);
    page.controls.push_back(control);
  }
  for (const PageEdit& edit : PageEdits()) {
    ScreenControl control;
    control.kind = ScreenControlKind::Edit;
    control.name = edit.name;
    control.geometry = edit.geometry;
    control.text = invoice.fields.value(edit.name);
    control.font = Font(pgothic, edit.fontHeight, edit.bold);
    control.alignment = edit.rightAligned ? ReportAlignment::Right : ReportAlignment::Left;
    page.controls.push_back(control);
  }
  // The table gives these boxes only a name and a geometry, so font height and alignment are fixed
  // here, unlike for the edits above.
  for (const auto& [name, geometry] : PageAmountBoxes()) {
    ScreenControl control;
    control.kind = ScreenControlKind::BoxedEdit;
    control.name = name;
    control.geometry = geometry;
    control.text = invoice.fields.value(name);
    control.font = Font(pgothic, 16);
    control.alignment = ReportAlignment::Right;
    page.controls.push_back(control);
  }
  const std::pair<QString, QRect> images[] = {{"StampImage1", kStampImage1Geometry},
                                              {"StampImage2", kStampImage2Geometry},
                                              {"LogoImage", kLogoPanelGeometry}};
  for (const auto& [name, geometry] : images) {
    ScreenControl control;
    control.kind = ScreenControlKind::Image;
    control.name = name;
    control.geometry = geometry;
    control.picture = QString::fromLatin1(keys::NoneSentinel);
    page.controls.push_back(control);
  }

  page.grid.geometry = kGridGeometry;
  page.grid.font = Font(pgothic, 16);
  page.grid.columnWidths.assign(kGridColumnWidths.begin(), kGridColumnWidths.end());
  page.grid.rowHeights.assign(kGridRowCount, kGridRowHeight);
  QStringList headings;
  for (int c = 0; c < kGridColumnCount; ++c)
    headings << DefaultColumnHeading(c);
  // Headings take row 0, which leaves kGridRowCount - 1 rows for items.
  page.grid.cells.push_back(headings);
  // Grid row r shows invoice.rows[r - 1], so the sample fills rows 1 to 3 and any later row gets
  // kGridColumnCount empty texts. Invoice rows beyond the grid are dropped. A given row is copied
  // without padding, so a short one stays short.
  for (int r = 1; r < kGridRowCount; ++r) {
    const size_t row = size_t(r - 1);
    page.grid.cells.push_back(row < invoice.rows.size() ? invoice.rows[row]
                                                        : QStringList(kGridColumnCount, QString()));
  }
  return page;
}

} // namespace kestrix::test
