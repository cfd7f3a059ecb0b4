/*
 * Turns the frames of one WebSocket connection into their meaning. decodeText requires the
 * Engine.IO open packet first and keeps its handshake, reports close, ping, pong and noop frames,
 * and hands the body of each '4' frame to parseSocketIoPacket. A packet that announces attachments
 * waits in pending_ while decodeBinary collects one buffer per binary frame; once all have come,
 * each buffer takes the place of its placeholder. Every failure in the decoder goes through fail,
 * which drops any half-built packet, so the caller closes the connection and calls reset before
 * using the decoder again.
 */
#include "realtime/socket_io_decoder.h"

#include <climits>
#include <set>
#include <utility>

namespace realtime {

namespace {

using Json = nlohmann::ordered_json;

// Deeper JSON than any server event needs; bounded so that copying or
// destroying a hostile payload cannot exhaust the stack.
constexpr int kMaxJsonDepth = 64;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <typename T>
std::optional<T> rejected(std::string* error, const char* message) {
  if (error) *error = message;
  return std::nullopt;
}

// Tracks bracket depth outside JSON strings, skipping escaped characters, and fails as soon as an
// opening bracket goes past `limit`. With limit 64, 65 '[' in a row fail at the 65th. Brackets
// inside strings do not count, so "[\"[[\"]" reaches depth 1. Unbalanced or malformed text still
// passes here and is left to the JSON parser.
bool nestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Reads decimal digits at text[pos...]; fails on overflow of `limit`.
std::optional<std::uint64_t> readNumber(std::string_view text, std::size_t& pos, std::uint64_t limit) {
  // The test below checks value * 10 + digit > limit without overflowing. With limit INT_MAX
  // (2147483647), value 214748364 and digit 8 gives (2147483647 - 8) / 10 = 214748363, so it
  // fails; digit 7 gives 214748364 and is accepted. On success pos stops at the first non-digit.
  std::uint64_t value = 0;
  const std::size_t start = pos;
  while (pos < text.size() && isDigit(text[pos])) {
    const auto digit = static_cast<std::uint64_t>(text[pos] - '0');
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
    ++pos;
  }
  // No digits at all is a failure too, so an empty count or ack id is rejected.
  if (pos == start) return std::nullopt;
  return value;
}

bool isPlaceholder(const Json& value) {
  // Only an object whose "_placeholder" is the boolean true counts; "_placeholder": 1 does not.
  if (!value.is_object()) return false;
  const auto it = value.find("_placeholder");
  return it != value.end() && it->is_boolean() && it->get<bool>();
}

// Calls visit(node) on every placeholder, without recursion; stops when
// visit returns false.
template <typename Visit>
bool forEachPlaceholder(Json& root, Visit&& visit) {
  // A placeholder's own children are never pushed, so when visit replaces a placeholder, every
  // pointer still on the stack stays valid.
  std::vector<Json*> stack{&root};
  while (!stack.empty()) {
    Json* node = stack.back();
    stack.pop_back();
    if (isPlaceholder(*node)) {
      if (!visit(*node)) return false;
    } else if (node->is_array() || node->is_object()) {
      for (auto& child : *node) stack.push_back(&child);
    }
  }
  return true;
}

std::optional<std::size_t> placeholderIndex(const Json& placeholder) {
  const auto it = placeholder.find("num");
  // "num" must be a non-negative integer; the range against the attachment count is checked by the
  // caller.
  if (it == placeholder.end() || !it->is_number_integer()) return std::nullopt;
  const auto num = it->get<std::int64_t>();
  if (num < 0) return std::nullopt;
  return static_cast<std::size_t>(num);
}

// Every placeholder names one attachment, each attachment exactly once.
bool placeholdersMatch(Json& data, int attachments) {
  // With 2 attachments, nums {0, 1} pass. {0, 0} fails on the second insert, {2} fails the range,
  // and {0} alone fails the size test. With 0 attachments, only data without any placeholder
  // passes.
  std::set<std::size_t> seen;
  const bool valid = forEachPlaceholder(data, [&](Json& node) {
    const auto index = placeholderIndex(node);
    return index && *index < static_cast<std::size_t>(attachments) && seen.insert(*index).second;
  });
  return valid && seen.size() == static_cast<std::size_t>(attachments);
}

bool payloadFits(const SocketIoPacket& packet) {
  const Json& data = packet.data;
  switch (packet.type) {
    // Disconnect must carry no JSON, because data stays null when no payload follows.
    case SocketIoPacketType::Connect: return data.is_object();
    case SocketIoPacketType::Disconnect: return data.is_null();
    case SocketIoPacketType::ConnectError: return data.is_object() || data.is_string();
    case SocketIoPacketType::Event:
    // An event needs an array whose first element is the event name as a string; takeEvent relies
    // on this.
    case SocketIoPacketType::BinaryEvent: return data.is_array() && !data.empty() && data.front().is_string();
    case SocketIoPacketType::Ack:
    case SocketIoPacketType::BinaryAck: return data.is_array();
  }
  return false;
}

bool carriesAckId(SocketIoPacketType type) {
  return type == SocketIoPacketType::Event || type == SocketIoPacketType::Ack ||
         type == SocketIoPacketType::BinaryEvent || type == SocketIoPacketType::BinaryAck;
}

bool needsAckId(SocketIoPacketType type) {
  return type == SocketIoPacketType::Ack || type == SocketIoPacketType::BinaryAck;
}

bool isBinary(SocketIoPacketType type) {
  return type == SocketIoPacketType::BinaryEvent || type == SocketIoPacketType::BinaryAck;
}

std::optional<int> positiveMs(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<std::int64_t>();
  // Their sum arms one timer, so each must stay below half the int range.
  if (value <= 0 || value > INT_MAX / 2) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

// Reads the parts in a fixed order: type digit, attachment count ending in '-' for binary types,
// namespace up to the first comma, ack id digits, then the JSON.
// "51-/chat,7[\"up\",{\"_placeholder\":true,\"num\":0}]" gives a BinaryEvent with 1 attachment,
// namespace "/chat", ack id 7 and a two-element array.
std::optional<SocketIoPacket> parseSocketIoPacket(std::string_view text, std::string* error) {
  if (text.empty()) return rejected<SocketIoPacket>(error, "empty packet");
  const char typeChar = text[0];
  if (typeChar < '0' || typeChar > '6') return rejected<SocketIoPacket>(error, "unknown packet type");

  SocketIoPacket packet;
  // The accepted digits '0' to '6' map one to one onto the enum values 0 to 6.
  packet.type = static_cast<SocketIoPacketType>(typeChar - '0');
  std::size_t pos = 1;

  if (isBinary(packet.type)) {
    const auto count = readNumber(text, pos, INT_MAX);
    if (!count || pos >= text.size() || text[pos] != '-') {
      return rejected<SocketIoPacket>(error, "bad attachment count");
    }
    packet.attachments = static_cast<int>(*count);
    ++pos;
  }

  // A namespace with no comma runs to the end of the text, so no ack id or JSON can follow it.
  if (pos < text.size() && text[pos] == '/') {
    const std::size_t comma = text.find(',', pos);
    const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    packet.nsp = std::string(text.substr(pos, end - pos));
    pos = comma == std::string_view::npos ? text.size() : comma + 1;
  }

  if (pos < text.size() && isDigit(text[pos])) {
    const auto id = readNumber(text, pos, UINT64_MAX);
    // Digits right after the namespace are always read as an ack id, so a Connect or Disconnect
    // packet with leading digits is rejected.
    if (!id || !carriesAckId(packet.type)) return rejected<SocketIoPacket>(error, "bad ack id");
    packet.ackId = *id;
  }
  if (needsAckId(packet.type) && !packet.ackId) return rejected<SocketIoPacket>(error, "ack without id");

  const std::string_view json = text.substr(pos);
  if (!json.empty()) {
    if (!nestingWithin(json, kMaxJsonDepth)) return rejected<SocketIoPacket>(error, "payload nested too deeply");
    // With exceptions disabled, bad JSON yields a discarded value instead of throwing.
    packet.data = Json::parse(json.begin(), json.end(), nullptr, false);
    if (packet.data.is_discarded()) return rejected<SocketIoPacket>(error, "invalid JSON payload");
  }
  if (!payloadFits(packet)) return rejected<SocketIoPacket>(error, "payload does not fit the packet type");
  if (isBinary(packet.type) && !placeholdersMatch(packet.data, packet.attachments)) {
    return rejected<SocketIoPacket>(error, "placeholders do not match the attachments");
  }
  return packet;
}

// Only sid, pingInterval, pingTimeout and maxPayload are read; any other keys are ignored.
std::optional<EngineIoHandshake> parseEngineIoHandshake(std::string_view json, std::string* error) {
  if (!nestingWithin(json, kMaxJsonDepth)) return rejected<EngineIoHandshake>(error, "open packet nested too deeply");
  const Json object = Json::parse(json.begin(), json.end(), nullptr, false);
  if (!object.is_object()) return rejected<EngineIoHandshake>(error, "open packet is not a JSON object");

  EngineIoHandshake handshake;
  const auto sid = object.find("sid");
  if (sid == object.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
    return rejected<EngineIoHandshake>(error, "open packet without sid");
  }
  handshake.sid = sid->get<std::string>();

  const auto interval = positiveMs(object, "pingInterval");
  const auto timeout = positiveMs(object, "pingTimeout");
  if (!interval || !timeout) return rejected<EngineIoHandshake>(error, "open packet without ping settings");
  handshake.pingIntervalMs = *interval;
  handshake.pingTimeoutMs = *timeout;

  const auto maxPayload = object.find("maxPayload");
  if (maxPayload == object.end() || !maxPayload->is_number_integer() || maxPayload->get<std::int64_t>() <= 0) {
    return rejected<EngineIoHandshake>(error, "open packet without maxPayload");
  }
  handshake.maxPayload = static_cast<std::size_t>(maxPayload->get<std::int64_t>());
  return handshake;
}

SocketIoEvent takeEvent(SocketIoPacket&& packet) {
  SocketIoEvent event;
  // Moves the name string out of the first element, then erases that element, so args keeps only
  // what followed the name.
  event.name = std::move(packet.data.front().get_ref<std::string&>());
  packet.data.erase(packet.data.begin());
  event.args = std::move(packet.data);
  return event;
}

DecodedFrame SocketIoDecoder::fail(std::string message) {
  // opened_ and the handshake survive a failure; only reset() clears them.
  pending_.reset();
  buffers_.clear();
  DecodedFrame frame;
  frame.kind = DecodedFrame::Kind::Error;
  frame.error = std::move(message);
  return frame;
}

DecodedFrame SocketIoDecoder::decodeText(std::string_view text) {
  // The size limit applies only after the open packet, since maxPayload comes from it.
  if (opened_ && text.size() > handshake_.maxPayload) return fail("frame larger than maxPayload");
  if (text.empty()) return fail("empty frame");
  // Any text frame that arrives while attachments are still outstanding is an error, whatever its
  // type.
  if (pending_) return fail("text frame while binary attachments are expected");
  const char type = text[0];
  const std::string_view rest = text.substr(1);
  if (!opened_ && type != '0') return fail("frame before the open packet");

  DecodedFrame frame;
  switch (type) {
    case '0': {
      if (opened_) return fail("second open packet");
      std::string error;
      auto handshake = parseEngineIoHandshake(rest, &error);
      if (!handshake) return fail(error);
      handshake_ = *handshake;
      opened_ = true;
      frame.kind = DecodedFrame::Kind::Open;
      frame.handshake = std::move(*handshake);
      return frame;
    }
    case '1': frame.kind = DecodedFrame::Kind::Close; return frame;
    case '2':
      frame.kind = DecodedFrame::Kind::Ping;
      frame.pingData = std::string(rest);
      return frame;
    case '3': frame.kind = DecodedFrame::Kind::Pong; return frame;
    case '4': {
      std::string error;
      auto packet = parseSocketIoPacket(rest, &error);
      if (!packet) return fail(error);
      // A binary packet with a count of 0 is returned at once, like a plain packet.
      if (packet->attachments > 0) {
        pending_ = std::move(packet);
        buffers_.clear();
        frame.kind = DecodedFrame::Kind::Pending;
        return frame;
      }
      frame.kind = DecodedFrame::Kind::Packet;
      frame.packet = std::move(*packet);
      return frame;
    }
    case '6': frame.kind = DecodedFrame::Kind::Noop; return frame;
    default: return fail("unexpected Engine.IO packet type");
  }
}

DecodedFrame SocketIoDecoder::decodeBinary(std::string_view bytes) {
  if (opened_ && bytes.size() > handshake_.maxPayload) return fail("frame larger than maxPayload");
  if (!pending_) return fail("binary frame without a packet expecting it");
  buffers_.emplace_back(bytes.begin(), bytes.end());
  DecodedFrame frame;
  // The default frame kind is Pending, so this reports that more attachments are still coming.
  if (buffers_.size() < static_cast<std::size_t>(pending_->attachments)) return frame;  // Pending

  // The parser checked every placeholder against the attachment count.
  forEachPlaceholder(pending_->data, [&](Json& node) {
    // Dereferencing is safe because the parser already checked the indices. Each index occurs
    // once, so no buffer is moved twice.
    node = Json::binary(std::move(buffers_[*placeholderIndex(node)]));
    return true;
  });
  frame.kind = DecodedFrame::Kind::Packet;
  frame.packet = std::move(*pending_);
  pending_.reset();
  buffers_.clear();
  return frame;
}

void SocketIoDecoder::reset() {
  // Returns the decoder to its state before any open packet, so the next connection must start
  // with one.
  opened_ = false;
  handshake_ = {};
  pending_.reset();
  buffers_.clear();
}

}  // namespace realtime
