#pragma once

#include "core/ListedItem.h"
#include "storage/KeptList.h"

namespace kestrix {

// The item list, kept in the store's "items" key.
class ItemList : public KeptList<ListedItem> {
public:
  // Raises StoreError.
  static ItemList Read();
  void Save() const;
};

} // namespace kestrix
