/*
 * Converts a customer to and from a flat list of eight texts and checks such a list before it
 * becomes a customer. Position is the only link between the lists: Fields, FromFields, FieldNames,
 * CsvHeadings and the indices in CheckCustomerFields must change together. The check also rewrites
 * its argument, so FromFields should be given the list after the check.
 */
#include "core/Customer.h"

#include "core/RegistrationNumber.h"

namespace kestrix {

QStringList Customer::Fields() const
{
  return {name, honorific, postalCode, address1, address2, registrationNumber, electronicAddress,
          electronicAddressScheme};
}

Customer Customer::FromFields(const QStringList& fields)
{
  // A short list is accepted: positions past its end read as empty texts.
  const auto at = [&](qsizetype i) { return i < fields.size() ? fields[i] : QString(); };
  return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

const QStringList& Customer::FieldNames()
{
  static const QStringList names{
    QStringLiteral("Name"),       QStringLiteral("Honorific"),          QStringLiteral("PostalCode"),
    QStringLiteral("Address1"),   QStringLiteral("Address2"),           QStringLiteral("RegistrationNumber"),
    QStringLiteral("ElectronicAddress"), QStringLiteral("ElectronicAddressScheme")};
  return names;
}

const QStringList& Customer::CsvHeadings()
{
  static const QStringList headings{
    QStringLiteral("客先名"), QStringLiteral("敬称"),     QStringLiteral("郵便番号"),
    QStringLiteral("住所1"),  QStringLiteral("住所2"),    QStringLiteral("登録番号"),
    QStringLiteral("電子インボイスのアドレス"), QStringLiteral("アドレスの種類")};
  return headings;
}

QString CheckCustomerFields(QStringList& fields)
{
  // Padding comes first because the checks below index up to 7 directly.
  while (fields.size() < Customer::FieldNames().size())
    fields.append(QString());
  if (fields[0].trimmed().isEmpty())
    return QStringLiteral("客先名がありません。");
  const auto number = ReadRegistrationNumber(fields[5]);
  if (!number)
    return QStringLiteral("登録番号の形式が正しくありません。");
  fields[5] = *number;
  fields[6] = fields[6].trimmed();
  fields[7] = fields[7].trimmed();
  const bool knownScheme = fields[7] == QLatin1String(kSchemeCorporateNumber) ||
                           fields[7] == QLatin1String(kSchemeRegistrationNumber);
  if (!fields[7].isEmpty() && !knownScheme)
    return QStringLiteral("アドレスの種類は0188（法人番号）か0221（登録番号）です。");
  // Both empty passes; "0188" without an address is refused.
  if (fields[6].isEmpty() != fields[7].isEmpty())
    return QStringLiteral("電子インボイスのアドレスと種類は両方とも入れて下さい。");
  return {};
}

} // namespace kestrix
