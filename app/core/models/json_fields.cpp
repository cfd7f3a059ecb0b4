/*
 * Reads typed values out of one JSON record's fields for the model classes and turns UTF-8 texts
 * into QStrings cheaply. FieldReader looks up each value by its index in a key table. An absent
 * key gives nothing; a value of the wrong kind throws ModelFormatError naming the record, the key
 * and the kind found. Texts marked repeated go through a per-thread cache that lets equal short
 * texts share one QString. RecordTexts also queues a record's other texts and converts them
 * together in finish, which must run before the targets it was given are read.
 */
#include "core/models/json_fields.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include <QStringDecoder>

#include "core/models/iso_date.h"
#include "core/models/model_format_error.h"
#include "core/models/text_block.h"

namespace record_json {
namespace {

// The six C-locale white-space characters, trimmed around whole numbers.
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
  // to_chars writes the shortest text that reads back to the same double, such as "35" for 35.0
  // and "0.5" for 0.5.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string out(buffer, end);
  // A real keeps a fraction in its text form, so 35.0 never reads like the integer 35.
  if (out.find_first_of(".en") == std::string::npos) out += ".0";
  return out;
}

// Only texts of 1 to 32 bytes are cached, so each one fits in a slot's byte array.
constexpr std::size_t kSharedMaxLength = 32;
// Must stay a power of two, because find picks a slot by masking the hash with kSharedSlots - 1.
constexpr std::size_t kSharedSlots = 1024;

std::uint64_t shortTextWord(const char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, count);
  return word;
}

// A text of 1 to kSharedMaxLength bytes. The words cover every byte, the last
// one overlapping its neighbour when the length is not a multiple of its
// size, so no load needs a byte-by-byte tail.
std::uint64_t shortTextHash(std::string_view text) {
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
  const auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  };
  // For 12 bytes the loop mixes bytes 0 to 7 and the last word mixes bytes 4 to 11. For exactly 8
  // bytes the loop is skipped and one word covers them all.
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) mix(shortTextWord(p + i, 8));
    mix(shortTextWord(p + n - 8, 8));
  } else if (n >= 4) {
    // For 4 to 7 bytes, the first four and the last four bytes, which overlap when n is under 8,
    // fill the two halves of one word.
    mix(shortTextWord(p, 4) | shortTextWord(p + n - 4, 4) << 32);
  } else {
    // For 1 to 3 bytes, the first, middle and last bytes are used; n must be at least 1, which
    // find ensures.
    mix(std::uint64_t(static_cast<unsigned char>(p[0])) | std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 |
        std::uint64_t(static_cast<unsigned char>(p[n - 1])) << 16);
  }
  return h ^ (h >> 29);
}

}  // namespace

// Direct-mapped: each hash owns one slot, so a different text landing in the same slot replaces
// the one held there. A text is shared only from its second sighting on.
class SharedTexts {
 public:
  // The shared value of `utf8` when it was seen before, else null (and it
  // is remembered).
  const QString* find(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > kSharedMaxLength) return nullptr;
    const std::uint64_t hash = shortTextHash(utf8);
    Slot& slot = slots_[hash & (kSharedSlots - 1)];
    // A hit needs equal hash, length and bytes, so a hash collision never returns another text's
    // value. On the second sighting the QString is built and kept, and later sightings copy it.
    if (slot.hash == hash && slot.length == utf8.size() && std::memcmp(slot.bytes, utf8.data(), utf8.size()) == 0) {
      if (slot.value.isNull()) slot.value = toQString(utf8);
      return &slot.value;
    }
    // On a miss the bytes are remembered but no QString is built, so a text seen only once costs
    // no conversion here.
    slot.hash = hash;
    slot.length = utf8.size();
    std::memcpy(slot.bytes, utf8.data(), utf8.size());
    slot.value = QString();
    return nullptr;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t length = 0;
    char bytes[kSharedMaxLength];
    QString value;  // null while the text has been seen once
  };
  std::array<Slot, kSharedSlots> slots_;
};

namespace {

SharedTexts& sharedTexts() {
  // thread_local gives each thread its own cache, so find needs no locking.
  thread_local SharedTexts texts;
  return texts;
}

}  // namespace

// Returns a copy of the cached QString while the text is still in its slot, and otherwise a fresh
// conversion.
QString sharedText(std::string_view utf8) {
  if (const QString* shared = sharedTexts().find(utf8)) return *shared;
  return toQString(utf8);
}

// Integers are written in decimal, reals through realText, flags as true or false, and null as
// "null". Lists and objects become minified JSON, so [1, 2] gives "[1,2]".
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

// Accepts decimal digits with an optional sign and surrounding blanks: " 42 " and "+42" give 42,
// "-42" gives −42, and "+-4", "4.0", "0x10" and "" give nothing.
std::optional<std::int64_t> parseWholeNumber(std::string_view text, Overflow overflow) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but not a plus, so the plus is stripped here, and "+-" is refused
  // explicitly.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The empty check is needed because on empty text from_chars stops at the start, which is also
  // the end.
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  // On overflow from_chars still consumes every digit, so the end check above passes. With any
  // mode but none the sign picks the bound, so "-99999999999999999999" gives the int64 minimum.
  if (ec == std::errc::result_out_of_range) {
    if (overflow == Overflow::none) return std::nullopt;
    return text.front() == '-' ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

// Integers pass as they are and numeric texts go through parseWholeNumber. Any other kind goes
// through its text form, so a real such as 35.0 ("35.0"), a flag or a list gives nothing instead
// of throwing.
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

// A later key is used only when every earlier one is absent; with none present this gives kNoKey.
std::size_t FieldReader::first(std::initializer_list<std::size_t> keys) const {
  for (std::size_t k : keys)
    if (has(k)) return k;
  return kNoKey;
}

// Always throws. For an absent key the message reads like Invoice: "amount" is required; for a
// present key it adds the kind found, such as ", not a text".
void FieldReader::fail(std::size_t key, const char* what) const {
  std::string message = std::string(record_) + ": \"" + std::string(names_[key]) + "\" " + what;
  if (has(key)) message += std::string(", not ") + kindName(values_[key].type());
  throw ModelFormatError(message);
}

// Throws when the record is not an object, naming the kind it is.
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

// Writes the UTF-16 of `utf8` to `out` (at most one unit a byte) and gives
// its length. ASCII, nearly every text, is widened by a plain loop; the rest
// goes through a stateless decoder, which gives what QString::fromUtf8 gives.
qsizetype toUtf16(std::string_view utf8, char16_t* out) {
  std::size_t i = 0;
  for (; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 0x80) break;
    out[i] = byte;
  }
  if (i == utf8.size()) return static_cast<qsizetype>(i);
  // At the first non-ASCII byte the whole text is decoded again from its start, overwriting the
  // units already widened; out must hold utf8.size() units.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QChar* begin = reinterpret_cast<QChar*>(out);
  QChar* end = decoder.appendToBuffer(begin, QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  return end - begin;
}

}  // namespace

// Holds the creating thread's cache by reference.
RecordTexts::RecordTexts(const FieldReader& fields) : fields_(fields), shared_(sharedTexts()) {}

// For a text with a fallback: an absent key puts the fallback in target and gives false.
bool RecordTexts::text(QString& target, std::size_t key, QString fallback, Values values) {
  return read(target, key, std::move(fallback), values, false);
}

// An absent key empties the optional. A present key gives it a value to fill, which may happen
// only at finish.
bool RecordTexts::text(std::optional<QString>& target, std::size_t key, Values values) {
  if (!fields_.has(key)) {
    target.reset();
    return false;
  }
  return read(target.emplace(), key, QString(), values, false);
}

// Like text, but a value of any kind is taken in its text form instead of throwing, so 42 gives
// "42".
bool RecordTexts::textForm(QString& target, std::size_t key, QString fallback, Values values) {
  return read(target, key, std::move(fallback), values, true);
}

// Gives true whenever the key is present. A non-text value with anyKind false throws through fail
// before target is touched.
bool RecordTexts::read(QString& target, std::size_t key, QString fallback, Values values, bool anyKind) {
  const std::optional<simdjson::dom::element> value = fields_.raw(key);
  if (!value) {
    target = std::move(fallback);
    return false;
  }
  std::string_view s;
  if (value->get_string().get(s) == simdjson::SUCCESS)
    put(target, s, values);
  else if (anyKind)
    target = convert(textFormOf(*value), values);  // the text form is a temporary: converted at once
  else
    fields_.fail(key, "must be a text");
  return true;
}

// A repeated text found in the cache is assigned at once. Anything else, including a first
// sighting the cache has just remembered, is queued with its target pointer and UTF-8 view, and
// both must stay valid until finish. Empty texts and texts that find the queue full are converted
// at once.
void RecordTexts::put(QString& target, std::string_view utf8, Values values) {
  if (values == Values::repeated) {
    if (const QString* shared = shared_.find(utf8)) {
      target = *shared;
      return;
    }
  }
  if (utf8.empty() || count_ == waiting_.size()) {
    target = toQString(utf8);
    return;
  }
  waiting_[count_++] = {&target, utf8};
  bytes_ += utf8.size();
}

// Converts every queued text into one block sized for all of them, then assigns each target. "ab"
// and "é" (2 bytes) queue 4 bytes, so 4 + 2 = 6 units are reserved. The counters are reset so
// another batch can be gathered.
void RecordTexts::finish() {
  if (count_ == 0) return;
  // A UTF-8 byte gives at most one UTF-16 unit, and every text is followed
  // by the null a QString's data ends with.
  TextBlock block(static_cast<qsizetype>(bytes_ + count_), static_cast<int>(count_));
  for (std::size_t i = 0; i < count_; ++i) *waiting_[i].target = block.take(toUtf16(waiting_[i].utf8, block.next()));
  count_ = 0;
  bytes_ = 0;
}

// Accepts any kind: a text is converted directly, and any other value goes through textFormOf.
std::optional<QString> FieldReader::textForm(std::size_t key, Values values) const {
  if (!has(key)) return std::nullopt;
  std::string_view s;
  if (values_[key].get_string().get(s) == simdjson::SUCCESS) return convert(s, values);
  return convert(textFormOf(values_[key]), values);
}

// Never throws: a value that does not read as a whole number gives nothing, the same as an absent
// key.
std::optional<std::int64_t> FieldReader::wholeNumber(std::size_t key, Overflow overflow) const {
  if (!has(key)) return std::nullopt;
  return wholeNumberOf(values_[key], overflow);
}

// Reals and both kinds of integer are accepted; a numeric text such as "12" throws.
std::optional<double> FieldReader::number(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  const simdjson::dom::element& v = values_[key];
  double value = 0;
  // get_double also converts both kinds of integer.
  if (!v.is_number() || v.get_double().get(value) != simdjson::SUCCESS) fail(key, "must be a number");
  return value;
}

// Only JSON integers: 3.0 or "3" throws "must be an integer", and an unsigned value past the int64
// maximum throws "is out of range".
std::optional<std::int64_t> FieldReader::integer(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  const simdjson::dom::element& v = values_[key];
  if (!v.is_int64() && !v.is_uint64()) fail(key, "must be an integer");
  std::int64_t value = 0;
  if (v.get_int64().get(value) != simdjson::SUCCESS) fail(key, "is out of range");
  return value;
}

// Only true or false are accepted; 0, 1 and "true" throw.
std::optional<bool> FieldReader::flag(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  bool value = false;
  if (values_[key].get_bool().get(value) != simdjson::SUCCESS) fail(key, "must be true or false");
  return value;
}

// Throws both for a non-text value and for a text that iso_date::parse rejects; an absent key
// still gives nothing.
std::optional<QDateTime> FieldReader::strictDate(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  std::string_view s;
  if (values_[key].get_string().get(s) != simdjson::SUCCESS) fail(key, "must be a date text");
  auto moment = iso_date::parse(s);
  if (!moment) fail(key, "is not an ISO 8601 date");
  return moment;
}

// Only the value itself must be a list; its items may be of any kind.
std::optional<simdjson::dom::array> FieldReader::list(std::size_t key) const {
  if (!has(key)) return std::nullopt;
  simdjson::dom::array array;
  if (values_[key].get_array().get(array) != simdjson::SUCCESS) fail(key, "must be a list");
  return array;
}

// Each item becomes a shared text, and a non-text item is taken by its text form, so [1, "M"]
// gives "1" and "M". Order and duplicates are kept.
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
