#include "realtime/socket_io_client.h"

#include <utility>

#include <QCoreApplication>
#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QWebSocket>

namespace realtime {

namespace {

Q_LOGGING_CATEGORY(lcRealtime, "toravin.realtime")

// The open packet is a few hundred bytes; until it states maxPayload nothing
// larger is accepted.
constexpr quint64 kHandshakeMessageLimit = 64 * 1024;
// How long a closing handshake may take before the transport is cut.
constexpr int kCloseGraceMs = 1000;

QUrl toWebSocketUrl(const QString& serverUrl) {
  const QUrl url(serverUrl.trimmed());
  const QString scheme = url.scheme().toLower();
  QString wsScheme;
  if (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) {
    wsScheme = QStringLiteral("wss");
  } else if (scheme == QLatin1String("http") || scheme == QLatin1String("ws")) {
    wsScheme = QStringLiteral("ws");
  }
  if (wsScheme.isEmpty() || url.host().isEmpty()) return {};
  QUrl ws;
  ws.setScheme(wsScheme);
  ws.setHost(url.host());
  ws.setPort(url.port());
  ws.setPath(QStringLiteral("/socket.io/"));
  ws.setQuery(QStringLiteral("EIO=4&transport=websocket"));
  return ws;
}

QString normalisedNamespace(const QString& nsp) {
  if (nsp.isEmpty()) return QStringLiteral("/");
  return nsp.startsWith(QLatin1Char('/')) ? nsp : QLatin1Char('/') + nsp;
}

// The same server whether its default port is spelled out or not.
QString registryKey(const QUrl& wsUrl, const QString& serverUrl, const QString& nsp) {
  if (!wsUrl.isValid()) return serverUrl + QLatin1Char('\n') + nsp;
  const int port = wsUrl.port(wsUrl.scheme() == QLatin1String("wss") ? 443 : 80);
  return wsUrl.scheme() + QLatin1String("://") + wsUrl.host() + QLatin1Char(':') + QString::number(port) +
         QLatin1Char('\n') + nsp;
}

QHash<QString, QPointer<SocketIoClient>>& registry() {
  static QHash<QString, QPointer<SocketIoClient>> clients;
  return clients;
}

template <typename Handlers, typename... Args>
void notify(const Handlers& handlers, const Args&... args) {
  // A copy, so that a handler may add handlers while they run.
  const Handlers current = handlers;
  for (const auto& handler : current) handler(args...);
}

QString connectErrorMessage(const nlohmann::ordered_json& data) {
  if (data.is_string()) return QString::fromStdString(data.get<std::string>());
  const auto message = data.find("message");
  if (message != data.end() && message->is_string()) return QString::fromStdString(message->get<std::string>());
  return QStringLiteral("connection refused by the server");
}

}  // namespace

SocketIoClient* SocketIoClient::obtain(const QString& serverUrl, const QString& nsp, const SocketIoOptions& options) {
  Q_ASSERT(QCoreApplication::instance());
  Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
  const QUrl wsUrl = toWebSocketUrl(serverUrl);
  const QString space = normalisedNamespace(nsp);
  const QString key = registryKey(wsUrl, serverUrl, space);
  auto& clients = registry();
  if (SocketIoClient* existing = clients.value(key)) return existing;
  auto* client = new SocketIoClient(wsUrl, space, options, QCoreApplication::instance());
  clients.insert(key, client);
  if (options.autoConnect) client->open();
  return client;
}

SocketIoClient::SocketIoClient(QUrl webSocketUrl, QString nsp, const SocketIoOptions& options, QObject* parent)
    : QObject(parent),
      webSocketUrl_(std::move(webSocketUrl)),
      nsp_(std::move(nsp)),
      options_(options),
      backoff_(options.reconnectionDelayMs, options.reconnectionDelayMaxMs, options.randomizationFactor) {
  for (QTimer* timer : {&reconnectTimer_, &heartbeatTimer_, &connectTimer_}) timer->setSingleShot(true);
  // A coarse timer may fire up to 5 % early; an attempt waits its whole delay.
  reconnectTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&reconnectTimer_, &QTimer::timeout, this, &SocketIoClient::startAttempt);
  QObject::connect(&heartbeatTimer_, &QTimer::timeout, this, [this] {
    drop(QStringLiteral("ping timeout"), true, QWebSocketProtocol::CloseCodeGoingAway, true);
  });
  QObject::connect(&connectTimer_, &QTimer::timeout, this,
                   [this] { drop(QStringLiteral("timeout"), true, QWebSocketProtocol::CloseCodeGoingAway, true); });
}

SocketIoClient::~SocketIoClient() {
  // Going away is not a disconnect: the socket is let go of before it closes,
  // so no handler runs (their owners may be gone already: the application
  // deletes its clients last) and nothing reconnects.
  retireSocket(QWebSocketProtocol::CloseCodeGoingAway, true);
}

void SocketIoClient::on(const QString& event, EventHandler handler) {
  eventHandlers_[event.toStdString()].push_back(std::move(handler));
}

void SocketIoClient::onConnect(ConnectHandler handler) { connectHandlers_.push_back(std::move(handler)); }

void SocketIoClient::onDisconnect(DisconnectHandler handler) { disconnectHandlers_.push_back(std::move(handler)); }

void SocketIoClient::onConnectError(ConnectErrorHandler handler) {
  connectErrorHandlers_.push_back(std::move(handler));
}

void SocketIoClient::open() {
  if (state_ != State::Idle) return;
  backoff_.reset();
  state_ = State::Connecting;
  // The first attempt is queued: loading the TLS back end takes a while and
  // need not hold up the caller (at start, the first frame).
  const quint64 generation = ++openGeneration_;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        if (generation == openGeneration_ && state_ == State::Connecting && !socket_) startAttempt();
      },
      Qt::QueuedConnection);
}

void SocketIoClient::close() {
  const bool wasConnected = state_ == State::Connected;
  if (wasConnected) sendText("41" + namespacePrefix());
  retireSocket(QWebSocketProtocol::CloseCodeNormal, false);
  state_ = State::Idle;
  if (wasConnected) notify(disconnectHandlers_, QStringLiteral("io client disconnect"));
}

void SocketIoClient::startAttempt() {
  retireSocket(QWebSocketProtocol::CloseCodeNormal, true);
  decoder_.reset();
  if (!webSocketUrl_.isValid()) {
    state_ = State::Idle;
    // Queued: the caller of obtain() registers its handlers first.
    QMetaObject::invokeMethod(
        this, [this] { notify(connectErrorHandlers_, QStringLiteral("invalid server address")); },
        Qt::QueuedConnection);
    return;
  }
  state_ = State::Connecting;
  connectTimer_.start(options_.connectTimeoutMs);
  // A secure socket loads the TLS back end and OpenSSL as it is made; a name
  // that does not resolve needs neither, so it is looked up first. The socket
  // finds the answer in the lookup cache. Through a proxy the proxy resolves.
  const QString host = webSocketUrl_.host();
  const bool resolveFirst =
      webSocketUrl_.scheme() == QLatin1String("wss") && QHostAddress(host).isNull() &&
      QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(webSocketUrl_)).value(0).type() == QNetworkProxy::NoProxy;
  if (!resolveFirst) {
    openSocket();
    return;
  }
  const quint64 attempt = attempt_;
  QHostInfo::lookupHost(host, this, [this, attempt](const QHostInfo& info) {
    if (attempt != attempt_ || state_ != State::Connecting || socket_) return;
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
      // The socket's own text for a name that does not resolve.
      drop(QCoreApplication::translate("QAbstractSocket", "Host not found"), true, QWebSocketProtocol::CloseCodeNormal,
           true);
      return;
    }
    openSocket();
  });
}

void SocketIoClient::openSocket() {
  socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  socket_->setMaxAllowedIncomingMessageSize(kHandshakeMessageLimit);
  QObject::connect(socket_, &QWebSocket::textMessageReceived, this, [this](const QString& message) {
    const QByteArray bytes = message.toUtf8();
    handleFrame(decoder_.decodeText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  });
  QObject::connect(socket_, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) {
    handleFrame(decoder_.decodeBinary(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  });
  QObject::connect(socket_, &QWebSocket::disconnected, this, [this] {
    drop(QStringLiteral("transport close"), true, QWebSocketProtocol::CloseCodeNormal, true);
  });
  QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                   &SocketIoClient::onSocketError);
  socket_->open(QNetworkRequest(webSocketUrl_));
}

void SocketIoClient::onSocketError(QAbstractSocket::SocketError error) {
  const bool wasConnected = state_ == State::Connected;
  const QString message = socket_ ? socket_->errorString() : QString();
  if (error == QAbstractSocket::RemoteHostClosedError) {
    drop(QStringLiteral("transport close"), true, QWebSocketProtocol::CloseCodeNormal, true);
  } else {
    drop(wasConnected ? QStringLiteral("transport error") : message, true, QWebSocketProtocol::CloseCodeNormal, true);
  }
}

void SocketIoClient::handleFrame(DecodedFrame&& frame) {
  switch (frame.kind) {
    case DecodedFrame::Kind::Open: {
      const EngineIoHandshake& handshake = frame.handshake;
      // Room for an over-long frame to reach the decoder, which refuses it;
      // beyond that the transport cuts it off.
      socket_->setMaxAllowedIncomingMessageSize(2 * static_cast<quint64>(handshake.maxPayload));
      heartbeatTimer_.start(handshake.pingIntervalMs + handshake.pingTimeoutMs);
      sendText("40" + namespacePrefix());
      return;
    }
    case DecodedFrame::Kind::Ping:
      sendText("3" + frame.pingData);
      heartbeatTimer_.start(decoder_.handshake().pingIntervalMs + decoder_.handshake().pingTimeoutMs);
      return;
    case DecodedFrame::Kind::Close:
      drop(QStringLiteral("transport close"), true, QWebSocketProtocol::CloseCodeNormal);
      return;
    case DecodedFrame::Kind::Error:
      qCDebug(lcRealtime) << "Closing the realtime connection on a malformed frame:" << frame.error.c_str();
      drop(QStringLiteral("parse error"), true, QWebSocketProtocol::CloseCodeProtocolError);
      return;
    case DecodedFrame::Kind::Packet: handlePacket(std::move(frame.packet)); return;
    case DecodedFrame::Kind::Pending:
    case DecodedFrame::Kind::Pong:
    case DecodedFrame::Kind::Noop: return;
  }
}

void SocketIoClient::handlePacket(SocketIoPacket&& packet) {
  if (QString::fromStdString(packet.nsp) != nsp_) return;
  switch (packet.type) {
    case SocketIoPacketType::Connect: {
      if (state_ == State::Connected) return;
      const auto sid = packet.data.find("sid");
      sid_ = sid != packet.data.end() && sid->is_string() ? QString::fromStdString(sid->get<std::string>()) : QString();
      state_ = State::Connected;
      connectTimer_.stop();
      backoff_.reset();
      notify(connectHandlers_);
      return;
    }
    case SocketIoPacketType::ConnectError:
      // A refusal would only be repeated; it is reported once and not retried.
      drop(connectErrorMessage(packet.data), false, QWebSocketProtocol::CloseCodeNormal);
      return;
    case SocketIoPacketType::Disconnect:
      drop(QStringLiteral("io server disconnect"), false, QWebSocketProtocol::CloseCodeNormal);
      return;
    case SocketIoPacketType::Event:
    case SocketIoPacketType::BinaryEvent: {
      if (state_ != State::Connected) return;
      SocketIoEvent event = takeEvent(std::move(packet));
      const auto handlers = eventHandlers_.find(event.name);
      if (handlers != eventHandlers_.end()) notify(handlers->second, event.args);
      return;
    }
    case SocketIoPacketType::Ack:
    case SocketIoPacketType::BinaryAck: return;  // this client asks for no acknowledgements
  }
}

void SocketIoClient::sendText(const std::string& text) {
  if (socket_) socket_->sendTextMessage(QString::fromStdString(text));
}

void SocketIoClient::drop(const QString& reason, bool reconnect, QWebSocketProtocol::CloseCode code, bool abort) {
  const bool wasConnected = state_ == State::Connected;
  retireSocket(code, abort);
  if (reconnect) {
    state_ = State::AwaitingReconnect;
    const int delayMs = backoff_.nextDelayMs();
    emit reconnectScheduled(delayMs);
    // Unless a listener closed or reopened the client meanwhile.
    if (state_ == State::AwaitingReconnect) reconnectTimer_.start(delayMs);
  } else {
    state_ = State::Idle;
  }
  if (wasConnected) {
    notify(disconnectHandlers_, reason);
  } else {
    notify(connectErrorHandlers_, reason);
  }
}

void SocketIoClient::retireSocket(QWebSocketProtocol::CloseCode code, bool abort) {
  ++attempt_;  // an answer of a lookup still running is dropped
  reconnectTimer_.stop();
  heartbeatTimer_.stop();
  connectTimer_.stop();
  sid_.clear();
  QWebSocket* socket = std::exchange(socket_, nullptr);
  if (!socket) return;
  QObject::disconnect(socket, nullptr, this, nullptr);
  QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
  if (abort || socket->state() != QAbstractSocket::ConnectedState) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  socket->close(code);
  QTimer::singleShot(kCloseGraceMs, socket, [socket] { socket->abort(); });
}

std::string SocketIoClient::namespacePrefix() const {
  return nsp_ == QLatin1String("/") ? std::string() : nsp_.toStdString() + ",";
}

}  // namespace realtime
