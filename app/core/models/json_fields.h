// Reading one JSON object into a record: the shared rules of every reader.
//
// A record's keys are looked up in one pass over the object through a small
// hash table built at compile time, so decoding stays close to the parser's
// own speed. A key whose value is null counts as missing.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include <simdjson.h>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace record_json {

inline constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

// Byte equality of two short texts of equal length, without a library call.
constexpr bool sameBytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Length and three characters tell a record's keys apart well enough; the
// table resolves the rare collision by probing.
constexpr std::uint32_t keyHash(std::string_view key) {
  if (key.empty()) return 0;
  const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(key[i])); };
  const std::uint32_t h =
      static_cast<std::uint32_t>(key.size()) ^ (at(0) << 6) ^ (at(key.size() / 2) << 13) ^ (at(key.size() - 1) << 20);
  return (h * 0x9E3779B1u) >> 16;
}

template <std::size_t N>
class KeyTable {
 public:
  static_assert(N > 0 && N <= 64, "a record reads at most 64 keys");
  static constexpr std::size_t kSlots = N <= 4 ? 8 : N <= 8 ? 16 : N <= 16 ? 32 : N <= 32 ? 64 : 128;

  constexpr explicit KeyTable(const std::array<std::string_view, N>& keys) : keys_(keys) {
    for (auto& slot : slots_) slot = -1;
    for (std::size_t i = 0; i < N; ++i) {
      std::size_t s = keyHash(keys_[i]) & (kSlots - 1);
      while (slots_[s] >= 0) s = (s + 1) & (kSlots - 1);
      slots_[s] = static_cast<std::int8_t>(i);
    }
  }

  // Index of `key`, or kNoKey.
  constexpr std::size_t find(std::string_view key) const {
    std::size_t s = keyHash(key) & (kSlots - 1);
    while (slots_[s] >= 0) {
      const std::string_view candidate = keys_[slots_[s]];
      if (candidate.size() == key.size() && sameBytes(candidate.data(), key.data(), key.size()))
        return static_cast<std::size_t>(slots_[s]);
      s = (s + 1) & (kSlots - 1);
    }
    return kNoKey;
  }

  // Compile-time index of a key the record reads; a misspelt key does not compile.
  consteval std::size_t at(std::string_view key) const {
    for (std::size_t i = 0; i < N; ++i)
      if (keys_[i] == key) return i;
    throw "key not in the record's table";
  }

  constexpr std::string_view name(std::size_t index) const { return keys_[index]; }
  constexpr const std::string_view* names() const { return keys_.data(); }
  static constexpr std::size_t size() { return N; }

 private:
  std::array<std::string_view, N> keys_;
  std::array<std::int8_t, kSlots> slots_{};
};

template <class... S>
constexpr auto keyTable(S... keys) {
  return KeyTable<sizeof...(S)>(std::array<std::string_view, sizeof...(S)>{std::string_view(keys)...});
}

// UTF-8 text in, QString out.
inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The same, but short texts seen recently on this thread share one QString:
// statuses, types, doctors, dates and times repeat across thousands of
// bookings, and sharing spares an allocation and a conversion for each. A
// text is shared from its second sighting on, so values that never repeat
// (identifiers) cost no more than their conversion.
QString sharedText(std::string_view utf8);

// The per-thread cache behind sharedText.
class SharedTexts;

// Whether a field's values repeat across records (and so are worth sharing).
enum class Values { distinct, repeated };

// The text form of any value: a text as it is, 14 as "14", 14.5 as "14.5",
// 35.0 as "35.0", true as "true", lists and objects as their JSON text.
std::string textFormOf(simdjson::dom::element value);

// What a whole number written past the 64-bit range gives: no value, or the
// nearest 64-bit bound (for a caller that only has to tell it is out of its range).
enum class Overflow { none, saturate };

// A whole number from text: optional sign and decimal digits, surrounding
// blanks allowed; no value when that fails.
std::optional<std::int64_t> parseWholeNumber(std::string_view text, Overflow overflow = Overflow::none);

// A JSON integer unchanged, anything else through its text form.
std::optional<std::int64_t> wholeNumberOf(simdjson::dom::element value, Overflow overflow = Overflow::none);

// The per-record view of one object: which keys it has and their values.
class FieldReader {
 public:
  bool has(std::size_t key) const { return key != kNoKey && (present_ >> key) & 1u; }
  // The first of `keys` that counts, else kNoKey ("a, else b").
  std::size_t first(std::initializer_list<std::size_t> keys) const;

  // Each gives no value when the key does not count, and throws ModelFormatError
  // when the value is of the wrong kind:
  //   text: must be a text; textForm: any value, as its text form;
  //   wholeNumber: never throws; number: an integer or a real;
  //   integer: must be an integer within 64 bits; flag: must be true or false;
  //   strictDate: a text that parses; textFormList: a list, items as text
  //   forms (shared); list: must be a list; raw: the value as it is.
  std::optional<QString> text(std::size_t key, Values values = Values::distinct) const {
    if (!has(key)) return std::nullopt;
    std::string_view s;
    if (values_[key].get_string().get(s) != simdjson::SUCCESS) fail(key, "must be a text");
    return values == Values::repeated ? sharedText(s) : toQString(s);
  }
  std::optional<QString> textForm(std::size_t key, Values values = Values::distinct) const;
  std::optional<std::int64_t> wholeNumber(std::size_t key, Overflow overflow = Overflow::none) const;
  std::optional<double> number(std::size_t key) const;
  std::optional<std::int64_t> integer(std::size_t key) const;
  std::optional<bool> flag(std::size_t key) const;
  std::optional<QDateTime> strictDate(std::size_t key) const;
  std::optional<QStringList> textFormList(std::size_t key) const;
  std::optional<simdjson::dom::array> list(std::size_t key) const;
  std::optional<simdjson::dom::element> raw(std::size_t key) const;

  [[noreturn]] void fail(std::size_t key, const char* what) const;

 protected:
  FieldReader(const char* record, simdjson::dom::element* values, const std::string_view* names)
      : record_(record), values_(values), names_(names) {}
  static simdjson::dom::object requireObject(const char* record, simdjson::dom::element json);

  const char* record_;
  simdjson::dom::element* values_;
  const std::string_view* names_;
  std::uint64_t present_ = 0;
};

// A record's texts, converted together into one block of memory that they
// all reference: a booking has up to 16 texts, and one allocation for all of
// its new ones instead of one each spares the heap most of its work when a
// list is decoded and again when it goes. Repeated values are shared as by
// sharedText. One text kept after its record goes keeps the block alive.
//
//   RecordTexts texts(fields);
//   texts.text(out.name, key("name"), QStringLiteral("Unknown"));
//   texts.finish();  // the targets are set here
class RecordTexts {
 public:
  explicit RecordTexts(const FieldReader& fields);
  RecordTexts(const RecordTexts&) = delete;
  RecordTexts& operator=(const RecordTexts&) = delete;

  // `target` gets the key's text, or `fallback` when the key does not count;
  // true when it counts. Throws ModelFormatError when the value is not a text.
  bool text(QString& target, std::size_t key, QString fallback = {}, Values values = Values::distinct);
  // No value when the key does not count.
  bool text(std::optional<QString>& target, std::size_t key, Values values = Values::distinct);
  // Any value, as its text form (FieldReader::textForm).
  bool textForm(QString& target, std::size_t key, QString fallback = {}, Values values = Values::distinct);

  // Converts the texts still waiting: their targets stay empty until this
  // and must stay where they are. The record's JSON must still be alive.
  void finish();

 private:
  // `anyKind`: a value of another kind than a text gives its text form.
  bool read(QString& target, std::size_t key, QString fallback, Values values, bool anyKind);
  void put(QString& target, std::string_view utf8, Values values);

  struct Waiting {
    QString* target;
    std::string_view utf8;
  };
  const FieldReader& fields_;
  SharedTexts& shared_;
  std::array<Waiting, 16> waiting_;  // a booking's texts; any further ones are converted alone
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;
};

template <std::size_t N>
class JsonFields : public FieldReader {
 public:
  // Throws ModelFormatError when `json` is not an object. For a key that
  // occurs twice the last occurrence counts, as in JavaScript. `table` must
  // outlive the reader.
  JsonFields(const char* record, simdjson::dom::element json, const KeyTable<N>& table)
      : FieldReader(record, nullptr, table.names()) {
    values_ = storage_.data();
    for (auto field : requireObject(record, json)) {
      const std::size_t k = table.find(field.key);
      if (k == kNoKey) continue;
      const std::uint64_t bit = std::uint64_t(1) << k;
      if (field.value.is_null()) {
        present_ &= ~bit;
      } else {
        storage_[k] = field.value;
        present_ |= bit;
      }
    }
  }

 private:
  std::array<simdjson::dom::element, N> storage_;
};

}  // namespace record_json
