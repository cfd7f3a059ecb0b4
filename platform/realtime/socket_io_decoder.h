#pragma once

// Decoding of what a Socket.IO server sends over the WebSocket transport:
// Engine.IO frames carrying Socket.IO packets
// `<type>[<attachments>-][<namespace>,][<ack id>][JSON]`, with binary
// attachments arriving as separate binary frames. Kept free of Qt so that it
// builds alone for fuzzing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace realtime {

enum class SocketIoPacketType : int {
  Connect = 0,
  Disconnect = 1,
  Event = 2,
  Ack = 3,
  ConnectError = 4,
  BinaryEvent = 5,
  BinaryAck = 6,
};

struct SocketIoPacket {
  SocketIoPacketType type = SocketIoPacketType::Connect;
  std::string nsp = "/";
  std::optional<std::uint64_t> ackId;
  int attachments = 0;
  // Null when the packet carries no JSON. Binary attachments, once assembled,
  // stand in place of their placeholders as JSON binary values.
  nlohmann::ordered_json data;
};

// The values of the Engine.IO open packet.
struct EngineIoHandshake {
  std::string sid;
  int pingIntervalMs = 0;
  int pingTimeoutMs = 0;
  std::size_t maxPayload = 0;
};

// An event packet split into its name and its arguments (a JSON array).
struct SocketIoEvent {
  std::string name;
  nlohmann::ordered_json args = nlohmann::ordered_json::array();
};

// What one frame from the server means.
struct DecodedFrame {
  enum class Kind {
    Pending,  // part of a packet whose binary attachments are still coming
    Open,
    Close,
    Ping,
    Pong,
    Noop,
    Packet,
    Error,
  };
  Kind kind = Kind::Pending;
  EngineIoHandshake handshake;  // Open
  std::string pingData;         // Ping: to be echoed in the pong
  SocketIoPacket packet;        // Packet
  std::string error;            // Error
};

// Parses the text of one Socket.IO packet (the part after the Engine.IO "4").
// On failure returns nothing and, when given, sets *error.
std::optional<SocketIoPacket> parseSocketIoPacket(std::string_view text, std::string* error = nullptr);

// Parses the JSON of an Engine.IO open packet.
std::optional<EngineIoHandshake> parseEngineIoHandshake(std::string_view json, std::string* error = nullptr);

// Takes the event name out of an Event or BinaryEvent packet (already
// validated by the parser); the rest of the array becomes the arguments.
SocketIoEvent takeEvent(SocketIoPacket&& packet);

// Decodes the frames of one connection in order. An Error result means the
// connection must be closed; reset() before the next connection.
class SocketIoDecoder {
 public:
  DecodedFrame decodeText(std::string_view frame);
  DecodedFrame decodeBinary(std::string_view bytes);
  void reset();

  bool opened() const { return opened_; }
  const EngineIoHandshake& handshake() const { return handshake_; }

 private:
  DecodedFrame fail(std::string message);

  bool opened_ = false;
  EngineIoHandshake handshake_;
  std::optional<SocketIoPacket> pending_;
  std::vector<std::vector<std::uint8_t>> buffers_;
};

}  // namespace realtime
