// Small secrets in the platform's store, through the keychain library:
// "read", "write", "delete".
#pragma once

#include <deque>
#include <memory>

#include <QObject>

#include "keychain_backend.h"
#include "method_call.h"

class SecureStoragePlugin : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~SecureStoragePlugin() override;
  void handle(const MethodCall& call);

 private:
  struct Pending;

  // The keychain module, loaded on the first call; false when it cannot be.
  bool loadBackend();
  // One call at a time, in the order asked, so a read sees every write
  // asked before it.
  void enqueue(std::shared_ptr<Pending> pending);
  void startNext();
  void abandon(const std::shared_ptr<Pending>& pending);
  static void answered(void* context, const char* errorCode, const char* message, const char* value,
                       size_t valueLength);

  std::deque<std::shared_ptr<Pending>> queue_;
  std::shared_ptr<Pending> running_;
  KeychainBackendStartFunction start_ = nullptr;
  KeychainBackendAbandonFunction abandon_ = nullptr;
  bool loaded_ = false;
};
