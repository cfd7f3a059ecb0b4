// Whole answers into records in one call: the text is parsed once with
// simdjson and every record is read straight from the parsed elements.
//
//   std::vector<Appointment> list = decodeList<Appointment>(body);
//   User user = decodeObject<User>(storedText);
//   JsonDocument doc(body);  // when members are needed
//   auto stats = listFromJson<ReportSummary>(jsonMember(doc.root(), "stats"));
//
// Everything throws ModelFormatError on malformed JSON, a value of the wrong
// kind or a record that cannot be read.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "core/models/model_format_error.h"

namespace record_json {

// Parses into a parser kept per thread, so repeated answers reuse its
// buffers. The element is valid until the next parseShared on this thread;
// records never call it, so decodeList and decodeObject are safe.
simdjson::dom::element parseShared(std::string_view text);

simdjson::dom::array requireList(simdjson::dom::element value);

}  // namespace record_json

// The member `key` of an object, no value when it is missing or null.
// Throws ModelFormatError when `object` is not an object.
std::optional<simdjson::dom::element> jsonMember(simdjson::dom::element object, std::string_view key);

// Every element of a list, each read with T::fromJson; fails when `list` is not a list.
template <class T>
std::vector<T> listFromJson(simdjson::dom::element list) {
  const simdjson::dom::array items = record_json::requireList(list);
  std::vector<T> out;
  out.reserve(items.size());
  for (simdjson::dom::element item : items) out.push_back(T::fromJson(item));
  return out;
}

// A missing or null member reads as an empty list.
template <class T>
std::vector<T> listFromJson(const std::optional<simdjson::dom::element>& list) {
  if (!list) return {};
  return listFromJson<T>(*list);
}

template <class T>
std::vector<T> decodeList(std::string_view text) {
  return listFromJson<T>(record_json::parseShared(text));
}

template <class T>
T decodeObject(std::string_view text) {
  return T::fromJson(record_json::parseShared(text));
}
