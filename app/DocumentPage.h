#pragma once

#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

#include <vector>

namespace kestrix {

class CaptionLabel;
class PageImage;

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

  QString HeadingText(int column) const;
  void SetHeadingText(int column, const QString& text);
  QString CellText(int column, int row) const;
  void SetCellText(int column, int row, const QString& text);

  QLineEdit* YearEdit;
  QLineEdit* MonthEdit;
  QLineEdit* DayEdit;
  QLineEdit* NoEdit;
  QLineEdit* NameEdit;
  QLineEdit* ItemEdit;
  QLineEdit* MoneyEdit;
  QLineEdit* SubtotalEdit;
  QLineEdit* TaxEdit;
  QLineEdit* TotalEdit;
  QTableWidget* Grid;
  std::vector<CaptionLabel*> Labels;
  PageImage* StampImage1;
  PageImage* StampImage2;
  QWidget* LogoPanel;
  PageImage* LogoImage;
  QWidget* MetricPanel;

private:
  QLineEdit* FieldEdit(const QString& name) const;
  void BuildGrid();
};

} // namespace kestrix
