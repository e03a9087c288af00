#pragma once

#include "platform/StoreError.h"

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrix {

// Why a command could not do its work: a Japanese message ready to be shown.
struct Failure {
  QString message;
  // The store file is damaged or is not a store at all (StoreDamagedError):
  // it stays as it is, and nothing can be written until it is moved aside.
  bool damagedStore = false;
};

// What a command that touches the store ends with: its value, or the failure
// that says why not. The store and the file layers raise their errors; a
// command turns them into a Result at its edge (Attempt) and the window shows
// the failure (Messages::Report), so every command reports the same way.
template <typename T = void>
class Result {
public:
  Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return m_state.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const { return std::get<0>(m_state); }
  const T& operator*() const { return value(); }
  const T* operator->() const { return &value(); }
  const QString& error() const { return std::get<1>(m_state).message; }
  bool damagedStore() const { return !ok() && std::get<1>(m_state).damagedStore; }

private:
  std::variant<T, Failure> m_state;
};

template <>
class Result<void> {
public:
  Result() = default;
  Result(Failure failure) : m_failure(std::move(failure)) {}

  bool ok() const { return !m_failure; }
  explicit operator bool() const { return ok(); }
  const QString& error() const { return m_failure->message; }
  bool damagedStore() const { return m_failure && m_failure->damagedStore; }

private:
  std::optional<Failure> m_failure;
};

// Runs work that may raise a store error and returns its value, or the
// store's message as the failure. Any other exception is a fault of ours and
// travels on.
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
    return Failure{error.Message(), true};
  } catch (const StoreError& error) {
    return Failure{error.Message()};
  }
}

} // namespace kestrix
