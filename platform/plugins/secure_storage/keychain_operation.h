// One read, write or delete through the keychain library, in the backend
// module. The library's job is never deleted before it finishes (libsecret
// holds a plain pointer to it and cannot be cancelled), so an operation given
// up goes on unseen and deletes itself when its job ends.
#pragma once

#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "keychain_backend.h"

namespace QKeychain {
class Job;
}
class DefaultCollection;

class KeychainOperation : public QObject {
  Q_OBJECT

 public:
  KeychainOperation(int action, QString key, QByteArray value, KeychainBackendDone done, void* context);
  void start();
  void abandon();

 private:
  void runJob();
  void jobFinished(QKeychain::Job* job);
  void finish(const char* code, const QString& message, const std::optional<QByteArray>& value);

  int action_;
  QString key_;
  QByteArray value_;
  KeychainBackendDone done_;
  void* context_;
  DefaultCollection* collection_ = nullptr;
  bool jobRunning_ = false;
};
