// The fields of a record, shared between its copies. Records stay immutable
// values, but a copy costs one reference count instead of copying every text:
// a holder's state of 100,000 bookings is copied (when only its loading flag
// changes, say) without stalling the window.
#pragma once

#include <memory>
#include <utility>

template <class Fields>
class SharedFields {
 public:
  SharedFields() : fields_(blank()) {}
  explicit SharedFields(Fields fields) : fields_(std::make_shared<const Fields>(std::move(fields))) {}

  const Fields* operator->() const { return fields_.get(); }
  const Fields& operator*() const { return *fields_; }

 private:
  // Default records share one blank set of fields.
  static const std::shared_ptr<const Fields>& blank() {
    static const std::shared_ptr<const Fields> empty = std::make_shared<const Fields>();
    return empty;
  }

  std::shared_ptr<const Fields> fields_;
};
