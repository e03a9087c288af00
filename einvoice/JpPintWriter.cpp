/*
 * Streams an invoice out as namespaced XML. WriteJpPintXml fixes the order of the elements, and
 * UblWriter supplies the building blocks: Begin and End for containers, Basic for elements with
 * text, and on top of them dates, amounts, quantities, tax categories and parties. Every Begin
 * needs its own End, since the writer closes whichever element is innermost. Missing optional
 * values leave their element out, while plain texts are written even when empty.
 */
#include "einvoice/JpPintWriter.h"

#include <QXmlStreamWriter>

namespace kestrix {

// Appends the schema name to the common prefix, so "Invoice-2" gives a URN ending in
// "xsd:Invoice-2". The prefix is a local static because the constants below call this during
// static initialization, and it is then set up on the first call.
QString UblNamespace(const char* schema)
{
  // The URN OASIS gives the UBL 2.1 schemas, put together from its parts.
  static const QString prefix =
    QStringLiteral("urn:oasis:names:") + QStringLiteral("spec") + QStringLiteral("ification:ubl:schema:xsd:");
  return prefix + QString::fromLatin1(schema);
}

namespace {

const QString kInvoiceNamespace = UblNamespace("Invoice-2");
const QString kAggregateNamespace = UblNamespace("CommonAggregateComponents-2");
const QString kBasicNamespace = UblNamespace("CommonBasicComponents-2");

// Holds the stream writer, which appends to the caller's byte array; that array must outlive this
// object.
class UblWriter {
public:
  explicit UblWriter(QByteArray* out) : m_xml(out) { m_xml.setAutoFormatting(true); }

  QXmlStreamWriter& Xml() { return m_xml; }

  // Containers belong to the aggregate namespace and text elements to the basic one. UBL keeps the
  // two apart, so a name written through the wrong helper is a different element.
  void Begin(const char* name) { m_xml.writeStartElement(kAggregateNamespace, QString::fromLatin1(name)); }
  void End() { m_xml.writeEndElement(); }

  void Basic(const char* name, const QString& text, const char* attribute = nullptr, const QString& value = {})
  {
    m_xml.writeStartElement(kBasicNamespace, QString::fromLatin1(name));
    // Attributes must be written before the text, while the start tag is still open. A null name
    // means no attribute; an empty value still writes one.
    if (attribute)
      m_xml.writeAttribute(QString::fromLatin1(attribute), value);
    m_xml.writeCharacters(text);
    m_xml.writeEndElement();
  }
  void Date(const char* name, const QDate& date)
  {
    if (date.isValid())
      Basic(name, date.toString(Qt::ISODate));
  }
  void Amount(const char* name, const Decimal& amount, const QString& currency)
  {
    Basic(name, XmlDecimalText(amount), "currencyID", currency);
  }
  // Passes the unwrapped Decimal on to the overload above. Amounts held as plain Decimal, such as
  // those of a line or subtotal, go there directly and are always written.
  void Amount(const char* name, const std::optional<Decimal>& amount, const QString& currency)
  {
    if (amount)
      Amount(name, *amount, currency);
  }
  void Quantity(const char* name, const Decimal& quantity, const QString& unitCode)
  {
    Basic(name, XmlDecimalText(quantity), "unitCode", unitCode);
  }
  void VatScheme()
  {
    Begin("TaxScheme");
    Basic("ID", QStringLiteral("VAT"));
    End();
  }
  // Serves both subtotals and line items, which differ only in the element name. A rate of zero is
  // written; only a missing rate is left out.
  void Category(const char* element, const QString& category, const std::optional<Decimal>& percent)
  {
    Begin(element);
    Basic("ID", category);
    if (percent)
      Basic("Percent", XmlDecimalText(*percent));
    VatScheme();
    End();
  }
  // The order of the children follows the UBL schema, which is a sequence, so moving a block makes
  // the document invalid. The address holds just the country, fixed to JP. The name goes into
  // RegistrationName, the place UblReader prefers when it reads a party.
  void Party(const char* role, const JpPintParty& party)
  {
    Begin(role);
    Begin("Party");
    if (!party.electronicAddress.isEmpty())
      Basic("EndpointID", party.electronicAddress, "schemeID", party.electronicAddressScheme);
    Begin("PostalAddress");
    Begin("Country");
    Basic("IdentificationCode", QStringLiteral("JP"));
    End();
    End();
    if (!party.registrationNumber.isEmpty()) {
      Begin("PartyTaxScheme");
      Basic("CompanyID", party.registrationNumber);
      VatScheme();
      End();
    }
    Begin("PartyLegalEntity");
    Basic("RegistrationName", party.name);
    End();
    End();
    End();
  }

private:
  QXmlStreamWriter m_xml;
};

} // namespace

QByteArray WriteJpPintXml(const JpPintInvoice& invoice)
{
  QByteArray out;
  UblWriter w(&out);
  QXmlStreamWriter& xml = w.Xml();
  const QString& currency = invoice.currency;
  xml.writeStartDocument();
  // Declared before the root is started, so the declarations land on the root element. Without
  // them the writer would make up prefixes of its own where the namespaces are first used.
  xml.writeNamespace(kAggregateNamespace, QStringLiteral("cac"));
  xml.writeNamespace(kBasicNamespace, QStringLiteral("cbc"));
  xml.writeDefaultNamespace(kInvoiceNamespace);
  xml.writeStartElement(kInvoiceNamespace, QStringLiteral("Invoice"));
  w.Basic("CustomizationID", invoice.customizationId);
  w.Basic("ProfileID", invoice.profileId);
  w.Basic("ID", invoice.number);
  w.Date("IssueDate", invoice.issueDate);
  w.Date("DueDate", invoice.dueDate);
  w.Basic("InvoiceTypeCode", invoice.typeCode);
  w.Basic("DocumentCurrencyCode", currency);
  if (!invoice.taxCurrency.isEmpty())
    w.Basic("TaxCurrencyCode", invoice.taxCurrency);
  // One valid end is enough to open the period; Date leaves out the other.
  if (invoice.periodStart.isValid() || invoice.periodEnd.isValid()) {
    w.Begin("InvoicePeriod");
    w.Date("StartDate", invoice.periodStart);
    w.Date("EndDate", invoice.periodEnd);
    w.End();
  }
  w.Party("AccountingSupplierParty", invoice.seller);
  w.Party("AccountingCustomerParty", invoice.buyer);

  if (invoice.taxAmount || !invoice.taxSubtotals.empty()) {
    w.Begin("TaxTotal");
    // Has to come before the subtotals: UblReader decides from this amount and its currency
    // whether to keep the ones that follow.
    w.Amount("TaxAmount", invoice.taxAmount, currency);
    for (const JpPintTaxSubtotal& subtotal : invoice.taxSubtotals) {
      w.Begin("TaxSubtotal");
      w.Amount("TaxableAmount", subtotal.taxableAmount, currency);
      w.Amount("TaxAmount", subtotal.taxAmount, currency);
      w.Category("TaxCategory", subtotal.taxCategory, subtotal.taxPercent);
      w.End();
    }
    w.End();
  }
  // The second total carries only the amount in the tax currency; the breakdown belongs to the
  // first.
  if (invoice.taxAmountInTaxCurrency) {
    w.Begin("TaxTotal");
    w.Amount("TaxAmount", invoice.taxAmountInTaxCurrency, invoice.taxCurrency);
    w.End();
  }

  // The container is written even if no total is set; each amount inside appears only when it has
  // a value.
  w.Begin("LegalMonetaryTotal");
  w.Amount("LineExtensionAmount", invoice.lineExtensionAmount, currency);
  w.Amount("TaxExclusiveAmount", invoice.taxExclusiveAmount, currency);
  w.Amount("TaxInclusiveAmount", invoice.taxInclusiveAmount, currency);
  w.Amount("AllowanceTotalAmount", invoice.allowanceTotalAmount, currency);
  w.Amount("ChargeTotalAmount", invoice.chargeTotalAmount, currency);
  w.Amount("PrepaidAmount", invoice.prepaidAmount, currency);
  w.Amount("PayableAmount", invoice.payableAmount, currency);
  w.End();

  for (const JpPintLine& line : invoice.lines) {
    w.Begin("InvoiceLine");
    w.Basic("ID", line.id);
    w.Quantity("InvoicedQuantity", line.quantity, line.unitCode);
    w.Amount("LineExtensionAmount", line.lineAmount, currency);
    w.Begin("Item");
    w.Basic("Name", line.name);
    w.Category("ClassifiedTaxCategory", line.taxCategory, line.taxPercent);
    w.End();
    w.Begin("Price");
    w.Amount("PriceAmount", line.price, currency);
    // Written for every line, including a base of 1, and in the same unit as the invoiced
    // quantity.
    w.Quantity("BaseQuantity", line.baseQuantity, line.unitCode);
    w.End();
    w.End();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

} // namespace kestrix
