#pragma once

#include <memory>

#include "state/state_container.h"

namespace realtime {
class SocketIoClient;
}

// Live sync: on each change the backend announces on the realtime connection,
// the holders owning that data fetch again (created first when they do not
// exist yet). Listens on the connection the notification service opened and
// emits nothing. Held by the state container, which it reaches the holders
// through.
class SocketService : public state::NotifierBase {
  Q_OBJECT
 public:
  explicit SocketService(state::Container& container) : state::NotifierBase(container) {}

  // Registers the handlers on the shared connection to the backend root;
  // returns at once. Call it once: a second call adds a second set.
  void init();

 private:
  realtime::SocketIoClient* socket_ = nullptr;
};

inline const state::Provider<SocketService> socketServiceProvider{
    [](state::Container& c) { return std::make_unique<SocketService>(c); }};
