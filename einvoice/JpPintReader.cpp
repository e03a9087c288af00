/*
 * Parses invoice XML in one forward pass, driven by a table from element path to handler. The
 * UblReader constructor fills the table; Read then keeps the path of open elements, adds an empty
 * line or tax subtotal when one starts, and hands the text of a listed element to its handler.
 * Line and subtotal handlers write to the last entry added, so the order of elements in the file
 * matters. The currency code must come before the tax totals, and a total's own amount before its
 * subtotals, because the choice between the two tax totals rests on them.
 */
#include "einvoice/JpPintReader.h"

#include "core/Amount.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <functional>

namespace kestrix {

namespace {

// Falls back to a default Decimal when ReadExactAmount gives no value, which FuzzReadAmount
// expects for empty text and for text longer than kMaxAmountTextLength. An amount element that is
// present but empty therefore still sets its field.
Decimal AmountOf(const QString& text)
{
  return ReadExactAmount(text.trimmed()).value_or(Decimal());
}

// The handlers capture this, so an instance must stay where it was built: a copy's table would
// still write through the first one. The flags are not reset either, so use one instance for one
// document.
class UblReader {
public:
  explicit UblReader(JpPintInvoice& invoice) : m_invoice(invoice)
  {
    // Registers the same four paths for either party; the member pointer selects whether the
    // seller or the buyer is written.
    const auto party = [this](const QString& role, JpPintParty JpPintInvoice::*member) {
      const QString base = QStringLiteral("Invoice/%1/Party/").arg(role);
      m_leaves[base + QStringLiteral("EndpointID")] = [this, member](const QString& text, const QXmlStreamAttributes& a) {
        (m_invoice.*member).electronicAddress = text.trimmed();
        (m_invoice.*member).electronicAddressScheme = a.value(QStringLiteral("schemeID")).toString();
      };
      m_leaves[base + QStringLiteral("PartyTaxScheme/CompanyID")] = [this, member](const QString& text, const auto&) {
        // A party may carry several tax schemes; the first number that is not empty stays.
        if ((m_invoice.*member).registrationNumber.isEmpty())
          (m_invoice.*member).registrationNumber = text.trimmed();
      };
      // Overwrites without a check, while PartyName/Name below fills only an empty name. The
      // registered name therefore wins whichever of the two comes first.
      m_leaves[base + QStringLiteral("PartyLegalEntity/RegistrationName")] = [this, member](const QString& text, const auto&) {
        (m_invoice.*member).name = text.trimmed();
      };
      m_leaves[base + QStringLiteral("PartyName/Name")] = [this, member](const QString& text, const auto&) {
        if ((m_invoice.*member).name.isEmpty())
          (m_invoice.*member).name = text.trimmed();
      };
    };
    party(QStringLiteral("AccountingSupplierParty"), &JpPintInvoice::seller);
    party(QStringLiteral("AccountingCustomerParty"), &JpPintInvoice::buyer);

    // Paths are matched whole, so "Invoice/ID" is the invoice number and cannot be confused with
    // "Invoice/InvoiceLine/ID".
    Text(QStringLiteral("Invoice/CustomizationID"), &JpPintInvoice::customizationId);
    Text(QStringLiteral("Invoice/ProfileID"), &JpPintInvoice::profileId);
    Text(QStringLiteral("Invoice/ID"), &JpPintInvoice::number);
    Text(QStringLiteral("Invoice/InvoiceTypeCode"), &JpPintInvoice::typeCode);
    Text(QStringLiteral("Invoice/DocumentCurrencyCode"), &JpPintInvoice::currency);
    Text(QStringLiteral("Invoice/TaxCurrencyCode"), &JpPintInvoice::taxCurrency);
    Date(QStringLiteral("Invoice/IssueDate"), &JpPintInvoice::issueDate);
    Date(QStringLiteral("Invoice/DueDate"), &JpPintInvoice::dueDate);
    Date(QStringLiteral("Invoice/InvoicePeriod/StartDate"), &JpPintInvoice::periodStart);
    Date(QStringLiteral("Invoice/InvoicePeriod/EndDate"), &JpPintInvoice::periodEnd);

    const QString totals = QStringLiteral("Invoice/LegalMonetaryTotal/");
    Total(totals + QStringLiteral("LineExtensionAmount"), &JpPintInvoice::lineExtensionAmount);
    Total(totals + QStringLiteral("TaxExclusiveAmount"), &JpPintInvoice::taxExclusiveAmount);
    Total(totals + QStringLiteral("TaxInclusiveAmount"), &JpPintInvoice::taxInclusiveAmount);
    Total(totals + QStringLiteral("AllowanceTotalAmount"), &JpPintInvoice::allowanceTotalAmount);
    Total(totals + QStringLiteral("ChargeTotalAmount"), &JpPintInvoice::chargeTotalAmount);
    Total(totals + QStringLiteral("PrepaidAmount"), &JpPintInvoice::prepaidAmount);
    Total(totals + QStringLiteral("PayableAmount"), &JpPintInvoice::payableAmount);

    // Two tax totals when the invoice names a tax accounting currency: the
    // one in the document's currency carries the breakdown.
    m_leaves[QStringLiteral("Invoice/TaxTotal/TaxAmount")] = [this](const QString& text, const QXmlStreamAttributes& a) {
      const QString currency = a.value(QStringLiteral("currencyID")).toString();
      // Takes the first total that names no currency or the document's own. In a JPY invoice with
      // totals in JPY and then USD, the first sets taxAmount and turns the flag on; the second
      // turns it off and goes to taxAmountInTaxCurrency. In the reverse order USD fails the
      // comparison and JPY is still taken as the document's total.
      m_inDocumentTaxTotal = !m_invoice.taxAmount && (currency.isEmpty() || currency == m_invoice.currency);
      if (m_inDocumentTaxTotal)
        m_invoice.taxAmount = AmountOf(text);
      else
        m_invoice.taxAmountInTaxCurrency = AmountOf(text);
    };
    const QString subtotal = QStringLiteral("Invoice/TaxTotal/TaxSubtotal/");
    SubtotalLeaf(subtotal + QStringLiteral("TaxableAmount"), [](JpPintTaxSubtotal& s, const QString& text) { s.taxableAmount = AmountOf(text); });
    SubtotalLeaf(subtotal + QStringLiteral("TaxAmount"), [](JpPintTaxSubtotal& s, const QString& text) { s.taxAmount = AmountOf(text); });
    SubtotalLeaf(subtotal + QStringLiteral("TaxCategory/ID"), [](JpPintTaxSubtotal& s, const QString& text) { s.taxCategory = text.trimmed(); });
    SubtotalLeaf(subtotal + QStringLiteral("TaxCategory/Percent"), [](JpPintTaxSubtotal& s, const QString& text) { s.taxPercent = AmountOf(text); });

    const QString line = QStringLiteral("Invoice/InvoiceLine/");
    LineLeaf(line + QStringLiteral("ID"), [](JpPintLine& l, const QString& text, const auto&) { l.id = text.trimmed(); });
    LineLeaf(line + QStringLiteral("InvoicedQuantity"), [](JpPintLine& l, const QString& text, const QXmlStreamAttributes& a) {
      l.quantity = AmountOf(text);
      l.unitCode = a.value(QStringLiteral("unitCode")).toString();
    });
    LineLeaf(line + QStringLiteral("LineExtensionAmount"), [](JpPintLine& l, const QString& text, const auto&) { l.lineAmount = AmountOf(text); });
    LineLeaf(line + QStringLiteral("Item/Name"), [](JpPintLine& l, const QString& text, const auto&) { l.name = text.trimmed(); });
    LineLeaf(line + QStringLiteral("Item/ClassifiedTaxCategory/ID"), [](JpPintLine& l, const QString& text, const auto&) { l.taxCategory = text.trimmed(); });
    LineLeaf(line + QStringLiteral("Item/ClassifiedTaxCategory/Percent"), [](JpPintLine& l, const QString& text, const auto&) { l.taxPercent = AmountOf(text); });
    LineLeaf(line + QStringLiteral("Price/PriceAmount"), [](JpPintLine& l, const QString& text, const auto&) { l.price = AmountOf(text); });
    LineLeaf(line + QStringLiteral("Price/BaseQuantity"), [](JpPintLine& l, const QString& text, const auto&) { l.baseQuantity = AmountOf(text); });
  }

  Result<JpPintInvoice> Read(const QByteArray& data)
  {
    QXmlStreamReader xml(data);
    QStringList path;
    while (!xml.atEnd()) {
      const QXmlStreamReader::TokenType token = xml.readNext();
      if (token == QXmlStreamReader::EndElement) {
        // Only elements without a handler end here; readElementText has already consumed the end
        // tag of the others.
        path.removeLast();
        continue;
      }
      if (token != QXmlStreamReader::StartElement)
        continue;
      // The path is empty only at the root element, so this tests the document type once.
      if (path.isEmpty() && xml.name() != QLatin1String("Invoice"))
        return Failure{QStringLiteral("JP PINTの請求書（UBLのInvoice）ではありません（最初の要素が%1です）。").arg(xml.name().toString())};
      m_sawRoot = true;
      // The name comes without its prefix, so files that bind other prefixes to the namespaces
      // match the same paths.
      path.append(xml.name().toString());
      const QString where = path.join(u'/');
      // The entry is added at the start tag, before any child is read, so that back() in the child
      // handlers means this line and not the one before it.
      if (where == QLatin1String("Invoice/InvoiceLine"))
        m_invoice.lines.emplace_back();
      else if (where == QLatin1String("Invoice/TaxTotal/TaxSubtotal") && m_inDocumentTaxTotal)
        m_invoice.taxSubtotals.emplace_back();
      const auto leaf = m_leaves.constFind(where);
      if (leaf == m_leaves.constEnd())
        continue;
      // Fetched before the text, because readElementText moves the reader on to the end tag, where
      // the attributes are gone.
      const QXmlStreamAttributes attributes = xml.attributes();
      // With IncludeChildElements, markup inside a leaf adds its text instead of raising a parse
      // error.
      const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      // Stands in for the EndElement branch, which never sees this element's end tag. Without it
      // each later path would be one name too long and match nothing.
      path.removeLast();
      (*leaf)(text, attributes);
    }
    // The loop also stops on a parse error, so fields may be half filled by now. This test comes
    // before the root test so that the parser's line and message are reported first.
    if (xml.hasError())
      return Failure{QStringLiteral("XMLとして読めません（%1行目: %2）。").arg(xml.lineNumber()).arg(xml.errorString())};
    if (!m_sawRoot)
      return Failure{QStringLiteral("XMLとして読めません（要素がありません）。")};
    return m_invoice;
  }

private:
  using Leaf = std::function<void(const QString&, const QXmlStreamAttributes&)>;

  void Text(const QString& where, QString JpPintInvoice::*member)
  {
    m_leaves[where] = [this, member](const QString& text, const auto&) { m_invoice.*member = text.trimmed(); };
  }
  // A text that is no ISO date leaves an invalid QDate, which the text and XML writers leave out.
  void Date(const QString& where, QDate JpPintInvoice::*member)
  {
    m_leaves[where] = [this, member](const QString& text, const auto&) {
      m_invoice.*member = QDate::fromString(text.trimmed(), Qt::ISODate);
    };
  }
  void Total(const QString& where, std::optional<Decimal> JpPintInvoice::*member)
  {
    m_leaves[where] = [this, member](const QString& text, const auto&) { m_invoice.*member = AmountOf(text); };
  }
  // Drops subtotals of a total in another currency. Without the flag their amounts would overwrite
  // the last subtotal of the document's own breakdown.
  void SubtotalLeaf(const QString& where, std::function<void(JpPintTaxSubtotal&, const QString&)> set)
  {
    m_leaves[where] = [this, set](const QString& text, const auto&) {
      if (m_inDocumentTaxTotal && !m_invoice.taxSubtotals.empty())
        set(m_invoice.taxSubtotals.back(), text);
    };
  }
  void LineLeaf(const QString& where, std::function<void(JpPintLine&, const QString&, const QXmlStreamAttributes&)> set)
  {
    m_leaves[where] = [this, set](const QString& text, const QXmlStreamAttributes& a) {
      if (!m_invoice.lines.empty())
        set(m_invoice.lines.back(), text, a);
    };
  }

  JpPintInvoice& m_invoice;
  QHash<QString, Leaf> m_leaves;
  // Set by each tax total's TaxAmount and read by the subtotals that follow it.
  bool m_inDocumentTaxTotal = false;
  bool m_sawRoot = false;
};

} // namespace

Result<JpPintInvoice> ReadJpPintXml(const QByteArray& xml)
{
  // Nothing of the defaults the writer starts from may show through as read.
  JpPintInvoice invoice;
  invoice.customizationId.clear();
  invoice.profileId.clear();
  invoice.typeCode.clear();
  // The tax totals are compared with this field, so a default left here could match a currency the
  // file never declared.
  invoice.currency.clear();
  return UblReader(invoice).Read(xml);
}

} // namespace kestrix
