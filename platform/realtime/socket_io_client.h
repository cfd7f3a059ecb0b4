#pragma once

// A Socket.IO client (protocol 5, Engine.IO 4) over the WebSocket transport
// only. One connection per server address and namespace for the whole
// process: everyone who asks for the same pair shares the same object, and
// so the same handlers run for each event, in the order they were added.
// Lives on the user-interface thread; every handler runs there.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebSocketProtocol>

#include <nlohmann/json.hpp>

#include "realtime/reconnect_backoff.h"
#include "realtime/socket_io_decoder.h"
#include "realtime/socket_io_options.h"

class QWebSocket;

namespace realtime {

class SocketIoClient : public QObject {
  Q_OBJECT

 public:
  // The event's arguments (the JSON array after its name).
  using EventHandler = std::function<void(const nlohmann::ordered_json& args)>;
  using ConnectHandler = std::function<void()>;
  // Reasons: "io server disconnect", "io client disconnect", "ping timeout",
  // "transport close", "transport error", "parse error".
  using DisconnectHandler = std::function<void(const QString& reason)>;
  using ConnectErrorHandler = std::function<void(const QString& message)>;

  // The connection for `serverUrl` ("https://host[:port]" or "http://...")
  // and namespace `nsp`; made on the first request, when it starts
  // connecting at once unless `options` say otherwise. `options` count only
  // for that first request.
  static SocketIoClient* obtain(const QString& serverUrl, const QString& nsp = QStringLiteral("/"),
                                const SocketIoOptions& options = {});

  ~SocketIoClient() override;

  void on(const QString& event, EventHandler handler);
  void onConnect(ConnectHandler handler);
  void onDisconnect(DisconnectHandler handler);
  void onConnectError(ConnectErrorHandler handler);

  // Starts connecting again after close() or a refusal; no-op while a
  // connection is made, kept or awaited.
  void open();
  // Leaves the namespace, closes the transport and stops reconnecting.
  void close();

  bool isConnected() const { return state_ == State::Connected; }
  // Whether an attempt to connect again waits for its delay (tests tell by it
  // that a client left alone will not come back).
  bool isAwaitingReconnect() const { return state_ == State::AwaitingReconnect; }
  // The namespace session's id given by the server; empty when not connected.
  QString id() const { return sid_; }
  QString nsp() const { return nsp_; }
  QUrl webSocketUrl() const { return webSocketUrl_; }

 signals:
  // A reconnection is planned: the next attempt starts `delayMs` from now,
  // never sooner. Emitted before its timer starts.
  void reconnectScheduled(int delayMs);

 private:
  enum class State { Idle, Connecting, Connected, AwaitingReconnect };

  SocketIoClient(QUrl webSocketUrl, QString nsp, const SocketIoOptions& options, QObject* parent);

  void startAttempt();
  void openSocket();
  void handleFrame(DecodedFrame&& frame);
  void handlePacket(SocketIoPacket&& packet);
  void sendText(const std::string& text);
  void onSocketError(QAbstractSocket::SocketError error);
  // Ends the current transport; reports `reason` as a lost connection when
  // the namespace was connected, else as a failed attempt; then reconnects
  // when `reconnect`.
  void drop(const QString& reason, bool reconnect, QWebSocketProtocol::CloseCode code, bool abort = false);
  void retireSocket(QWebSocketProtocol::CloseCode code, bool abort);
  std::string namespacePrefix() const;

  const QUrl webSocketUrl_;
  const QString nsp_;
  const SocketIoOptions options_;

  State state_ = State::Idle;
  quint64 openGeneration_ = 0;  // tells a queued first attempt whether it still stands
  quint64 attempt_ = 0;         // tells a host lookup whether its attempt still stands
  QWebSocket* socket_ = nullptr;
  SocketIoDecoder decoder_;
  ReconnectBackoff backoff_;
  QTimer reconnectTimer_;
  QTimer heartbeatTimer_;
  QTimer connectTimer_;
  QString sid_;

  std::unordered_map<std::string, std::vector<EventHandler>> eventHandlers_;
  std::vector<ConnectHandler> connectHandlers_;
  std::vector<DisconnectHandler> disconnectHandlers_;
  std::vector<ConnectErrorHandler> connectErrorHandlers_;
};

}  // namespace realtime
