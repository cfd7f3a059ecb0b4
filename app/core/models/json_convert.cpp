/*
 * Turns a simdjson DOM value into nlohmann::ordered_json, recursing by element type, so raw JSON
 * can be kept and edited. Objects are copied member by member, and a repeated key is merged into
 * its first place. parseOrderedJson joins the shared parser to this conversion.
 */
#include "core/models/json_convert.h"

#include <string>
#include <unordered_map>

#include "core/models/record_decoding.h"

namespace {

using Json = nlohmann::ordered_json;

// Small objects are filled by linear search, as ordered_json does itself;
// large ones index their keys so a hostile object cannot make this quadratic.
constexpr std::size_t kIndexedFrom = 16;

Json convertObject(simdjson::dom::object object) {
  Json out = Json::object();
  // Works on the ordered map's own storage, so the indexed path below can append without the map's
  // key search.
  auto& members = out.get_ref<Json::object_t&>();
  using Members = Json::object_t::Container;
  if (object.size() < kIndexedFrom) {
    // operator[] searches the ordered map, so a repeated key overwrites the value in its first
    // place.
    for (auto field : object) members[std::string(field.key)] = toOrderedJson(field.value);
    return out;
  }
  // The views point into the parsed document, which is alive for this loop; each key maps to its
  // member's position in members.
  std::unordered_map<std::string_view, std::size_t> index;
  index.reserve(object.size());
  for (auto field : object) {
    // A key seen before only replaces the value at its first position, giving the same result as
    // the small-object path.
    auto [slot, added] = index.try_emplace(field.key, members.size());
    if (added)
      members.Members::emplace_back(std::string(field.key), toOrderedJson(field.value));
    else
      members.Members::operator[](slot->second).second = toOrderedJson(field.value);
  }
  return out;
}

}  // namespace

Json toOrderedJson(simdjson::dom::element value) {
  using T = simdjson::dom::element_type;
  switch (value.type()) {
    case T::OBJECT: return convertObject(value.get_object().value_unsafe());
    case T::ARRAY: {
      const simdjson::dom::array items = value.get_array().value_unsafe();
      Json out = Json::array();
      out.get_ref<Json::array_t&>().reserve(items.size());
      for (simdjson::dom::element item : items) out.push_back(toOrderedJson(item));
      return out;
    }
    case T::STRING: return std::string(value.get_string().value_unsafe());
    case T::INT64: return value.get_int64().value_unsafe();
    case T::UINT64: return value.get_uint64().value_unsafe();
    case T::DOUBLE: return value.get_double().value_unsafe();
    case T::BOOL: return value.get_bool().value_unsafe();
    case T::NULL_VALUE: return nullptr;
  }
  return nullptr;
}

Json parseOrderedJson(std::string_view text) { return toOrderedJson(record_json::parseShared(text)); }
