#pragma once

#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kestrix {

struct Document;

// An electronic invoice in the Japanese Peppol form (UBL 2.1): the figures
// and parties it carries, as the writer writes them and the reader reads
// them back. Every amount is an exact decimal in yen.

// The two identifier schemes a Japanese party's electronic address is given
// in: its corporate number (13 digits) or its registration number ("T" and
// 13 digits).
inline constexpr auto kCorporateNumberScheme = "0188";
inline constexpr auto kRegistrationNumberScheme = "0221";

struct JpPintParty {
  QString name;
  QString registrationNumber;       // "T" and 13 digits; empty: none
  QString electronicAddress;        // the endpoint; empty: none
  QString electronicAddressScheme;  // kCorporateNumberScheme or kRegistrationNumberScheme

  bool operator==(const JpPintParty&) const = default;
};

// The tax categories a Japanese invoice may use: standard rate, reduced
// rate, exempt, export, and outside the scope of the tax.
inline constexpr auto kStandardRateCategory = "S";
inline constexpr auto kReducedRateCategory = "AA";
inline constexpr auto kExemptCategory = "E";
inline constexpr auto kExportCategory = "G";
inline constexpr auto kOutOfScopeCategory = "O";

struct JpPintLine {
  QString id;
  QString name;
  Decimal quantity;
  QString unitCode = QStringLiteral("H87");  // one piece
  Decimal lineAmount;                         // tax-exclusive
  Decimal price;                              // for baseQuantity units, never negative
  Decimal baseQuantity = Decimal(1, 0, false);
  QString taxCategory;
  std::optional<Decimal> taxPercent;          // none for outside the scope

  bool operator==(const JpPintLine&) const = default;
};

// The tax of one category and rate.
struct JpPintTaxSubtotal {
  QString taxCategory;
  std::optional<Decimal> taxPercent;
  Decimal taxableAmount;
  Decimal taxAmount;

  bool operator==(const JpPintTaxSubtotal&) const = default;
};

struct JpPintInvoice {
  QString customizationId = QStringLiteral("urn:peppol:pint:billing-1@jp-1");
  QString profileId = QStringLiteral("urn:peppol:bis:billing");
  QString number;
  QDate issueDate;
  QDate dueDate;      // invalid: none
  QString typeCode = QStringLiteral("380");
  QString currency = QStringLiteral("JPY");
  QDate periodStart;  // invalid: none
  QDate periodEnd;
  JpPintParty seller;
  JpPintParty buyer;
  std::vector<JpPintLine> lines;
  std::vector<JpPintTaxSubtotal> taxSubtotals;
  // The totals; none when the invoice does not state them.
  std::optional<Decimal> lineExtensionAmount;
  std::optional<Decimal> taxExclusiveAmount;
  std::optional<Decimal> taxAmount;
  std::optional<Decimal> taxInclusiveAmount;
  std::optional<Decimal> payableAmount;
  // Read from invoices others send; the export never writes them, since a
  // page has no allowances or charges of the whole document.
  std::optional<Decimal> allowanceTotalAmount;
  std::optional<Decimal> chargeTotalAmount;
  std::optional<Decimal> prepaidAmount;
  // The tax in the tax accounting currency, when the invoice names one.
  QString taxCurrency;
  std::optional<Decimal> taxAmountInTaxCurrency;

  bool operator==(const JpPintInvoice&) const = default;
};

// What an invoice needs for the export beyond what its page shows: the
// invoice period, the seller's electronic address (from the company
// details), the buyer's electronic address and registration number, the due
// date, and whether tax is withheld.
struct JpPintDetails {
  QDate periodStart;
  QDate periodEnd;
  QDate dueDate;
  QString sellerElectronicAddress;
  QString sellerElectronicAddressScheme;
  QString buyerElectronicAddress;
  QString buyerElectronicAddressScheme;
  QString buyerRegistrationNumber;
  bool withholding = false;
};

// An invoice built from a document and its details, with what makes it
// unfit to go out (empty when nothing does).
struct JpPintExport {
  JpPintInvoice invoice;
  QStringList problems;
};

// The invoice of a document: one line per item row with an amount (its
// amount tax-exclusive, as the page computes it), one tax subtotal per
// category and rate, computed from the lines and rounded once under the
// document's tax rule, and the totals of the page's boxes. The problems are
// those of JpPintInvoiceProblems and those that only the document shows (not
// an invoice, withholding, boxes that disagree with the items).
JpPintExport BuildJpPintInvoice(const Document& document, const JpPintDetails& details);

// The rules of the format a user can break, each as a message that names
// what to fill in and where.
QStringList JpPintInvoiceProblems(const JpPintInvoice& invoice);

// What the page of a qualified invoice shows that the format refuses, to be
// named before it is printed: a row with an amount and no name, a row with a
// quantity or price and no amount, a tax by rate in sen or outside the
// bounds of its rate. Nothing about the export's own details (period,
// addresses) and no judgement of the rates themselves.
QStringList JpPintPageProblems(const Document& document);

// The message that starts the list of problems.
QString JpPintProblemsMessage(const QStringList& problems);

// Whether an electronic address has the form of its scheme: 13 digits for a
// corporate number, "T" and 13 digits for a registration number.
bool IsElectronicAddressOfScheme(const QString& address, const QString& scheme);

// An electronic address as typed, read under its scheme: full-width
// characters count like half-width ones, blanks and hyphens between them are
// left out, a registration number's "t" is read as "T". A text that does not
// read as the scheme's form is given back trimmed, for the checks to name.
QString ReadElectronicAddress(const QString& typed, const QString& scheme);

// An exact amount as XML writes it: plain decimal digits, no trailing zeros
// after the point, "0" for zero.
QString XmlDecimalText(const Decimal& value);

} // namespace kestrix
