// The one failure a record reader raises; holders catch it and treat the answer as failed.
#pragma once

#include <stdexcept>
#include <string>

class ModelFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
