// JSON kept raw (doctor and availability maps, dashboard lists, realtime
// payloads): simdjson's parse turned into nlohmann::ordered_json.
#pragma once

#include <string_view>

#include <simdjson.h>
#include <nlohmann/json.hpp>

// Integers stay integers (unsigned past the signed range), reals stay reals
// (35.0 is a real), key order is kept; a key that occurs twice keeps its
// first place and its last value.
nlohmann::ordered_json toOrderedJson(simdjson::dom::element value);

// The whole text through simdjson and toOrderedJson. Throws ModelFormatError
// when the text is not JSON.
nlohmann::ordered_json parseOrderedJson(std::string_view text);
