// Small secrets in the platform's secret service: "read", "write", "delete".
#pragma once

#include <deque>
#include <memory>

#include <QObject>

#include "method_call.h"

namespace secret_service {
class Operation;
}

class SecureStoragePlugin : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~SecureStoragePlugin() override;
  void handle(const MethodCall& call);

 private:
  struct Pending;

  // One operation at a time, in the order asked, so a read sees every write
  // asked before it.
  void enqueue(std::shared_ptr<Pending> pending);
  void startNext();
  void abandon(const std::shared_ptr<Pending>& pending);

  std::deque<std::shared_ptr<Pending>> queue_;
  std::shared_ptr<Pending> running_;
};
