/*
 * Builds the readable text as a list of lines that is joined at the end. Header fields and totals
 * go through small helpers that skip missing values, while the party names and the two section
 * headings are printed even when there is nothing to show under them. Figures are printed as the
 * invoice holds them, so a total that does not add up stays visible as it is.
 */
#include "einvoice/JpPintText.h"

#include <QStringList>

namespace kestrix {

namespace {

// An invalid date gives an empty string, which the add helper then leaves out.
QString DateText(const QDate& date)
{
  return date.toString(Qt::ISODate);
}

// The last percent sign in the pattern is no placeholder and stays: category S with 10 gives "S
// 10%". Without a rate only the category is shown.
QString CategoryText(const QString& category, const std::optional<Decimal>& percent)
{
  return percent ? QStringLiteral("%1 %2%").arg(category, XmlDecimalText(*percent)) : category;
}

void PartyLines(QStringList& lines, const QString& role, const JpPintParty& party)
{
  lines.append(QStringLiteral("%1: %2").arg(role, party.name));
  if (!party.registrationNumber.isEmpty())
    lines.append(QStringLiteral("  登録番号: %1").arg(party.registrationNumber));
  if (!party.electronicAddress.isEmpty())
    lines.append(QStringLiteral("  電子アドレス: %1:%2").arg(party.electronicAddressScheme, party.electronicAddress));
}

} // namespace

QString JpPintReadableText(const JpPintInvoice& invoice)
{
  QStringList lines;
  const auto add = [&](const QString& caption, const QString& value) {
    if (!value.isEmpty())
      lines.append(caption + QStringLiteral(": ") + value);
  };
  // Tests whether there is a value, not its size, so a total of zero is still printed.
  const auto amount = [&](const QString& caption, const std::optional<Decimal>& value) {
    if (value)
      add(caption, XmlDecimalText(*value));
  };
  add(QStringLiteral("請求書番号"), invoice.number);
  add(QStringLiteral("日付"), DateText(invoice.issueDate));
  add(QStringLiteral("支払期日"), DateText(invoice.dueDate));
  // One valid end is enough; the other side of the mark then stays blank.
  if (invoice.periodStart.isValid() || invoice.periodEnd.isValid())
    add(QStringLiteral("請求期間"), DateText(invoice.periodStart) + QStringLiteral(" 〜 ") + DateText(invoice.periodEnd));
  add(QStringLiteral("通貨"), invoice.currency);
  add(QStringLiteral("種類コード"), invoice.typeCode);
  add(QStringLiteral("仕様"), invoice.customizationId);
  PartyLines(lines, QStringLiteral("売り手"), invoice.seller);
  PartyLines(lines, QStringLiteral("買い手"), invoice.buyer);
  lines.append(QStringLiteral("明細:"));
  for (const JpPintLine& line : invoice.lines) {
    // A price for more than one unit says for how many.
    const QString per = line.baseQuantity == Decimal(1, 0, false)
                          ? QString()
                          : QStringLiteral("（%1 %2あたり）").arg(XmlDecimalText(line.baseQuantity), line.unitCode);
    // All values go into one arg call, which replaces the markers in a single pass, so an item
    // name that contains "%3" is printed unchanged. For 20 units at 500 per 10, the price reads
    // 500 followed by the 10-unit note, and the amount is the stored one, not 20 × 500.
    lines.append(QStringLiteral("  %1  %2  %3 %4 × 単価 %5%6 = %7  %8")
                   .arg(line.id, line.name, XmlDecimalText(line.quantity), line.unitCode, XmlDecimalText(line.price), per,
                        XmlDecimalText(line.lineAmount), CategoryText(line.taxCategory, line.taxPercent)));
  }
  lines.append(QStringLiteral("税率ごとの内訳:"));
  for (const JpPintTaxSubtotal& subtotal : invoice.taxSubtotals)
    lines.append(QStringLiteral("  %1  対象額 %2  消費税 %3")
                   .arg(CategoryText(subtotal.taxCategory, subtotal.taxPercent), XmlDecimalText(subtotal.taxableAmount),
                        XmlDecimalText(subtotal.taxAmount)));
  amount(QStringLiteral("明細の合計"), invoice.lineExtensionAmount);
  amount(QStringLiteral("値引きの合計"), invoice.allowanceTotalAmount);
  amount(QStringLiteral("追加料金の合計"), invoice.chargeTotalAmount);
  amount(QStringLiteral("税抜きの合計"), invoice.taxExclusiveAmount);
  amount(QStringLiteral("消費税"), invoice.taxAmount);
  // The caption names the currency, to keep this figure apart from the tax in the document's
  // currency above.
  if (invoice.taxAmountInTaxCurrency)
    add(QStringLiteral("消費税（%1）").arg(invoice.taxCurrency), XmlDecimalText(*invoice.taxAmountInTaxCurrency));
  amount(QStringLiteral("税込みの合計"), invoice.taxInclusiveAmount);
  amount(QStringLiteral("支払済みの額"), invoice.prepaidAmount);
  amount(QStringLiteral("請求金額"), invoice.payableAmount);
  return lines.join(u'\n') + u'\n';
}

} // namespace kestrix
