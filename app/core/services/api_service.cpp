#include "core/services/api_service.h"

#include <coroutine>
#include <memory>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "core/constants/api_constants.h"

namespace {

// A request whose answer was given up on keeps running (it is not cancelled),
// but not for ever: its manager, and with it the connection, goes after this.
constexpr int kAbandonedLimitMs = 30000;

// Qt reports an HTTP error status as a reply error too; those replies are
// answers. Everything else (connection, TLS, time-outs, broken transfers,
// protocol failures) means there is no answer.
bool isAnswer(const QNetworkReply& reply) {
  if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return false;
  const QNetworkReply::NetworkError error = reply.error();
  if (error == QNetworkReply::NoError) return true;
  if (error == QNetworkReply::ProxyAuthenticationRequiredError) return true;  // a 407 status
  return error >= QNetworkReply::ContentAccessDenied && error != QNetworkReply::ProtocolUnknownError &&
         error != QNetworkReply::ProtocolFailure;
}

// Resumes once the reply has finished or the time-out has passed, whichever
// comes first, on a later turn of the event loop (never inside the reply's
// signal). A precise timer: a coarse one may fire a few percent early. The
// state sits behind a shared pointer because the coroutine machinery may
// copy the awaiter.
class FinishedOrTimeout {
 public:
  FinishedOrTimeout(QNetworkReply* reply, int timeoutMs)
      : _reply(reply), _timeoutMs(timeoutMs), _state(std::make_shared<State>()) {
    _state->inTime = reply->isFinished();
    _state->timer.setSingleShot(true);
    _state->timer.setTimerType(Qt::PreciseTimer);
  }

  bool await_ready() const noexcept { return _state->inTime; }

  void await_suspend(std::coroutine_handle<> handle) {
    State* state = _state.get();  // lives in the suspended frame until it resumes
    state->handle = handle;
    state->onFinished =
        QObject::connect(_reply, &QNetworkReply::finished, &state->timer, [state] { state->settle(true); });
    QObject::connect(&state->timer, &QTimer::timeout, &state->timer, [state] { state->settle(false); });
    state->timer.start(_timeoutMs);
  }

  // True when the reply finished in time.
  bool await_resume() const noexcept { return _state->inTime; }

 private:
  struct State {
    QTimer timer;
    QMetaObject::Connection onFinished;
    std::coroutine_handle<> handle;
    bool inTime = false;

    void settle(bool finished) {
      inTime = finished;
      QObject::disconnect(onFinished);
      timer.stop();
      timer.disconnect();
      QMetaObject::invokeMethod(&timer, [resume = handle] { resume.resume(); }, Qt::QueuedConnection);
    }
  };

  QNetworkReply* _reply;
  int _timeoutMs;
  std::shared_ptr<State> _state;
};

QNetworkReply* sendOn(QNetworkAccessManager& manager, const QByteArray& verb, const QNetworkRequest& request,
                      const QByteArray& payload) {
  if (verb == "GET") return manager.get(request);
  if (verb == "DELETE") return manager.deleteResource(request);
  if (verb == "POST") return manager.post(request, payload);
  if (verb == "PUT") return manager.put(request, payload);
  return manager.sendCustomRequest(request, verb, payload);
}

}  // namespace

ApiService::ApiService() : _baseUrl(ApiConstants::baseUrl()) {}

QCoro::Task<ApiResponse> ApiService::get(QString path) {
  return _send(_baseUrl, _storage, "GET", std::move(path), std::nullopt);
}

QCoro::Task<ApiResponse> ApiService::post(QString path, nlohmann::ordered_json body) {
  return _send(_baseUrl, _storage, "POST", std::move(path), std::move(body));
}

QCoro::Task<ApiResponse> ApiService::put(QString path, nlohmann::ordered_json body) {
  return _send(_baseUrl, _storage, "PUT", std::move(path), std::move(body));
}

QCoro::Task<ApiResponse> ApiService::patch(QString path, nlohmann::ordered_json body) {
  return _send(_baseUrl, _storage, "PATCH", std::move(path), std::move(body));
}

QCoro::Task<ApiResponse> ApiService::delete_(QString path) {
  return _send(_baseUrl, _storage, "DELETE", std::move(path), std::nullopt);
}

QCoro::Task<ApiService::Headers> ApiService::_getHeaders(StorageService storage) {
  Headers headers{{"Content-Type", "application/json"}};
  if (const std::optional<QString> token = co_await storage.getToken()) {
    headers.insert("Authorization", "Bearer " + token->toUtf8());
  }
  co_return headers;
}

// Static, with everything it needs by value: the request never reaches back
// into the ApiService that started it.
QCoro::Task<ApiResponse> ApiService::_send(QString baseUrl, StorageService storage, QByteArray verb,
                                           QString path, std::optional<nlohmann::ordered_json> body) {
  const std::string what = verb.toStdString() + ' ' + path.toStdString();

  const QUrl url(baseUrl + path, QUrl::TolerantMode);
  const QString scheme = url.scheme();
  if (!url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http")) {
    throw ApiError(ApiError::Kind::BadAddress, what + ": not a valid address");
  }
  // Qt resolves "." and ".." segments before sending; such a path would reach
  // another resource than the one named.
  if (url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded) != url.path(QUrl::FullyEncoded)) {
    throw ApiError(ApiError::Kind::BadAddress, what + ": the path has dot-segments");
  }

  const Headers headers = co_await _getHeaders(storage);

  QByteArray payload;
  if (body) {
    try {
      payload = QByteArray::fromStdString(body->dump());
    } catch (const nlohmann::json::exception&) {
      throw ApiError(ApiError::Kind::Encoding, what + ": the body cannot be encoded as JSON");
    }
  }

  QNetworkRequest request(url);
  for (auto it = headers.cbegin(); it != headers.cend(); ++it) request.setRawHeader(it.key(), it.value());
  // A redirect is an answer like any other (and must not carry the token elsewhere).
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

  // A manager of its own per request: its connection is never shared with
  // another request and closes when the manager goes.
  auto* manager = new QNetworkAccessManager();
  QNetworkReply* reply = sendOn(*manager, verb, request, payload);
  QTimer::singleShot(kAbandonedLimitMs, manager, &QObject::deleteLater);

  FinishedOrTimeout wait(reply, kTimeoutMs);
  if (!co_await wait) {
    // Its late answer is dropped; the manager goes once it arrives.
    QObject::connect(reply, &QNetworkReply::finished, manager, &QObject::deleteLater);
    throw ApiError(ApiError::Kind::Timeout,
                   what + ": no answer within " + std::to_string(kTimeoutMs / 1000) + " s");
  }
  manager->deleteLater();
  if (!isAnswer(*reply)) {
    throw ApiError(ApiError::Kind::Network, what + ": " + reply->errorString().toStdString());
  }
  co_return ApiResponse{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}
