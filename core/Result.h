#pragma once

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrix {

// What kind of failure a reader or writer met, for the few callers that word
// or handle one kind apart from the rest; the others show the message.
enum class FailureKind {
  Failed,        // the message says it all
  NotReadable,   // missing, unreadable, or not of the form the reader takes
  TooLarge,      // beyond the size the reader takes
  DamagedStore,  // the store file is damaged or is not a store at all: it
                 // stays as it is, and nothing can be written until it is
                 // moved aside
};

// Why something could not be done: a Japanese message ready to be shown.
struct Failure {
  QString message;
  FailureKind kind = FailureKind::Failed;
};

// What every layer's work with files, the store and the printer ends with:
// its value, or the failure that says why not. The window shows a failure
// through Messages::Report, the command line prints it, so every path
// reports the same way.
template <typename T = void>
class Result {
  static_assert(!std::is_same_v<std::remove_cv_t<T>, Failure>, "a failure is not a value");

public:
  Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return m_state.index() == 0; }
  explicit operator bool() const { return ok(); }
  // The value; asking a failure for it is a fault of ours and throws.
  const T& value() const { return std::get<0>(m_state); }
  T& value() { return std::get<0>(m_state); }
  const T& operator*() const { return value(); }
  const T* operator->() const { return &value(); }
  // The failure's message; empty on success.
  const QString& error() const { return ok() ? EmptyMessage() : std::get<1>(m_state).message; }
  // The failure's kind; Failed on success, which callers only ask after a failure.
  FailureKind kind() const { return ok() ? FailureKind::Failed : std::get<1>(m_state).kind; }
  bool damagedStore() const { return kind() == FailureKind::DamagedStore; }

private:
  static const QString& EmptyMessage()
  {
    static const QString empty;
    return empty;
  }

  std::variant<T, Failure> m_state;
};

template <>
class Result<void> {
public:
  Result() = default;
  Result(Failure failure) : m_failure(std::move(failure)) {}

  bool ok() const { return !m_failure; }
  explicit operator bool() const { return ok(); }
  // The failure's message; empty on success.
  const QString& error() const { return m_failure ? m_failure->message : EmptyMessage(); }
  FailureKind kind() const { return m_failure ? m_failure->kind : FailureKind::Failed; }
  bool damagedStore() const { return kind() == FailureKind::DamagedStore; }

private:
  static const QString& EmptyMessage()
  {
    static const QString empty;
    return empty;
  }

  std::optional<Failure> m_failure;
};

} // namespace kestrix
