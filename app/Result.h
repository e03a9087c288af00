#pragma once

#include "core/Result.h"
#include "platform/StoreError.h"

#include <type_traits>

namespace kestrix {

// Runs work that may raise a store error and returns its value, or the
// store's message as the failure: the store raises its errors, and a command
// turns them into a Result at its edge, as every other layer returns them.
// Any other exception is a fault of ours and travels on.
template <typename Work>
auto Attempt(Work&& work) -> Result<std::invoke_result_t<Work>>
{
  using Value = std::invoke_result_t<Work>;
  try {
    if constexpr (std::is_void_v<Value>) {
      work();
      return {};
    } else {
      return work();
    }
  } catch (const StoreDamagedError& error) {
    return Failure{error.Message(), FailureKind::DamagedStore};
  } catch (const StoreError& error) {
    return Failure{error.Message()};
  }
}

} // namespace kestrix
