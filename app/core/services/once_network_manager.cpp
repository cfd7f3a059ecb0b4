#include "core/services/once_network_manager.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

namespace {

// Kept until the process ends, as a manager may still be on its way there.
QThread* retirement() {
  static QThread* const thread = [] {
    auto* started = new QThread();
    started->setObjectName(QStringLiteral("network_retirement"));
    started->start();
    return started;
  }();
  return thread;
}

// Reads the body it wraps (none: an empty body) front to back, once. It has a
// known size, so Qt streams it without buffering a copy, and refuses to
// rewind, which is what stops Qt from sending it again.
class ReadOnceDevice : public QIODevice {
 public:
  explicit ReadOnceDevice(QIODevice* body) : body_(body), size_(body ? body->size() - body->pos() : 0) {
    open(QIODevice::ReadOnly);
  }

  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }
  bool reset() override { return false; }
  bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (!body_) return -1;
    return body_->read(data, maxSize);
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice* body_;
  qint64 size_;
};

}  // namespace

QNetworkReply* OnceNetworkManager::createRequest(Operation op, const QNetworkRequest& original,
                                                 QIODevice* outgoingData) {
  QNetworkRequest request(original);
  if (op == GetOperation || op == DeleteOperation) {
    // Only a custom operation carries a body for these verbs.
    request.setAttribute(QNetworkRequest::CustomVerbAttribute, op == GetOperation ? "GET" : "DELETE");
    op = CustomOperation;
  } else if (op != PostOperation && op != PutOperation && op != CustomOperation) {
    return QNetworkAccessManager::createRequest(op, original, outgoingData);
  }
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  auto* body = new ReadOnceDevice(outgoingData);
  if (!request.header(QNetworkRequest::ContentLengthHeader).isValid()) {
    request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
  }
  QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, body);
  body->setParent(reply);
  return reply;
}

void OnceNetworkManager::retire(QNetworkAccessManager* manager) {
  QMetaObject::invokeMethod(
      manager,
      [manager] {
        if (manager->thread() != retirement()) manager->moveToThread(retirement());
        manager->deleteLater();
      },
      Qt::QueuedConnection);
}
