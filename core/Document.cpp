/*
 * Turns a document into the record the history stores and back, and works out the texts the page
 * and paper show for it. Record and SetRecord mirror each other: field texts travel by position,
 * item rows by number, and the remaining values as named extras. A value added to one must be
 * added to the other, and to the list of names SetRecord erases. The display functions leave the
 * stored texts unchanged and format them on each call.
 */
#include "core/Document.h"

#include "core/NumberText.h"
#include "core/PageLayout.h"
#include "core/PaymentTerms.h"
#include "core/Withholding.h"

#include <QDate>

#include <algorithm>

namespace kestrix {

namespace {

// The fields in the order of DocumentFieldNames(), which is the stored order.
std::array<QString*, kDocumentFieldCount> Fields(Document& d)
{
  return {&d.year, &d.month, &d.day, &d.number, &d.customer, &d.subject, &d.money, &d.subtotal, &d.tax, &d.total};
}

// Must list the members in the same order as the overload above: Record reads through this one and
// SetRecord writes through the other, so a difference would swap fields on reopening.
std::array<const QString*, kDocumentFieldCount> Fields(const Document& d)
{
  return {&d.year, &d.month, &d.day, &d.number, &d.customer, &d.subject, &d.money, &d.subtotal, &d.tax, &d.total};
}

} // namespace

bool DocumentRow::IsEmpty() const
{
  // Stricter than IsBlankItemRow: a cell holding only spaces, or a mark alone, makes the row
  // non-empty, so Record keeps it.
  return !reducedRate && std::ranges::all_of(cells, [](const QString& cell) { return cell.isEmpty(); });
}

QString Document::Caption(const QString& name) const
{
  for (const DocumentCaption& caption : captions)
    if (caption.name == name)
      return caption.text;
  return {};
}

bool Document::HasCaption(const QString& name) const
{
  return std::ranges::any_of(captions, [&](const DocumentCaption& caption) { return caption.name == name; });
}

void Document::SetCaption(const QString& name, const QString& text)
{
  for (DocumentCaption& caption : captions) {
    if (caption.name == name) {
      caption.text = text;
      return;
    }
  }
  // A new name goes to the end; a known one keeps its place above.
  captions.push_back({name, text});
}

bool Document::AnyReducedRate() const
{
  return std::ranges::any_of(rows, [](const DocumentRow& row) { return row.reducedRate; });
}

bool IsBlankItemRow(const ItemRowCells& cells)
{
  return std::ranges::all_of(cells, [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

bool Document::ShowsReducedRateMark(int row) const
{
  // IsReducedRate also checks the range, so it must come first: row 0 or one past the end never
  // reaches the index.
  return IsReducedRate(row) && !IsBlankItemRow(rows[size_t(row - 1)].cells);
}

QString Document::ShownCell(int column, int row) const
{
  return ShownCellText(Cell(column, row), column, ShowsReducedRateMark(row), rules);
}

DocumentRecord Document::Record() const
{
  DocumentRecord record;
  const auto fields = Fields(*this);
  for (size_t i = 0; i < fields.size(); ++i)
    record.fields[i] = *fields[i];
  // Every row that holds something is kept; the empty rows after the last
  // such row are the page's room to type, not part of the document, beyond
  // the fourteen every entry stores.
  int stored = RowCount();
  // With 20 rows and the last text in row 16, 16 are stored; with the last text in row 9, the loop
  // stops at 14.
  while (stored > kItemRowCount && rows[size_t(stored - 1)].IsEmpty())
    --stored;
  record.SetRowCount(stored);
  for (int row = 1; row <= std::min(stored, RowCount()); ++row) {
    record.cells[size_t(row - 1)] = rows[size_t(row - 1)].cells;
    record.reducedRate[size_t(row - 1)] = rows[size_t(row - 1)].reducedRate;
  }
  // The unknown values go in first, so that the document's own members, set after them, win for
  // their names.
  record.extras = otherStoredValues;
  record.SetExtra(QString::fromLatin1(kReportTypeName), QString::number(ShownReportType(kind)));
  record.SetExtra(QString::fromLatin1(kDueDateName), dueDate);
  record.SetExtra(QString::fromLatin1(kValidUntilName), validUntil);
  record.SetExtra(QString::fromLatin1(kWithholdingName), withholding ? QStringLiteral("1") : QString());
  record.SetExtra(QString::fromLatin1(kNoteName), note);
  record.SetExtra(QString::fromLatin1(kHonorificName), honorific);
  return record;
}

void Document::SetRecord(const DocumentRecord& record)
{
  const auto fields = Fields(*this);
  for (size_t i = 0; i < fields.size(); ++i)
    *fields[i] = record.fields[i];
  // Starts from fresh rows, so nothing of the previous document remains; a record of 3 rows still
  // gives the page 14.
  rows.assign(size_t(std::max(record.RowCount(), kItemRowCount)), DocumentRow{});
  for (int row = 1; row <= record.RowCount(); ++row)
    rows[size_t(row - 1)] = {record.cells[size_t(row - 1)], record.IsReducedRate(row)};
  otherStoredValues = record.extras;
  if (const auto stored = StoredKind(record))
    kind = *stored;
  dueDate = record.Extra(QString::fromLatin1(kDueDateName));
  validUntil = record.Extra(QString::fromLatin1(kValidUntilName));
  withholding = record.Extra(QString::fromLatin1(kWithholdingName)).trimmed() == QLatin1String("1");
  note = record.Extra(QString::fromLatin1(kNoteName));
  honorific = record.Extra(QString::fromLatin1(kHonorificName));
  // These values now live in members. A second copy left here would go stale on an edit and make
  // otherwise equal documents compare unequal.
  for (const char* own : {kReportTypeName, kDueDateName, kValidUntilName, kWithholdingName, kNoteName, kHonorificName})
    otherStoredValues.erase(QString::fromLatin1(own));
}

WithholdingFigures WithholdingFiguresOf(const QString& subtotal, const QString& total, const RoundingRules& rules)
{
  const ExactAmount base = ReadExactAmount(subtotal.trimmed());
  const ExactAmount charged = ReadExactAmount(total.trimmed());
  // One unreadable amount empties both figures, and WithholdingLine then shows nothing.
  if (!base || !charged)
    return {};
  const Decimal tax = WithholdingTax(*base);
  // The net is worked out from the tax as a number, not from its displayed text; each result is
  // put under the total's rule separately.
  return {DisplayText(tax, rules.TotalRule), DisplayText(*charged + -tax, rules.TotalRule)};
}

QString WithholdingLine(const WithholdingFigures& figures)
{
  if (figures.tax.isEmpty())
    return {};
  return QStringLiteral("源泉徴収税額 \\%1　　差引請求金額 \\%2").arg(figures.tax, figures.net);
}

QString DueDateLine(const Document& document)
{
  const int32_t shown = ShownReportType(document.kind);
  // The QString() branch makes the whole expression a temporary, which the reference keeps alive
  // to the end of the function.
  const QString& text = shown == Bill ? document.dueDate : shown == Estimate ? document.validUntil : QString();
  const QDate date = DateOfStoredText(text);
  if (!date.isValid())
    return {};
  const QString caption = shown == Bill ? QStringLiteral("お支払期限") : QStringLiteral("有効期限");
  // Months and days are not padded: 2024-04-05 reads 2024年4月5日.
  return caption + QStringLiteral(" %1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

std::optional<int32_t> StoredKind(const DocumentRecord& record)
{
  bool ok = false;
  const int32_t stored = record.Extra(QString::fromLatin1(kReportTypeName)).trimmed().toInt(&ok, 10);
  // An empty text fails the conversion too, which is how a record without a kind leaves
  // SetRecord's kind alone.
  if (!ok)
    return std::nullopt;
  return ShownReportType(stored);
}

QString ShownCellText(const QString& stored, int column, bool reducedRate, const RoundingRules& rules)
{
  if (column == kItemNameColumn)
    return reducedRate ? MarkedItemName(stored) : stored;
  if (!IsNumericColumn(column))
    return stored;
  // Any numeric column other than quantity and unit price falls to the amount rule.
  const RoundingRule& rule = column == kQuantityColumn    ? rules.QuantityRule
                             : column == kUnitPriceColumn ? rules.UnitPriceRule
                                                          : rules.AmountRule;
  return DisplayText(ReadExactAmount(stored.trimmed()), rule);
}

} // namespace kestrix
