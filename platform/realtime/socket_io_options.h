#pragma once

namespace realtime {

// Timing of one realtime connection. The application keeps the defaults;
// tests shorten them.
struct SocketIoOptions {
  // Reconnection: the first delay, doubled per failed attempt up to the
  // maximum, each varied at random by up to this factor either way.
  int reconnectionDelayMs = 1000;
  int reconnectionDelayMaxMs = 5000;
  double randomizationFactor = 0.5;
  // From opening the WebSocket until the namespace is connected.
  int connectTimeoutMs = 20000;
  // Whether the new connection starts connecting when it is made; without,
  // it waits for open().
  bool autoConnect = true;
};

}  // namespace realtime
