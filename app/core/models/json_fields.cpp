#include "core/models/json_fields.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "core/models/iso_date.h"
#include "core/models/model_format_error.h"

namespace record_json {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

const char* kindName(simdjson::dom::element_type type) {
  using T = simdjson::dom::element_type;
  switch (type) {
    case T::ARRAY: return "a list";
    case T::OBJECT: return "an object";
    case T::INT64:
    case T::UINT64: return "an integer";
    case T::DOUBLE: return "a real number";
    case T::STRING: return "a text";
    case T::BOOL: return "a flag";
    case T::NULL_VALUE: return "null";
  }
  return "unknown";
}

std::string realText(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string out(buffer, end);
  // A real keeps a fraction in its text form, so 35.0 never reads like the integer 35.
  if (out.find_first_of(".en") == std::string::npos) out += ".0";
  return out;
}

constexpr std::size_t kSharedMaxLength = 32;
constexpr std::size_t kSharedSlots = 1024;

std::uint64_t shortTextHash(std::string_view text) {
  std::uint64_t h = text.size() * 0x9E3779B97F4A7C15ull;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  if (i < text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, text.size() - i);
    h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
  }
  return h ^ (h >> 29);
}

struct SharedSlot {
  std::uint64_t hash = 0;
  std::size_t length = 0;
  char bytes[kSharedMaxLength];
  QString value;
};

}  // namespace

QString sharedText(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > kSharedMaxLength) return toQString(utf8);
  thread_local std::array<SharedSlot, kSharedSlots> cache;
  const std::uint64_t hash = shortTextHash(utf8);
  SharedSlot& slot = cache[hash & (kSharedSlots - 1)];
  if (slot.hash == hash && slot.length == utf8.size() && sameBytes(slot.bytes, utf8.data(), utf8.size()))
    return slot.value;
  slot.hash = hash;
  slot.length = utf8.size();
  std::memcpy(slot.bytes, utf8.data(), utf8.size());
  slot.value = toQString(utf8);
  return slot.value;
}

std::string textFormOf(simdjson::dom::element value) {
  using T = simdjson::dom::element_type;
  switch (value.type()) {
    case T::STRING: return std::string(value.get_string().value_unsafe());
    case T::INT64: return std::to_string(value.get_int64().value_unsafe());
    case T::UINT64: return std::to_string(value.get_uint64().value_unsafe());
    case T::DOUBLE: return realText(value.get_double().value_unsafe());
    case T::BOOL: return value.get_bool().value_unsafe() ? "true" : "false";
    case T::NULL_VALUE: return "null";
    case T::ARRAY:
    case T::OBJECT: return simdjson::minify(value);
  }
  return {};
}

std::optional<std::int64_t> parseWholeNumber(std::string_view text, Overflow overflow) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    if (overflow == Overflow::none) return std::nullopt;
    return text.front() == '-' ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> wholeNumberOf(simdjson::dom::element value, Overflow overflow) {
  std::int64_t integer = 0;
  if (value.get_int64().get(integer) == simdjson::SUCCESS) return integer;
  // Only integers past the signed range are kept unsigned by the parser.
  if (value.is_uint64()) {
    if (overflow == Overflow::none) return std::nullopt;
    return std::numeric_limits<std::int64_t>::max();
  }
  if (value.is_string()) return parseWholeNumber(value.get_string().value_unsafe(), overflow);
  return parseWholeNumber(textFormOf(value), overflow);
}

std::size_t FieldReader::first(std::initializer_list<std::size_t> keys) const {
  for (std::size_t k : keys)
    if (has(k)) return k;
  return kNoKey;
}

void FieldReader::fail(std::size_t key, const char* what) const {
  std::string message = std::string(record_) + ": \"" + std::string(names_[key]) + "\" " + what;
  if (has(key)) message += std::string(", not ") + kindName(values_[key].type());
  throw ModelFormatError(message);
}

simdjson::dom::object FieldReader::requireObject(const char* record, simdjson::dom::element json) {
  simdjson::dom::object object;
  if (json.get_object().get(object) != simdjson::SUCCESS)
    throw ModelFormatError(std::string(record) + ": expected a JSON object, not " + kindName(json.type()));
  return object;
}

std::optional<simdjson::dom::element> FieldReader::raw(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  return values_[key];
}

namespace {
QString convert(std::string_view utf8, Values values) {
  return values == Values::repeated ? sharedText(utf8) : toQString(utf8);
}
}  // namespace

std::optional<QString> FieldReader::textForm(std::size_t key, Values values) const {
  if (!has(key)) return std::nullopt;
  std::string_view s;
  if (values_[key].get_string().get(s) == simdjson::SUCCESS) return convert(s, values);
  return convert(textFormOf(values_[key]), values);
}

std::optional<std::int64_t> FieldReader::wholeNumber(std::size_t key, Overflow overflow) const {
  if (!has(key)) return std::nullopt;
  return wholeNumberOf(values_[key], overflow);
}

std::optional<double> FieldReader::number(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  const simdjson::dom::element& v = values_[key];
  double value = 0;
  // get_double also converts both kinds of integer.
  if (!v.is_number() || v.get_double().get(value) != simdjson::SUCCESS) fail(key, "must be a number");
  return value;
}

std::optional<std::int64_t> FieldReader::integer(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  const simdjson::dom::element& v = values_[key];
  if (!v.is_int64() && !v.is_uint64()) fail(key, "must be an integer");
  std::int64_t value = 0;
  if (v.get_int64().get(value) != simdjson::SUCCESS) fail(key, "is out of range");
  return value;
}

std::optional<bool> FieldReader::flag(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  bool value = false;
  if (values_[key].get_bool().get(value) != simdjson::SUCCESS) fail(key, "must be true or false");
  return value;
}

std::optional<QDateTime> FieldReader::strictDate(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  std::string_view s;
  if (values_[key].get_string().get(s) != simdjson::SUCCESS) fail(key, "must be a date text");
  auto moment = iso_date::parse(s);
  if (!moment) fail(key, "is not an ISO 8601 date");
  return moment;
}

std::optional<simdjson::dom::array> FieldReader::list(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  simdjson::dom::array array;
  if (values_[key].get_array().get(array) != simdjson::SUCCESS) fail(key, "must be a list");
  return array;
}

std::optional<QStringList> FieldReader::textFormList(std::size_t key) const {
  auto array = list(key);
  if (!array) return std::nullopt;
  QStringList out;
  out.reserve(static_cast<qsizetype>(array->size()));
  for (simdjson::dom::element item : *array) {
    std::string_view s;
    if (item.get_string().get(s) == simdjson::SUCCESS)
      out.append(sharedText(s));
    else
      out.append(sharedText(textFormOf(item)));
  }
  return out;
}

}  // namespace record_json
