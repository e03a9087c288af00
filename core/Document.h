#pragma once

#include "core/Amount.h"
#include "core/DocumentRecord.h"
#include "core/ItemRowLine.h"
#include "core/ItemTable.h"
#include "core/ReportType.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kestrix {

// One item row: its five cells in their stored form (numbers as plain
// decimals, the item name as typed) and whether it is taxed at the reduced
// rate.
// Whether a row holds nothing in any cell: an empty line of the table. A
// reduced-rate mark stored for it is kept but neither shows nor prints,
// so no ※ stands on an empty line.
bool IsBlankItemRow(const ItemRowCells& cells);

struct DocumentRow {
  ItemRowCells cells;
  bool reducedRate = false;

  // No cell holds text and the row is not marked.
  bool IsEmpty() const;

  bool operator==(const DocumentRow&) const = default;
};

// One of the page's captions as this document shows it, by the caption's name.
struct DocumentCaption {
  QString name;
  QString text;

  bool operator==(const DocumentCaption&) const = default;
};

// The stamp and logo pictures a document shows, in the order the page keeps them.
enum class DocumentPicture { Stamp1 = 0, Stamp2 = 1, Logo = 2 };
inline constexpr int kDocumentPictureCount = 3;

// A whole document as the user sees it: what the history stores (the date,
// number, customer, subject, the money and sum texts, the item rows with
// their reduced-rate marks) together with what it is shown and printed with
// (its kind, the captions and column headings of the kind's page setup, the
// issuer's registration number, the lines by rate, the stamp and logo
// pictures and the rounding rules its figures show under). The window fills
// one from its page when a command runs and shows one when a document is
// opened; saving, printing and the PDF work on it, never on the controls.
//
// A plain value: copying it copies the document. Values the page does not
// have yet are added here as members of their own, and stored only once the
// history holds them, so older entries read as before.
struct Document {
  int32_t kind = Bill;  // REPORT_TYPE as stored: see ShownReportType

  // The texts of the page's fields exactly as typed or shown.
  QString year;
  QString month;
  QString day;
  QString number;
  QString customer;
  QString subject;
  QString money;     // the charged amount as its field shows it
  QString subtotal;
  QString tax;
  QString total;

  // Item rows from the first; as many as the page has.
  std::vector<DocumentRow> rows = std::vector<DocumentRow>(size_t(kItemRowCount));

  // The page's captions in their design order, and the item table's headings.
  std::vector<DocumentCaption> captions;
  std::array<QString, kGridColumnCount> headings;

  // A qualified invoice: the issuer's registration number (empty: none), and
  // the totals and taxes by rate, one line per rate used (none: not shown).
  QString registrationNumber;
  QStringList taxByRateLines;

  // The stamp and logo pictures as the kind's page setup stores them: a
  // path, empty, or the "none" marker.
  std::array<QString, kDocumentPictureCount> pictures;

  // Values of this document alone, each stored only when set: an invoice's
  // payment due date and an estimate's validity (ISO yyyy-MM-dd; empty:
  // none), and whether income tax is withheld from the charged amount.
  QString dueDate;
  QString validUntil;
  bool withholding = false;
  // The document's own 備考 and honorific (様, 御中 …), shown in place of the
  // kind's captions (NoteLabel, HonorificTitleLabel); empty: the caption.
  QString note;
  QString honorific;

  // Stored values of the entry this version does not use (written by a newer
  // one): kept so that opening and saving the document passes them on.
  std::map<QString, QString, StoredNameLess> otherStoredValues;

  // The rules the item table's figures are shown under, and the kind's
  // consumption-tax ratio and reduced rate (whole percentages as text; an
  // empty ratio is no tax).
  RoundingRules rules;
  QString taxRatio;
  QString reducedTaxRatio;

  // The caption of that name; a null text when the document has none.
  QString Caption(const QString& name) const;
  bool HasCaption(const QString& name) const;
  void SetCaption(const QString& name, const QString& text);

  // Rows are numbered 1 … rows.size() as on the page.
  int RowCount() const { return int(rows.size()); }
  const QString& Cell(int column, int row) const { return rows[size_t(row - 1)].cells[size_t(column)]; }
  void SetCell(int column, int row, const QString& text) { rows[size_t(row - 1)].cells[size_t(column)] = text; }
  bool IsReducedRate(int row) const { return row >= 1 && row <= RowCount() && rows[size_t(row - 1)].reducedRate; }
  void SetReducedRate(int row, bool marked) { rows[size_t(row - 1)].reducedRate = marked; }
  bool AnyReducedRate() const;
  // Whether the row shows the mark after its item name: marked, and not blank.
  bool ShowsReducedRateMark(int row) const;
  // A cell as the page shows and paper prints it: numbers under the rules,
  // a marked row's item name with the mark.
  QString ShownCell(int column, int row) const;

  // The part the history stores, and the document with that part replaced
  // by a stored one (everything it is shown with stays). The kind is stored
  // with the document; a stored record without one (saved before documents
  // kept their kind) leaves the kind as it is.
  DocumentRecord Record() const;
  void SetRecord(const DocumentRecord& record);
  // The history key it is saved under.
  QString Key() const { return DocumentKey(Record()); }

  bool operator==(const Document&) const = default;
};

// The income tax withheld from a document's charged amount and what is left
// to be paid, as the page shows them under the total's rule; both empty when
// the document withholds nothing or has no figures. The base is the
// subtotal: the amount before consumption tax where the tax is shown apart
// (the same as the total where there is none).
struct WithholdingFigures {
  QString tax;
  QString net;
};
WithholdingFigures WithholdingFiguresOf(const QString& subtotal, const QString& total, const RoundingRules& rules);

// The line the page and paper show for them.
QString WithholdingLine(const WithholdingFigures& figures);
// The line of a due date or validity (the kind decides which), as the page
// and paper show it; empty when the document has none of its kind.
QString DueDateLine(const Document& document);

// The kind a stored record names; none when it names none (saved before
// documents kept their kind) or the value is not a number. A number that is
// no kind reads as an invoice, as REPORT_TYPE does.
std::optional<int32_t> StoredKind(const DocumentRecord& record);

// How an item cell shows its stored text: a number column under its rule,
// the item name of a row taxed at the reduced rate with the mark after it;
// every other cell as stored.
QString ShownCellText(const QString& stored, int column, bool reducedRate, const RoundingRules& rules);

} // namespace kestrix
