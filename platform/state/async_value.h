// The loading / data / error wrapper for asynchronous values.
#pragma once

#include <optional>
#include <utility>

#include <QString>

namespace state {

// Holds one of three states, fixed when it is made. The constructor is private, so loading(),
// data() and error() are the only ways to make one.
template <class T>
class AsyncValue {
 public:
  enum class Kind { Loading, Data, Error };

  static AsyncValue loading() { return AsyncValue(Kind::Loading); }
  static AsyncValue data(T value) {
    AsyncValue v(Kind::Data);
    v.value_ = std::move(value);
    return v;
  }
  static AsyncValue error(QString message) {
    AsyncValue v(Kind::Error);
    v.error_ = std::move(message);
    return v;
  }

  Kind kind() const { return kind_; }
  bool isLoading() const { return kind_ == Kind::Loading; }
  bool hasValue() const { return kind_ == Kind::Data; }
  bool hasError() const { return kind_ == Kind::Error; }
  // Only with hasValue().
  const T& value() const { return *value_; }
  // Empty unless the value was made by error().
  const QString& error() const { return error_; }

 private:
  explicit AsyncValue(Kind kind) : kind_(kind) {}
  Kind kind_;
  // Filled only by data(); empty for loading and error values.
  std::optional<T> value_;
  // Set only by error().
  QString error_;
};

}  // namespace state
