#pragma once

#include <QWidget>

#include <array>
#include <vector>

namespace kestrix {

class CaptionLabel;
class PageImage;
class TBaseEdit;
class TBorderEdit;
class XnsGrid;

// The white A4 page ("MainPanel") with every field, caption, rule, image and
// the item table at their design positions. The page's controls hold the
// document; there is no separate document object.
class DocumentPage : public QWidget {
  Q_OBJECT
public:
  explicit DocumentPage(QWidget* parent = nullptr);

  // Field texts by control name (YearEdit … TotalEdit).
  QString FieldText(const QString& name) const;
  void SetFieldText(const QString& name, const QString& text);

  // The caption of that name (BillLabel, CompanyNameLabel …); null for another name.
  CaptionLabel* Label(const QString& name) const;

  QString HeadingText(int column) const;
  void SetHeadingText(int column, const QString& text);
  QString CellText(int column, int row) const;
  void SetCellText(int column, int row, const QString& text);

  // The stamp and logo pictures, in the order their paths are kept.
  std::array<PageImage*, 3> Images() const { return {StampImage1, StampImage2, LogoImage}; }

  // Ends an edit still open in the item table as if the user had pressed
  // Enter, with its calculation, so a command sees what the user typed.
  void CommitEdits();

  // Repaints the item table after its cells were set.
  void RepaintGrid();

  TBaseEdit* YearEdit;
  TBaseEdit* MonthEdit;
  TBaseEdit* DayEdit;
  TBaseEdit* NoEdit;
  TBaseEdit* NameEdit;
  TBaseEdit* ItemEdit;
  TBaseEdit* MoneyEdit;
  TBorderEdit* SubtotalEdit;
  TBorderEdit* TaxEdit;
  TBorderEdit* TotalEdit;
  XnsGrid* Grid;
  std::vector<CaptionLabel*> Labels;
  PageImage* StampImage1;
  PageImage* StampImage2;
  QWidget* LogoPanel;
  PageImage* LogoImage;
  QWidget* MetricPanel;

private:
  void BuildGrid();
};

} // namespace kestrix
