/*
 * Binds the list's inherited reading and saving to one key, so both meet the same data.
 */
#include "storage/CustomerList.h"

namespace kestrix {

namespace {
const QString kCustomersKey = QStringLiteral("customers");
}

CustomerList CustomerList::Read()
{
  CustomerList list;
  list.ReadFrom(kCustomersKey);
  return list;
}

void CustomerList::Save() const
{
  SaveTo(kCustomersKey);
}

} // namespace kestrix
