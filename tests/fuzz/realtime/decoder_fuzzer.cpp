// Feeds arbitrary frames to the realtime decoder and uses what comes out the
// way the client does. Input: frames separated by newlines; a line starting
// with "b" is a binary frame (the rest of the line), any other a text frame.
// Unless the first line is an open packet, a fixed one comes first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "realtime/socket_io_decoder.h"

namespace {

constexpr std::string_view kOpen =
    R"(0{"sid":"fuzz","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":512})";

void consume(realtime::DecodedFrame&& frame) {
  using Kind = realtime::DecodedFrame::Kind;
  if (frame.kind != Kind::Packet) return;
  realtime::SocketIoPacket& packet = frame.packet;
  if (packet.type == realtime::SocketIoPacketType::Event || packet.type == realtime::SocketIoPacketType::BinaryEvent) {
    realtime::SocketIoEvent event = realtime::takeEvent(std::move(packet));
    // Handlers copy payloads and log their text.
    const nlohmann::ordered_json copy = event.args;
    (void)copy.dump();
  } else {
    (void)packet.data.dump();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  realtime::SocketIoDecoder decoder;
  bool first = true;
  std::size_t pos = 0;
  while (pos <= input.size()) {
    std::size_t end = input.find('\n', pos);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(pos, end - pos);
    pos = end + 1;

    if (!decoder.opened() && !(first && line.starts_with('0'))) consume(decoder.decodeText(kOpen));
    first = false;
    realtime::DecodedFrame frame =
        line.starts_with('b') ? decoder.decodeBinary(line.substr(1)) : decoder.decodeText(line);
    // The client closes on an error and starts the next connection afresh.
    if (frame.kind == realtime::DecodedFrame::Kind::Error) {
      decoder.reset();
      continue;
    }
    consume(std::move(frame));
  }
  return 0;
}
