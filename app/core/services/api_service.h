#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/services/storage_service.h"

// The raw answer: callers read the status and the body, nothing else.
struct ApiResponse {
  int statusCode = 0;
  QByteArray body;
};

// Why a request produced no answer. The message is readable and names the verb
// and path only, never a token or a body.
class ApiError : public std::runtime_error {
 public:
  enum class Kind { BadAddress, Encoding, Network, Timeout, TooLarge };
  ApiError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The thin REST client of one state holder. Paths begin with "/" and are
// appended to the REST root fixed at construction; identifiers inside them
// must come from pathSegment()/pathWithId() (api_path.h). Every answer comes
// back whatever its status; no status is examined and nothing is retried.
// Failures (network, TLS, an address that does not parse, a body that is not
// valid JSON text, no complete answer within 5 s of sending, an answer past
// the size cap) throw ApiError out of the task. A request reaches the server
// at most once: a connection that drops after sending is a Network failure.
// The answer is read in chunks as it arrives. A request keeps no reference to
// its ApiService once started, so the owner may go away while requests are in
// flight.
struct ApiOptions;
class QHttpMultiPart;

class ApiService {
 public:
  static constexpr int kTimeoutMs = 5000;
  // Far above any clinic's lists; a longer answer is refused, not buffered.
  static constexpr qint64 kMaxAnswerBytes = qint64(64) * 1024 * 1024;

  ApiService();
  // Tests only: shorter limits than the real ones.
  explicit ApiService(const ApiOptions& options);

  QCoro::Task<ApiResponse> get(QString path);
  QCoro::Task<ApiResponse> post(QString path, nlohmann::ordered_json body);
  QCoro::Task<ApiResponse> put(QString path, nlohmann::ordered_json body);
  QCoro::Task<ApiResponse> patch(QString path, nlohmann::ordered_json body);
  QCoro::Task<ApiResponse> delete_(QString path);

  // A multipart form to `url`, with "Authorization" when `token` is given and
  // no other header of its own (the form sets its content type). Sent once,
  // on a connection of its own, and waited for as long as it takes: the form's
  // files are read from disk as it goes out. Throws ApiError (Network) when
  // there is no answer, (TooLarge) when the answer passes kMaxAnswerBytes.
  static QCoro::Task<ApiResponse> sendForm(QByteArray verb, QString url, std::optional<QString> token,
                                           std::unique_ptr<QHttpMultiPart> form);

  const QString& baseUrl() const { return baseUrl_; }

 private:
  using Headers = QMap<QByteArray, QByteArray>;

  // The one place the bearer header is made; nothing without a token.
  static void authorize(Headers& headers, const std::optional<QString>& token);
  // "Content-Type" always, "Authorization" when a token is stored; read afresh per request.
  static QCoro::Task<Headers> _getHeaders(StorageService storage);
  static QCoro::Task<ApiResponse> send(QString baseUrl, StorageService storage, int timeoutMs, qint64 maxAnswerBytes,
                                       QByteArray verb, QString path, std::optional<nlohmann::ordered_json> body);

  QString baseUrl_;
  StorageService storage_;
  int timeoutMs_;
  qint64 maxAnswerBytes_;
};

struct ApiOptions {
  int timeoutMs = ApiService::kTimeoutMs;
  qint64 maxAnswerBytes = ApiService::kMaxAnswerBytes;
};
