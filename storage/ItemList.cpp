/*
 * Reads and saves the item list under one store key shared by both directions.
 */
#include "storage/ItemList.h"

namespace kestrix {

namespace {
const QString kItemsKey = QStringLiteral("items");
}

ItemList ItemList::Read()
{
  ItemList list;
  list.ReadFrom(kItemsKey);
  return list;
}

void ItemList::Save() const
{
  SaveTo(kItemsKey);
}

} // namespace kestrix
