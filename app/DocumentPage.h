#pragma once

#include "core/ItemTable.h"

#include <QStringList>
#include <QFont>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QScrollBar;

namespace kestrix {

class CaptionLabel;
class PageImage;
class TBaseEdit;
class TBorderEdit;
class XnsGrid;

// The white A4 page ("MainPanel") with every field, caption, rule, image and
// the item table at their design positions: what the user edits. Commands
// read it into a Document and show one on it through DocumentBinding.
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

  // The item rows the grid holds: kItemRowCount, or more for a longer
  // document (up to kMaxItemRowCount). Rows taken away lose their cells and
  // marks, so a row added again later starts empty.
  int ItemRowCount() const;
  void SetItemRowCount(int count);

  // Rows marked as taxed at the reduced rate (1 … ItemRowCount()). A marked
  // row shows the mark after its item name; while any row is marked the
  // page shows the note that explains the mark.
  bool IsReducedRateRow(int row) const;
  // Whether a marked row shows the mark: an empty row does not (IsBlankItemRow).
  bool ShowsReducedRateMark(int row) const;
  void SetReducedRateRow(int row, bool marked);
  const std::vector<bool>& ReducedRateRows() const { return m_reducedRate; }
  void SetReducedRateRows(const std::vector<bool>& marks);

  // The issuer's registration number of the current kind, as its caption in
  // the company block shows it; empty hides the caption and leaves the block
  // exactly as designed.
  const QString& RegistrationNumber() const { return m_registrationNumber; }
  void SetRegistrationNumber(const QString& number);

  // The document's own dates and withholding switch (see Document), and the
  // kind whose date the page shows: an invoice's due date, an estimate's
  // validity. Each line shows only while it has text.
  void SetDocumentDates(const QString& dueDate, const QString& validUntil);
  const QString& DueDate() const { return m_dueDate; }
  const QString& ValidUntil() const { return m_validUntil; }
  void SetKind(int32_t kind);
  bool Withholding() const { return m_withholding; }
  void SetWithholding(bool on) { m_withholding = on; }
  void SetWithholdingLine(const QString& line);

  // The totals and taxes by rate, one line per rate; none hides them.
  void SetTaxByRateLines(const QStringList& lines);
  QStringList TaxByRateLines() const;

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
  // Beside the item table while the document has more rows than the page
  // shows: where the rows in view lie, and a way to scroll them.
  QScrollBar* GridScrollBar;
  std::vector<CaptionLabel*> Labels;
  PageImage* StampImage1;
  PageImage* StampImage2;
  QWidget* LogoPanel;
  PageImage* LogoImage;
  QWidget* MetricPanel;
  // The captions of a qualified invoice; hidden while not in use, and not
  // among Labels, which the page setup stores.
  CaptionLabel* RegistrationNumberLabel;
  std::array<CaptionLabel*, 2> TaxByRateLabels;
  CaptionLabel* ReducedRateNoteLabel;
  // The lines of the document's own values (DocumentValueLabels).
  CaptionLabel* DueDateLabel;
  CaptionLabel* WithholdingLabel;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildGrid();
  void UpdateGridScrollBar();
  void UpdateReducedRateNote();

  std::vector<bool> m_reducedRate = std::vector<bool>(size_t(kItemRowCount));
  QString m_registrationNumber;
  QString m_dueDate;
  QString m_validUntil;
  int32_t m_kind = 0;
  bool m_withholding = false;
  void UpdateDueDateLine();
  QFont m_taxByRateFont;  // the lines by rate at their designed size
};

} // namespace kestrix
