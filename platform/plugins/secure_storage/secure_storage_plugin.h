// Small secrets in the platform's secret service: "read", "write", "delete".
#pragma once

#include <QObject>

#include "method_call.h"

namespace QKeychain {
class Job;
}

class SecureStoragePlugin : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void handle(const MethodCall& call);

 private:
  // Starts the job and answers `call` when it ends (or when it takes too long).
  void run(QKeychain::Job* job, const MethodCall& call);
};
