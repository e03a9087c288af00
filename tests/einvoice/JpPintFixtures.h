#pragma once

#include "core/CalculationChain.h"
#include "core/Document.h"
#include "core/DocumentTexts.h"
#include "core/ItemTable.h"
#include "core/JpPintInvoice.h"

#include <algorithm>
#include <QString>

#include <vector>

namespace kestrix::test {

// An item row as typed: name, quantity, unit price, marked for the reduced
// rate; an empty quantity and price with an amount is a row of its amount.
struct TypedRow {
  QString name;
  QString quantity;
  QString price;
  bool reduced = false;
  QString amount = {};
};

// An invoice of a registered seller, with the rows typed and the sums
// computed as the page computes them (up to the page's fourteen rows
// through the calculation chain; beyond, summed here at whole yen).
inline Document InvoiceDocument(const std::vector<TypedRow>& typed)
{
  Document document;
  document.kind = Bill;
  document.year = QStringLiteral("2026");
  document.month = QStringLiteral("11");
  document.day = QStringLiteral("30");
  document.number = QStringLiteral("2026-0042");
  document.customer = QStringLiteral("株式会社 青葉物産");
  document.subject = QStringLiteral("11月分");
  document.SetCaption(QStringLiteral("CompanyNameLabel"), QStringLiteral("みどり文具店"));
  document.registrationNumber = QStringLiteral("T1234567890123");
  document.taxRatio = QStringLiteral("10");
  document.reducedTaxRatio = QStringLiteral("8");
  if (typed.size() > document.rows.size())
    document.rows.resize(typed.size());
  for (size_t i = 0; i < typed.size(); ++i) {
    const int row = int(i) + 1;
    document.SetCell(kItemNameColumn, row, typed[i].name);
    document.SetCell(kQuantityColumn, row, typed[i].quantity);
    document.SetCell(kUnitPriceColumn, row, typed[i].price);
    document.SetCell(kAmountColumn, row, typed[i].amount);
    document.SetReducedRate(row, typed[i].reduced);
  }
  DocumentTexts texts(document);
  for (int row = 1; row <= std::min({document.RowCount(), kItemRowCount, int(typed.size())}); ++row)
    if (!typed[size_t(row - 1)].quantity.isEmpty())
      RecalcRowAmount(texts, row);
  RecalcSubtotal(texts);
  return document;
}

inline JpPintDetails ValidDetails()
{
  JpPintDetails details;
  details.periodStart = QDate(2026, 11, 1);
  details.periodEnd = QDate(2026, 11, 30);
  details.dueDate = QDate(2026, 12, 31);
  details.sellerElectronicAddress = QStringLiteral("T1234567890123");
  details.sellerElectronicAddressScheme = QString::fromLatin1(kRegistrationNumberScheme);
  details.buyerElectronicAddress = QStringLiteral("3210987654321");
  details.buyerElectronicAddressScheme = QString::fromLatin1(kCorporateNumberScheme);
  return details;
}

} // namespace kestrix::test
