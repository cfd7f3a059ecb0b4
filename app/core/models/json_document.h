// One parsed answer, kept alive while records and members are read from it.
#pragma once

#include <string_view>

#include <simdjson.h>

class JsonDocument {
 public:
  // Throws ModelFormatError when the text is not JSON.
  explicit JsonDocument(std::string_view text);
  JsonDocument(const JsonDocument&) = delete;  // elements point into the parser
  JsonDocument& operator=(const JsonDocument&) = delete;

  simdjson::dom::element root() const { return root_; }

 private:
  simdjson::dom::parser parser_;
  simdjson::dom::element root_;
};
