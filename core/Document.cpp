#include "core/Document.h"

#include "core/NumberText.h"
#include "core/PageLayout.h"

#include <algorithm>

namespace kestrix {

namespace {

// The fields in the order of DocumentFieldNames(), which is the stored order.
std::array<QString*, kDocumentFieldCount> Fields(Document& d)
{
  return {&d.year, &d.month, &d.day, &d.number, &d.customer, &d.subject, &d.money, &d.subtotal, &d.tax, &d.total};
}

std::array<const QString*, kDocumentFieldCount> Fields(const Document& d)
{
  return {&d.year, &d.month, &d.day, &d.number, &d.customer, &d.subject, &d.money, &d.subtotal, &d.tax, &d.total};
}

} // namespace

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
  // The history keeps the rows the page has always had.
  const int stored = std::min(RowCount(), kItemRowCount);
  for (int row = 1; row <= stored; ++row) {
    record.cells[size_t(row - 1)] = rows[size_t(row - 1)].cells;
    record.reducedRate[size_t(row - 1)] = rows[size_t(row - 1)].reducedRate;
  }
  return record;
}

void Document::SetRecord(const DocumentRecord& record)
{
  const auto fields = Fields(*this);
  for (size_t i = 0; i < fields.size(); ++i)
    *fields[i] = record.fields[i];
  rows.assign(size_t(kItemRowCount), DocumentRow{});
  for (int row = 1; row <= kItemRowCount; ++row)
    rows[size_t(row - 1)] = {record.cells[size_t(row - 1)], record.reducedRate[size_t(row - 1)]};
}

QString ShownCellText(const QString& stored, int column, bool reducedRate, const RoundingRules& rules)
{
  if (column == kItemNameColumn)
    return reducedRate ? MarkedItemName(stored) : stored;
  if (!IsNumericColumn(column))
    return stored;
  const RoundingRule& rule = column == kQuantityColumn    ? rules.QuantityRule
                             : column == kUnitPriceColumn ? rules.UnitPriceRule
                                                          : rules.AmountRule;
  return DisplayText(ReadExactAmount(stored.trimmed()), rule);
}

} // namespace kestrix
