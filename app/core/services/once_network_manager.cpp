#include "core/services/once_network_manager.h"

#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

namespace {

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

// The calling thread's managers, the first made first.
thread_local std::vector<OnceNetworkManager*>* tOnceManagers = nullptr;

// On the thread whose managers they are, as it ends; each waits for its
// network thread to end.
void deleteOnceManagers() {
  std::vector<OnceNetworkManager*>* managers = std::exchange(tOnceManagers, nullptr);
  if (!managers) return;
  for (OnceNetworkManager* manager : *managers) delete manager;
  delete managers;
}

}  // namespace

OnceNetworkManager& OnceNetworkManager::available() {
  if (!tOnceManagers) {
    tOnceManagers = new std::vector<OnceNetworkManager*>();
    QThread* thread = QThread::currentThread();
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application->thread() == thread) {
      // First thing as the application object goes, while the loop's
      // machinery is still there.
      qAddPostRoutine(deleteOnceManagers);
    } else {
      // Emitted on the ending thread itself.
      QObject::connect(thread, &QThread::finished, deleteOnceManagers);
    }
  }
  for (OnceNetworkManager* manager : *tOnceManagers) {
    if (manager->running() < kConnectionsPerHost) return *manager;
  }
  tOnceManagers->push_back(new OnceNetworkManager());
  return *tOnceManagers->back();
}

OnceNetworkManager::~OnceNetworkManager() { qDeleteAll(findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly)); }

QNetworkReply* OnceNetworkManager::createRequest(Operation op, const QNetworkRequest& original,
                                                 QIODevice* outgoingData) {
  QNetworkRequest request(original);
  request.setRawHeader("Connection", "close");
  request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 0);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  QNetworkReply* reply = nullptr;
  if (op == GetOperation || op == DeleteOperation || op == PostOperation || op == PutOperation ||
      op == CustomOperation) {
    if (op == GetOperation || op == DeleteOperation) {
      // Only a custom operation carries a body for these verbs.
      request.setAttribute(QNetworkRequest::CustomVerbAttribute, op == GetOperation ? "GET" : "DELETE");
      op = CustomOperation;
    }
    auto* body = new ReadOnceDevice(outgoingData);
    if (!request.header(QNetworkRequest::ContentLengthHeader).isValid()) {
      request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
    }
    reply = QNetworkAccessManager::createRequest(op, request, body);
    body->setParent(reply);
  } else {
    reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
  }
  // A reply deleted before it finished never says so.
  ++running_;
  auto counted = std::make_shared<bool>(true);
  const auto ended = [this, counted] {
    if (std::exchange(*counted, false)) --running_;
  };
  connect(reply, &QNetworkReply::finished, this, ended);
  connect(reply, &QObject::destroyed, this, ended);
  return reply;
}
