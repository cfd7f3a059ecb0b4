/*
 * Parses the text once into an owned parser; root stays valid while this object lives.
 */
#include "core/models/json_document.h"

#include <string>

#include "core/models/model_format_error.h"

JsonDocument::JsonDocument(std::string_view text) {
  if (auto error = parser_.parse(text.data(), text.size()).get(root_))
    throw ModelFormatError(std::string("malformed JSON: ") + simdjson::error_message(error));
}
