#pragma once

#include <QString>
#include <QStringList>

namespace kestrix {

// The schemes of a customer's electronic-invoice address.
inline constexpr auto kSchemeCorporateNumber = "0188";
inline constexpr auto kSchemeRegistrationNumber = "0221";

// A customer kept once in the customer list, picked for a document by name.
struct Customer {
  QString name;
  QString honorific;  // 様, 御中 … as the document shows it after the name
  QString postalCode;
  QString address1;
  QString address2;
  QString registrationNumber;  // T and 13 digits, or empty
  QString electronicAddress;   // the e-invoice address the export sends to
  QString electronicAddressScheme;  // kSchemeCorporateNumber, kSchemeRegistrationNumber or empty

  bool operator==(const Customer&) const = default;

  // The fields in the order the store and the CSV files keep them.
  QStringList Fields() const;
  static Customer FromFields(const QStringList& fields);
  // The stored value names, in the order of Fields().
  static const QStringList& FieldNames();
  // The headings of a CSV file, in the order of Fields().
  static const QStringList& CsvHeadings();
};

// Why the fields (in the order of Customer::Fields) make no customer, or an
// empty text. A customer needs a name; a registration number is brought to
// its kept form (T and thirteen digits); an electronic address needs one of
// the two schemes, and a scheme needs an address.
QString CheckCustomerFields(QStringList& fields);

} // namespace kestrix
