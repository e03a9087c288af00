/*
 * Builds the data of a JP PINT electronic invoice from a document and lists, in Japanese, what is
 * missing or wrong in it. BuildJpPintInvoice copies the header and parties, makes a line of each
 * row with an amount, groups the lines into one tax subtotal per category and rate, and takes the
 * totals from the page's boxes. JpPintInvoiceProblems then checks the result against itself, so a
 * box that disagrees with the lines is reported and not corrected. Problems are collected without
 * stopping and the invoice is returned even with problems, so the list must be looked at first.
 */
#include "core/JpPintInvoice.h"

#include "core/Document.h"
#include "core/ItemTable.h"
#include "core/NumberText.h"
#include "core/RegistrationNumber.h"
#include "core/ReportType.h"
#include "core/WidthFolding.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace kestrix {

namespace {

bool IsBlank(const QString& text)
{
  return text.trimmed().isEmpty();
}

// Negative, zero or positive as a is below, equal to or above b.
int Compare(const Decimal& a, const Decimal& b)
{
  // Subtracting makes values of different scale comparable: 1.50 and 1.5 differ by zero.
  const Decimal difference = a + (-b);
  if (difference.IsZero())
    return 0;
  return difference.IsNegative() ? -1 : 1;
}

// The whole number at or below (up: at or above) x.
Decimal WholeNumber(const Decimal& x, bool up)
{
  // The power of ten for the scale splits the magnitude into whole and fraction. For -2.5 the
  // parts are 2 and 5: down gives -3, up gives -2.
  const Decimal::Integer unit = Decimal::PowerOfTen(x.Scale());
  Decimal::Integer whole = x.Magnitude() / unit;
  const Decimal::Integer remainder = x.Magnitude() % unit;
  const bool fraction = !remainder.is_zero();
  // Away from zero when rounding a positive number up or a negative one down.
  if (fraction && up != x.IsNegative())
    whole += 1;
  // -0.5 rounded up has the magnitude 0 and must not keep its minus sign.
  return Decimal(whole, 0, x.IsNegative() && !whole.is_zero());
}

bool IsWhole(const Decimal& x)
{
  return Compare(WholeNumber(x, false), x) == 0;
}

int DecimalsOf(const Decimal& x)
{
  // The scale may carry trailing zeros; count only the digits that matter.
  const QString text = XmlDecimalText(x);
  const qsizetype point = text.indexOf(u'.');
  return point < 0 ? 0 : int(text.size() - point - 1);
}

Decimal PercentOf(const Decimal& base, const Decimal& percent)
{
  // The power of ten moves the point without dividing, so nothing is rounded here: 1234 at 8 % is
  // 9872, then 98.72.
  return (base * percent).ScaledByPowerOfTen(-2);
}

QString Yen(const Decimal& x)
{
  return XmlDecimalText(x);
}

QString RateName(const JpPintTaxSubtotal& subtotal)
{
  if (subtotal.taxPercent)
    return QStringLiteral("%1（%2%）").arg(subtotal.taxCategory, XmlDecimalText(*subtotal.taxPercent));
  return subtotal.taxCategory;
}

bool IsKnownCategory(const QString& category)
{
  for (const char* known : {kStandardRateCategory, kReducedRateCategory, kExemptCategory, kExportCategory,
                            kOutOfScopeCategory})
    if (category == QLatin1String(known))
      return true;
  return false;
}

// What a category allows as its rate: the standard rate is 10 %, the
// reduced 8 %, exempt and export 0 %, outside the scope none at all. Empty
// when the rate fits.
QString RateProblem(const QString& category, const std::optional<Decimal>& percent, const QString& where)
{
  // False also when there is no rate, so a category that needs one is reported when it is missing.
  // An unknown category falls through to the empty result; FigureProblems tests for that first
  // with IsKnownCategory.
  const auto is = [&](int value) { return percent && Compare(*percent, Decimal(value, 0, false)) == 0; };
  if (category == QLatin1String(kStandardRateCategory) && !is(10))
    return QStringLiteral("%1の標準税率が10%ではありません（自社情報の「消費税率」を10にして下さい）").arg(where);
  if (category == QLatin1String(kReducedRateCategory) && !is(8))
    return QStringLiteral("%1の軽減税率が8%ではありません（自社情報の「軽減税率」を8にして下さい）").arg(where);
  if ((category == QLatin1String(kExemptCategory) || category == QLatin1String(kExportCategory)) && !is(0))
    return QStringLiteral("%1の税区分「%2」の税率は0%です").arg(where, category);
  if (category == QLatin1String(kOutOfScopeCategory) && percent)
    return QStringLiteral("%1の税区分「%2」（不課税）には税率を付けません").arg(where, category);
  return {};
}

// The parties differ in one rule: the seller must have a registration number, the buyer may leave
// it empty. A number is well formed when ReadRegistrationNumber gives back the same text, so one
// it can't read or would rewrite is a problem. The name and electronic address are required of
// both.
void CheckParty(const JpPintParty& party, bool seller, QStringList& problems)
{
  const QString who = seller ? QStringLiteral("自社") : QStringLiteral("相手先");
  const QString addressPlace = seller ? QStringLiteral("自社情報の「電子アドレス」")
                                      : QStringLiteral("JP PINT書き出しの画面の「相手先の電子アドレス」");
  if (IsBlank(party.name))
    problems.append(seller ? QStringLiteral("自社名（自社情報の「自社名(屋号)」）")
                           : QStringLiteral("客先名（書類の客先名の欄）"));
  if (seller) {
    if (IsBlank(party.registrationNumber))
      problems.append(QStringLiteral("自社の登録番号（自社情報の「登録番号」）"));
    else if (ReadRegistrationNumber(party.registrationNumber) != party.registrationNumber)
      problems.append(
        QStringLiteral("自社の登録番号が「T」と13桁の数字ではありません（自社情報の「登録番号」）"));
  } else if (!party.registrationNumber.isEmpty() && ReadRegistrationNumber(party.registrationNumber) != party.registrationNumber) {
    problems.append(QStringLiteral("相手先の登録番号が「T」と13桁の数字ではありません"
                                   "（JP PINT書き出しの画面の「相手先の登録番号」）"));
  }
  if (IsBlank(party.electronicAddress))
    problems.append(QStringLiteral("%1の電子アドレス（%2）").arg(who, addressPlace));
  else if (!IsElectronicAddressOfScheme(party.electronicAddress, party.electronicAddressScheme))
    problems.append(QStringLiteral("%1の電子アドレスが「0188 法人番号」（13桁の数字）か「0221 登録番号」"
                                   "（「T」と13桁の数字）の形ではありません（%2）")
                      .arg(who, addressPlace));
}

// A row's figure as the page shows it, read exactly; none when empty.
ExactAmount ShownFigure(const Document& document, int column, int row)
{
  const QString shown = document.ShownCell(column, row);
  return IsBlank(shown) ? std::nullopt : ReadExactAmount(shown);
}

ExactAmount BoxFigure(const QString& text)
{
  return IsBlank(text) ? std::nullopt : ReadExactAmount(text);
}

std::optional<Decimal> RateOfText(const QString& ratio)
{
  // No rate and a rate of 0 lead to different tax categories later, so blank text must not become
  // 0.
  return IsBlank(ratio) ? std::nullopt : ReadExactAmount(ratio.trimmed());
}

// The line of an item row: quantity, price and amount as the page shows
// them. The price is never negative: a discount row's sign goes to the
// quantity. A row without a price is priced at its amount for its quantity.
JpPintLine LineOfRow(const Document& document, int row, const Decimal& amount)
{
  JpPintLine line;
  line.id = QString::number(row);
  line.name = document.Cell(kItemNameColumn, row).trimmed();
  line.lineAmount = amount;
  const ExactAmount quantity = ShownFigure(document, kQuantityColumn, row);
  const ExactAmount price = ShownFigure(document, kUnitPriceColumn, row);
  if (price && quantity) {
    line.quantity = *quantity;
    line.price = *price;
  } else if (price) {
    line.quantity = Decimal(1, 0, false);
    line.price = *price;
  } else {
    // The amount is the price of the whole quantity.
    const Decimal one(1, 0, false);
    // Here the price covers baseQuantity units. With quantity 3 and amount 1000 the line says 1000
    // per 3, where a unit price of 333.33 would not multiply back to 1000. A zero quantity counts
    // as one, since it couldn't carry the amount.
    line.quantity = quantity && !quantity->IsZero() ? *quantity : one;
    line.baseQuantity = line.quantity.IsNegative() ? -line.quantity : line.quantity;
    line.price = amount.IsNegative() ? -amount : amount;
    // The quantity takes the amount's sign: -1000 for 3 becomes quantity -3, base 3 and price
    // 1000.
    if (amount.IsNegative() != line.quantity.IsNegative())
      line.quantity = -line.quantity;
    return line;
  }
  // Turning both signs leaves their product as it was: 1 at -500 becomes -1 at 500.
  if (line.price.IsNegative()) {
    line.price = -line.price;
    line.quantity = -line.quantity;
  }
  return line;
}

// A row of text alone (a note between the items) is no line, but a
// quantity or price without an amount is a line the user left unfinished.
QStringList UnfinishedRowProblems(const Document& document)
{
  // These rows have no amount and so never become invoice lines; they have to be looked for in the
  // document itself.
  QStringList problems;
  for (int row = 1; row <= document.RowCount(); ++row)
    if (!ShownFigure(document, kAmountColumn, row) &&
        (ShownFigure(document, kQuantityColumn, row) || ShownFigure(document, kUnitPriceColumn, row)))
      problems.append(QStringLiteral("%1行目の金額（数量か単価だけの行です）").arg(row));
  return problems;
}

// The problems of the lines and of the tax by category and rate; with
// rates, also a rate its category does not allow.
QStringList FigureProblems(const JpPintInvoice& invoice, bool rates)
{
  QStringList problems;
  for (const JpPintLine& line : invoice.lines) {
    const QString where = QStringLiteral("%1行目").arg(line.id);
    if (IsBlank(line.name))
      problems.append(QStringLiteral("%1の品目名（金額のある行には品目名が要ります）").arg(where));
    if (DecimalsOf(line.lineAmount) > 2)
      problems.append(QStringLiteral("%1の金額 %2 は小数2桁までにして下さい（設定→オプションの金額の桁数）")
                        .arg(where, XmlDecimalText(line.lineAmount)));
    if (line.price.IsNegative())
      problems.append(QStringLiteral("%1の単価がマイナスです（値引きは数量か金額をマイナスにして下さい）").arg(where));
    if (!IsKnownCategory(line.taxCategory))
      problems.append(QStringLiteral("%1の税区分「%2」はJP PINTで使えません（S・AA・E・G・Oのいずれか）")
                        .arg(where, line.taxCategory));
    else if (const QString rate = RateProblem(line.taxCategory, line.taxPercent, where); rates && !rate.isEmpty())
      problems.append(rate);
  }

  // One subtotal per category and rate, each in whole yen within the bounds
  // of its taxable amount times its rate.
  for (size_t i = 0; i < invoice.taxSubtotals.size(); ++i) {
    const JpPintTaxSubtotal& subtotal = invoice.taxSubtotals[i];
    const QString where = QStringLiteral("税区分%1").arg(RateName(subtotal));
    // Looking only at earlier subtotals reports a pair once, at its second member.
    for (size_t j = 0; j < i; ++j)
      if (invoice.taxSubtotals[j].taxCategory == subtotal.taxCategory &&
          invoice.taxSubtotals[j].taxPercent == subtotal.taxPercent)
        problems.append(QStringLiteral("%1の消費税の内訳が二つあります").arg(where));
    if (!IsKnownCategory(subtotal.taxCategory)) {
      problems.append(QStringLiteral("税区分「%1」はJP PINTで使えません（S・AA・E・G・Oのいずれか）")
                        .arg(subtotal.taxCategory));
      continue;
    }
    if (const QString rate = RateProblem(subtotal.taxCategory, subtotal.taxPercent, where); rates && !rate.isEmpty())
      problems.append(rate);
    if (!IsWhole(subtotal.taxAmount)) {
      problems.append(QStringLiteral("%1の消費税 %2 に1円未満の端数があります"
                                     "（設定→オプションで消費税の小数桁数を0にして下さい）")
                        .arg(where, Yen(subtotal.taxAmount)));
      // A tax with a fraction is reported once, as that, and not again as outside the bounds.
      continue;
    }
    // Without a rate the exact tax is 0, so both bounds are 0 and the subtotal may carry no tax.
    const Decimal exact = subtotal.taxPercent ? PercentOf(subtotal.taxableAmount, *subtotal.taxPercent) : Decimal();
    // Rounding down, up or to the nearest yen all fit, as long as it is done once on the total:
    // 1234 at 8 % is 98.72, so 98 and 99 pass. For -1234 the bounds are -99 and -98.
    const Decimal low = WholeNumber(exact, false);
    const Decimal high = WholeNumber(exact, true);
    if (Compare(subtotal.taxAmount, low) < 0 || Compare(subtotal.taxAmount, high) > 0)
      problems.append(QStringLiteral("%1の消費税 %2 円が対象額 %3 円 × 税率の %4〜%5 円から外れています"
                                     "（書類の消費税の欄。品目ごとに丸めた税額の合計は使えません）")
                        .arg(where, Yen(subtotal.taxAmount), Yen(subtotal.taxableAmount), Yen(low), Yen(high)));
  }
  return problems;
}

} // namespace

// A scheme other than the two known ones fits no address, so CheckParty reports it as a badly
// formed address.
bool IsElectronicAddressOfScheme(const QString& address, const QString& scheme)
{
  static const QRegularExpression corporate(QStringLiteral("^[0-9]{13}$"));
  static const QRegularExpression registration(QStringLiteral("^T[0-9]{13}$"));
  if (scheme == QLatin1String(kCorporateNumberScheme))
    return corporate.match(address).hasMatch();
  if (scheme == QLatin1String(kRegistrationNumberScheme))
    return registration.match(address).hasMatch();
  return false;
}

// Text that doesn't fit the scheme comes back as typed, only trimmed, so the entry isn't lost and
// the form check can still reject it.
QString ReadElectronicAddress(const QString& typed, const QString& scheme)
{
  if (scheme == QLatin1String(kRegistrationNumberScheme)) {
    const std::optional<QString> number = ReadRegistrationNumber(typed);
    return number && !number->isEmpty() ? *number : typed.trimmed();
  }
  // Full-width characters are folded and spaces and hyphens dropped: 1-2345-6789-0123 becomes
  // 1234567890123.
  QString digits;
  for (const QChar c : ToHalfWidth(typed))
    if (c != u' ' && c != u'-')
      digits += c;
  return IsElectronicAddressOfScheme(digits, scheme) ? digits : typed.trimmed();
}

QString XmlDecimalText(const Decimal& value)
{
  // Writing out the full scale loses no digit; the zeros are cut afterwards, and only when there
  // is a decimal point, or 100 would turn into 1.
  QString text = QString::fromStdString(value.ToFixed(value.Scale()));
  if (text.contains(u'.')) {
    while (text.endsWith(u'0'))
      text.chop(1);
    if (text.endsWith(u'.'))
      text.chop(1);
  }
  // A negative value of nothing but zeros, such as -0.00, is down to -0 after the cut.
  if (text == QLatin1String("-0"))
    text = QStringLiteral("0");
  return text;
}

QStringList JpPintInvoiceProblems(const JpPintInvoice& invoice)
{
  QStringList problems;
  // BuildJpPintInvoice doesn't set the type code or currency, so for its invoices these two tests
  // see the values the structure starts with.
  if (invoice.typeCode != QLatin1String("380"))
    problems.append(QStringLiteral("書類の種類コード「%1」はJP PINTの請求書に使えません（請求書は380）").arg(invoice.typeCode));
  if (invoice.currency != QLatin1String("JPY"))
    problems.append(QStringLiteral("通貨「%1」は使えません（円、JPY）").arg(invoice.currency));
  if (IsBlank(invoice.number))
    problems.append(QStringLiteral("請求書番号（書類の「No.」の欄）"));
  if (!invoice.issueDate.isValid())
    problems.append(QStringLiteral("日付（書類の日付の欄）"));
  // The order of the two dates is tested only when both are valid; a period of one day is
  // accepted.
  if (!invoice.periodStart.isValid() || !invoice.periodEnd.isValid())
    problems.append(QStringLiteral("請求期間（JP PINT書き出しの画面の「請求期間」の開始日と終了日）"));
  else if (invoice.periodEnd < invoice.periodStart)
    problems.append(QStringLiteral("請求期間の終了日が開始日より前です（JP PINT書き出しの画面の「請求期間」）"));
  CheckParty(invoice.seller, true, problems);
  CheckParty(invoice.buyer, false, problems);

  if (invoice.lines.empty())
    problems.append(QStringLiteral("品目（品目名と金額のある行）"));
  problems.append(FigureProblems(invoice, true));
  if (!invoice.lines.empty() && invoice.taxSubtotals.empty())
    problems.append(QStringLiteral("税率ごとの対象額と消費税"));

  Decimal taxSum;
  for (const JpPintTaxSubtotal& subtotal : invoice.taxSubtotals)
    taxSum += subtotal.taxAmount;

  // The totals, and that they add up.
  const struct {
    const std::optional<Decimal>& value;
    const char* name;
  } totals[] = {{invoice.lineExtensionAmount, "小計（品目の金額の合計）"},
                {invoice.taxExclusiveAmount, "税抜きの合計"},
                {invoice.taxAmount, "消費税の合計"},
                {invoice.taxInclusiveAmount, "税込みの合計"},
                {invoice.payableAmount, "請求金額"}};
  // The comparisons below read every total, so one missing total turns them all off. Too many
  // decimals are reported but don't stop them.
  bool allTotals = true;
  for (const auto& total : totals) {
    if (!total.value) {
      problems.append(QStringLiteral("%1（書類の小計・消費税・合計の欄）").arg(QString::fromUtf8(total.name)));
      allTotals = false;
    } else if (DecimalsOf(*total.value) > 2) {
      problems.append(QStringLiteral("%1 %2 は小数2桁までにして下さい").arg(QString::fromUtf8(total.name), Yen(*total.value)));
    }
  }
  if (allTotals) {
    // No discount or charge lies between the lines and the tax, so both amounts before tax must
    // equal the line sum. With lines of 1000 and 234 and a tax of 123, the boxes must read 1234,
    // 123 and 1357.
    Decimal lineSum;
    for (const JpPintLine& line : invoice.lines)
      lineSum += line.lineAmount;
    if (Compare(*invoice.lineExtensionAmount, lineSum) != 0 || Compare(*invoice.taxExclusiveAmount, lineSum) != 0)
      problems.append(QStringLiteral("小計の欄が品目の金額の合計 %1 円と一致しません（書類の小計の欄）").arg(Yen(lineSum)));
    // The box is held against the sum of the rounded subtotals, so a tax typed by hand or rounded
    // per item is reported even when it is one yen off.
    if (Compare(*invoice.taxAmount, taxSum) != 0)
      problems.append(
        QStringLiteral("消費税の欄が税率ごとの消費税の合計 %1 円と一致しません（書類の消費税の欄）").arg(Yen(taxSum)));
    if (Compare(*invoice.taxInclusiveAmount, *invoice.taxExclusiveAmount + *invoice.taxAmount) != 0)
      problems.append(QStringLiteral("合計の欄が小計と消費税の和 %1 円と一致しません（書類の合計の欄）")
                        .arg(Yen(*invoice.taxExclusiveAmount + *invoice.taxAmount)));
    if (Compare(*invoice.payableAmount, *invoice.taxInclusiveAmount) != 0)
      problems.append(QStringLiteral("請求金額が合計 %1 円と一致しません（書類の請求金額の欄）").arg(Yen(*invoice.taxInclusiveAmount)));
  }
  return problems;
}

JpPintExport BuildJpPintInvoice(const Document& document, const JpPintDetails& details)
{
  JpPintExport result;
  JpPintInvoice& invoice = result.invoice;
  QStringList& problems = result.problems;
  if (ShownReportType(document.kind) != Bill)
    problems.append(QStringLiteral("JP PINTで書き出せるのは請求書だけです（書類の種類を「請求書」にして下さい）"));
  if (details.withholding)
    problems.append(QStringLiteral("源泉徴収のある請求書はJP PINTでは書き出せません"
                                   "（JP PINTには源泉徴収税額を記載する欄がありません）"));

  invoice.number = document.number.trimmed();
  bool yearOk = false, monthOk = false, dayOk = false;
  invoice.issueDate = QDate(document.year.toInt(&yearOk), document.month.toInt(&monthOk), document.day.toInt(&dayOk));
  // A text that is no number makes the date invalid, as a day such as 30 February already does;
  // both are reported as a missing date.
  if (!yearOk || !monthOk || !dayOk)
    invoice.issueDate = QDate();
  invoice.dueDate = details.dueDate;
  invoice.periodStart = details.periodStart;
  invoice.periodEnd = details.periodEnd;

  invoice.seller.name = document.Caption(QStringLiteral("CompanyNameLabel")).trimmed();
  // When the number can't be read the original text is kept, so CheckParty can tell a malformed
  // number from a missing one.
  invoice.seller.registrationNumber = ReadRegistrationNumber(document.registrationNumber).value_or(document.registrationNumber);
  // Addresses are only trimmed here, not run through ReadElectronicAddress, so one still written
  // with hyphens is reported.
  invoice.seller.electronicAddress = details.sellerElectronicAddress.trimmed();
  invoice.seller.electronicAddressScheme = details.sellerElectronicAddressScheme;
  invoice.buyer.name = document.customer.trimmed();
  invoice.buyer.registrationNumber =
    ReadRegistrationNumber(details.buyerRegistrationNumber).value_or(details.buyerRegistrationNumber.trimmed());
  invoice.buyer.electronicAddress = details.buyerElectronicAddress.trimmed();
  invoice.buyer.electronicAddressScheme = details.buyerElectronicAddressScheme;

  // The rows' categories: a marked row at the reduced rate, the others at
  // the kind's rate; a rate of 0 % is exempt, no rate at all outside the scope.
  const std::optional<Decimal> standardRate = RateOfText(document.taxRatio);
  const std::optional<Decimal> reducedRate = RateOfText(document.reducedTaxRatio);
  const auto categoryOf = [&](bool reduced) -> std::pair<QString, std::optional<Decimal>> {
    // The rate is tested before the mark, so a marked row whose reduced rate is 0 is exempt, not
    // reduced.
    const std::optional<Decimal>& rate = reduced ? reducedRate : standardRate;
    if (!rate)
      return {QString::fromLatin1(kOutOfScopeCategory), std::nullopt};
    if (rate->IsZero())
      return {QString::fromLatin1(kExemptCategory), Decimal()};
    return {QString::fromLatin1(reduced ? kReducedRateCategory : kStandardRateCategory), *rate};
  };
  problems.append(UnfinishedRowProblems(document));
  for (int row = 1; row <= document.RowCount(); ++row) {
    const ExactAmount amount = ShownFigure(document, kAmountColumn, row);
    // A row without an amount is skipped: it is either a note or already reported above.
    if (!amount)
      continue;
    JpPintLine line = LineOfRow(document, row, *amount);
    std::tie(line.taxCategory, line.taxPercent) = categoryOf(document.IsReducedRate(row));
    invoice.lines.push_back(std::move(line));
  }

  // The tax of each category and rate: its lines' total times its rate,
  // rounded once under the document's tax rule, as the page computes it.
  for (const JpPintLine& line : invoice.lines) {
    auto found = std::find_if(invoice.taxSubtotals.begin(), invoice.taxSubtotals.end(), [&](const auto& s) {
      return s.taxCategory == line.taxCategory && s.taxPercent == line.taxPercent;
    });
    if (found == invoice.taxSubtotals.end()) {
      invoice.taxSubtotals.push_back({line.taxCategory, line.taxPercent, Decimal(), Decimal()});
      // push_back may move the elements, so the iterator is taken again.
      found = invoice.taxSubtotals.end() - 1;
    }
    found->taxableAmount += line.lineAmount;
  }
  for (JpPintTaxSubtotal& subtotal : invoice.taxSubtotals) {
    // Rounded on the total, not per line: two lines of 105 at 10 % give 21, while 10.5 rounded
    // down twice would give 20. A rule that keeps decimals can leave a fraction, which
    // FigureProblems reports.
    const Decimal exact = subtotal.taxPercent ? PercentOf(subtotal.taxableAmount, *subtotal.taxPercent) : Decimal();
    subtotal.taxAmount = RoundToDecimals(exact, document.rules.TaxRule);
  }

  // The totals are the page's boxes: what the paper shows is what goes out.
  invoice.lineExtensionAmount = BoxFigure(document.subtotal);
  // With no discount or charge on the whole document the two are the same amount, as are the total
  // with tax and the amount payable below.
  invoice.taxExclusiveAmount = invoice.lineExtensionAmount;
  invoice.taxAmount = BoxFigure(document.tax);
  invoice.taxInclusiveAmount = BoxFigure(document.total);
  invoice.payableAmount = invoice.taxInclusiveAmount;
  // A page without tax leaves the tax box empty: no tax at all.
  if (!invoice.taxAmount && invoice.lineExtensionAmount && !standardRate)
    invoice.taxAmount = Decimal();

  problems.append(JpPintInvoiceProblems(invoice));
  return result;
}

QStringList JpPintPageProblems(const Document& document)
{
  // The export details aren't known here, so the built list of problems, with its missing period
  // and addresses, is left aside. The invoice is built only for its lines and tax subtotals, which
  // are checked again without the rate rules.
  const JpPintExport built = BuildJpPintInvoice(document, {});
  QStringList problems = UnfinishedRowProblems(document);
  problems.append(FigureProblems(built.invoice, false));
  return problems;
}

QString JpPintProblemsMessage(const QStringList& problems)
{
  // The heading is there even for an empty list.
  QString text = QStringLiteral("JP PINTの電子請求書として次の記載が足りないか、正しくありません。\n\n");
  for (const QString& problem : problems)
    text += QStringLiteral("・") + problem + u'\n';
  return text;
}

} // namespace kestrix
