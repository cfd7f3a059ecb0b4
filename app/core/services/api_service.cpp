#include "core/services/api_service.h"

#include <algorithm>
#include <coroutine>
#include <memory>

#include <QHttpMultiPart>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcoronetworkreply.h>

#include "core/constants/api_constants.h"
#include "core/services/once_network_manager.h"

namespace {

// A request whose answer was given up on keeps running (it is not cancelled),
// but not for ever: it is aborted, and its connection closed, this long after.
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

// Takes the reply's answer as it arrives, a bounded chunk per turn of the
// event loop, so no long copy holds the interface thread, and gives up on it
// (aborting the reply) as soon as its declared length or the bytes received
// pass the cap. Resumes once the reply has finished or the time-out has
// passed, whichever comes first, on a later turn of the event loop (never
// inside the reply's signal). A precise timer: a coarse one may fire a few
// percent early. The state sits behind a shared pointer because the
// coroutine machinery may copy the awaiter.
class AnswerReader {
 public:
  static constexpr qint64 kTurnBytes = 1024 * 1024;
  static constexpr int kNoTimeOut = -1;

  enum class Outcome { Finished, TimedOut, TooLarge };

  AnswerReader(QNetworkReply* reply, int timeoutMs, qint64 maxBytes)
      : reply_(reply), timeoutMs_(timeoutMs), state_(std::make_shared<State>()) {
    state_->reply = reply;
    state_->maxBytes = maxBytes;
    state_->timer.setSingleShot(true);
    state_->timer.setTimerType(Qt::PreciseTimer);
    state_->turn.setSingleShot(true);
    state_->turn.setInterval(0);
  }

  bool await_ready() const noexcept { return false; }

  void await_suspend(std::coroutine_handle<> handle) {
    State* state = state_.get();  // lives in the suspended frame until it resumes
    state->handle = handle;
    QTimer* context = &state->timer;
    state->connections = {
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, context, [state] { state->checkDeclared(); }),
        QObject::connect(reply_, &QNetworkReply::readyRead, context, [state] { state->turn.start(); }),
        QObject::connect(reply_, &QNetworkReply::finished, context, [state] { state->finish(); }),
    };
    QObject::connect(&state->turn, &QTimer::timeout, context, [state] { state->take(); });
    QObject::connect(context, &QTimer::timeout, context, [state] { state->settle(Outcome::TimedOut); });
    if (timeoutMs_ != kNoTimeOut) state->timer.start(timeoutMs_);
    if (reply_->isFinished()) state->finish();
  }

  Outcome await_resume() const noexcept { return state_->outcome; }
  QByteArray takeBody() { return std::move(state_->body); }

 private:
  struct State {
    QTimer timer;
    // Takes the next chunk on a later turn: Qt may deliver a long answer's
    // pieces in one batch of events, and copying inside each would make that
    // batch one long stall.
    QTimer turn;
    QPointer<QNetworkReply> reply;
    qint64 maxBytes = 0;
    QByteArray body;
    QList<QMetaObject::Connection> connections;
    std::coroutine_handle<> handle;
    Outcome outcome = Outcome::Finished;
    bool finished = false;  // the reply has finished; the body may still be taking the rest
    bool settled = false;

    void checkDeclared() {
      const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
      if (!declared.isValid()) return;
      const qint64 length = declared.toLongLong();
      if (length > maxBytes) {
        refuse();
      } else if (length > body.capacity()) {
        body.reserve(length);
      }
    }

    // Copies what has arrived into the body, at most kTurnBytes per turn of
    // the event loop; the rest waits for the next turn.
    void take() {
      if (settled || !reply) return;
      for (qint64 budget = kTurnBytes; budget > 0;) {
        const qint64 available = reply->bytesAvailable();
        if (available <= 0) break;
        if (body.size() + available > maxBytes) {
          refuse();
          return;
        }
        const qsizetype start = body.size();
        body.resize(start + std::min(available, budget));
        const qint64 read = reply->read(body.data() + start, body.size() - start);
        body.resize(start + std::max<qint64>(read, 0));
        if (read <= 0) break;
        budget -= read;
      }
      if (reply->bytesAvailable() > 0) {
        turn.start();
      } else if (finished) {
        settle(Outcome::Finished);
      }
    }

    // Not aborted inside the reply's own signal: Qt would report its error twice.
    void refuse() {
      if (settled) return;
      QMetaObject::invokeMethod(reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
      settle(Outcome::TooLarge);
    }

    void finish() {
      finished = true;
      take();
    }

    void settle(Outcome result) {
      settled = true;
      outcome = result;
      for (const auto& connection : connections) QObject::disconnect(connection);
      timer.stop();
      timer.disconnect();
      turn.stop();
      turn.disconnect();
      QMetaObject::invokeMethod(
          &timer, [resume = handle] { resume.resume(); }, Qt::QueuedConnection);
    }
  };

  QNetworkReply* reply_;
  int timeoutMs_;
  std::shared_ptr<State> state_;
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

ApiService::ApiService() : ApiService(ApiOptions{}) {}

ApiService::ApiService(const ApiOptions& options)
    : baseUrl_(ApiConstants::baseUrl()), timeoutMs_(options.timeoutMs), maxAnswerBytes_(options.maxAnswerBytes) {}

QCoro::Task<ApiResponse> ApiService::get(QString path) {
  return send(baseUrl_, storage_, timeoutMs_, maxAnswerBytes_, "GET", std::move(path), std::nullopt);
}

QCoro::Task<ApiResponse> ApiService::post(QString path, nlohmann::ordered_json body) {
  return send(baseUrl_, storage_, timeoutMs_, maxAnswerBytes_, "POST", std::move(path), std::move(body));
}

QCoro::Task<ApiResponse> ApiService::put(QString path, nlohmann::ordered_json body) {
  return send(baseUrl_, storage_, timeoutMs_, maxAnswerBytes_, "PUT", std::move(path), std::move(body));
}

QCoro::Task<ApiResponse> ApiService::patch(QString path, nlohmann::ordered_json body) {
  return send(baseUrl_, storage_, timeoutMs_, maxAnswerBytes_, "PATCH", std::move(path), std::move(body));
}

QCoro::Task<ApiResponse> ApiService::delete_(QString path) {
  return send(baseUrl_, storage_, timeoutMs_, maxAnswerBytes_, "DELETE", std::move(path), std::nullopt);
}

void ApiService::authorize(Headers& headers, const std::optional<QString>& token) {
  if (token) headers.insert("Authorization", "Bearer " + token->toUtf8());
}

QCoro::Task<ApiService::Headers> ApiService::_getHeaders(StorageService storage) {
  Headers headers{{"Content-Type", "application/json"}};
  authorize(headers, co_await storage.getToken());
  co_return headers;
}

QCoro::Task<ApiResponse> ApiService::sendForm(QByteArray verb, QString url, std::optional<QString> token,
                                              std::unique_ptr<QHttpMultiPart> form) {
  Headers headers;
  authorize(headers, token);
  QNetworkRequest request{QUrl(url)};
  for (auto it = headers.cbegin(); it != headers.cend(); ++it) request.setRawHeader(it.key(), it.value());
  // A redirect is an answer like any other and must not carry the token elsewhere.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  const std::string what = verb.toStdString() + ' ' + request.url().path().toStdString();

  // Sent once, even when the connection drops.
  OnceNetworkManager& manager = OnceNetworkManager::available();
  QHttpMultiPart* multipart = form.release();
  QNetworkReply* reply = verb == "POST" ? manager.post(request, multipart) : manager.put(request, multipart);
  multipart->setParent(reply);
  AnswerReader reader(reply, AnswerReader::kNoTimeOut, kMaxAnswerBytes);
  const AnswerReader::Outcome outcome = co_await reader;
  reply->deleteLater();  // read to the end below, before the loop turns again
  if (outcome == AnswerReader::Outcome::TooLarge) {
    throw ApiError(ApiError::Kind::TooLarge, what + ": the answer is too large");
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) throw ApiError(ApiError::Kind::Network, what + ": " + reply->errorString().toStdString());
  co_return ApiResponse{status.toInt(), reader.takeBody()};
}

// Static, with everything it needs by value: the request never reaches back
// into the ApiService that started it.
QCoro::Task<ApiResponse> ApiService::send(QString baseUrl, StorageService storage, int timeoutMs, qint64 maxAnswerBytes,
                                          QByteArray verb, QString path, std::optional<nlohmann::ordered_json> body) {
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

  QNetworkReply* reply = sendOn(OnceNetworkManager::available(), verb, request, payload);
  AnswerReader reader(reply, timeoutMs, maxAnswerBytes);
  const AnswerReader::Outcome outcome = co_await reader;
  if (outcome == AnswerReader::Outcome::TimedOut) {
    // Its late answer is dropped as it arrives, and ends the request once it
    // passes the cap; the reply goes when it has finished.
    auto dropped = std::make_shared<qint64>(0);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, dropped, maxAnswerBytes] {
      *dropped += reply->skip(reply->bytesAvailable());
      if (*dropped > maxAnswerBytes) QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    QTimer::singleShot(kAbandonedLimitMs, reply, &QNetworkReply::abort);
    // Finished while the reader was still taking its answer: no signal will say so again.
    if (reply->isFinished()) reply->deleteLater();
    throw ApiError(ApiError::Kind::Timeout,
                   what + ": no answer within " + QString::number(timeoutMs / 1000.0).toStdString() + " s");
  }
  reply->deleteLater();  // read to the end below, before the loop turns again
  if (outcome == AnswerReader::Outcome::TooLarge) {
    throw ApiError(ApiError::Kind::TooLarge, what + ": the answer is too large");
  }
  if (reply->error() == OnceNetworkManager::kDroppedAfterSending) {
    throw ApiError(ApiError::Kind::Network, what + ": the connection closed before the answer");
  }
  if (!isAnswer(*reply)) {
    throw ApiError(ApiError::Kind::Network, what + ": " + reply->errorString().toStdString());
  }
  co_return ApiResponse{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reader.takeBody()};
}
