/*
 * Parses whole answers and fetches members from them. Every simdjson failure or wrong kind is
 * turned into ModelFormatError.
 */
#include "core/models/record_decoding.h"

#include <string>

namespace record_json {

simdjson::dom::element parseShared(std::string_view text) {
  // There is one parser per thread. The root it returns points into this parser's buffers and is
  // overwritten by the next parse on the same thread.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (auto error = parser.parse(text.data(), text.size()).get(root))
    throw ModelFormatError(std::string("malformed JSON: ") + simdjson::error_message(error));
  return root;
}

simdjson::dom::array requireList(simdjson::dom::element value) {
  simdjson::dom::array array;
  if (value.get_array().get(array) != simdjson::SUCCESS) throw ModelFormatError("expected a JSON list");
  return array;
}

}  // namespace record_json

std::optional<simdjson::dom::element> jsonMember(simdjson::dom::element object, std::string_view key) {
  simdjson::dom::object members;
  // A value that is not an object throws, so nullopt always means the key is absent or null.
  if (object.get_object().get(members) != simdjson::SUCCESS) throw ModelFormatError("expected a JSON object");
  simdjson::dom::element value;
  // A member that is present but null reads like a missing one, as record readers treat null.
  if (members.at_key(key).get(value) != simdjson::SUCCESS || value.is_null()) return std::nullopt;
  return value;
}
