#pragma once

#include <stdexcept>

namespace kestrix {

// Every failure of the settings store. what() is a UTF-8 Japanese message that
// names the database file in square brackets, ready to be shown to the user.
class StoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A text read of a value that is stored as a number (or as another non-text type).
class StoreTypeError : public StoreError {
public:
  using StoreError::StoreError;
};

// A key name that the store and the backup file cannot hold: longer than 255
// characters, or containing a backslash or a line break.
class StoreKeyNameError : public StoreError {
public:
  using StoreError::StoreError;
};

} // namespace kestrix
