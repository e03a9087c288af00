/*
 * Turns a parsed e-invoice into the field and cell texts of a saved document. Currency, line count
 * and issue date are checked first, then the header and total boxes are filled, then the item
 * rows. An unsupported tax category is found only inside the row loop; the half-filled record is
 * then dropped, so the caller gets a whole record or a Failure. Figures are copied as the invoice
 * states them, and nothing is added up here.
 */
#include "einvoice/JpPintDocument.h"

#include "core/ItemTable.h"
#include "core/NumberText.h"

namespace kestrix {

namespace {

// Counts the characters after the point in the XML text: "12.50" has size 5 and its point at 2, so
// 5 - 2 - 1 = 2. Text without a point gives 0.
int DecimalsOf(const Decimal& x)
{
  const QString text = XmlDecimalText(x);
  const qsizetype point = text.indexOf(u'.');
  return point < 0 ? 0 : int(text.size() - point - 1);
}

// A sum box's text for the figure, every digit shown.
QString BoxText(const std::optional<Decimal>& value)
{
  if (!value)
    return {};
  // The rule asks for exactly as many decimals as the value has, so Omit finds no digit to cut
  // off.
  return DisplayText(ExactAmount(*value), RoundingRule{DecimalsOf(*value), Omit});
}

} // namespace

Result<DocumentRecord> JpPintDocumentRecord(const JpPintInvoice& invoice)
{
  if (invoice.currency != QLatin1String("JPY"))
    return Failure{QStringLiteral("通貨が円（JPY）ではない請求書（%1）は書類として保存できません。").arg(invoice.currency)};
  if (int(invoice.lines.size()) > kItemRowCount)
    return Failure{QStringLiteral("明細が%1行あり、書類の%2行に収まらないため保存できません。")
                     .arg(invoice.lines.size())
                     .arg(kItemRowCount)};
  if (!invoice.issueDate.isValid())
    return Failure{QStringLiteral("日付のない請求書は書類として保存できません。")};
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QString::number(invoice.issueDate.year()));
  record.SetField(QStringLiteral("MonthEdit"), QString::number(invoice.issueDate.month()));
  record.SetField(QStringLiteral("DayEdit"), QString::number(invoice.issueDate.day()));
  record.SetField(QStringLiteral("NoEdit"), invoice.number);
  record.SetField(QStringLiteral("NameEdit"), invoice.buyer.name);
  record.SetField(QStringLiteral("ItemEdit"), invoice.seller.name);
  record.SetField(QStringLiteral("MoneyEdit"), MoneyBoxText(BoxText(invoice.payableAmount)));
  record.SetField(QStringLiteral("SubtotalEdit"), BoxText(invoice.taxExclusiveAmount));
  record.SetField(QStringLiteral("TaxEdit"), BoxText(invoice.taxAmount));
  record.SetField(QStringLiteral("TotalEdit"), BoxText(invoice.taxInclusiveAmount));
  for (size_t i = 0; i < invoice.lines.size(); ++i) {
    const JpPintLine& line = invoice.lines[i];
    const bool reduced = line.taxCategory == QLatin1String(kReducedRateCategory);
    if (!reduced && line.taxCategory != QLatin1String(kStandardRateCategory))
      return Failure{QStringLiteral("明細%1の税区分「%2」は書類の品目行に表せないため保存できません。")
                       .arg(line.id, line.taxCategory)};
    // Item rows count from 1; the line count check above keeps the last row within kItemRowCount.
    const int row = int(i) + 1;
    record.SetCell(kItemNameColumn, row, line.name);
    record.SetCell(kQuantityColumn, row, StoredText(ExactAmount(line.quantity)));
    // A price for more than one unit is no unit price: the amount stands alone.
    if (line.baseQuantity == Decimal(1, 0, false))
      record.SetCell(kUnitPriceColumn, row, StoredText(ExactAmount(line.price)));
    record.SetCell(kAmountColumn, row, StoredText(ExactAmount(line.lineAmount)));
    record.SetReducedRate(row, reduced);
  }
  return record;
}

} // namespace kestrix
