#pragma once

#include "core/Customer.h"
#include "storage/KeptList.h"

namespace kestrix {

// The customer list, kept in the store's "customers" key.
class CustomerList : public KeptList<Customer> {
public:
  // Raises StoreError.
  static CustomerList Read();
  void Save() const;
};

} // namespace kestrix
