#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QCoro/QCoroTask>

#include "core/fetch/newest_fetch.h"
#include "core/models/notification_model.h"
#include "state/state_container.h"

class ApiService;

// The notifications stored on the backend, and the last failure's message.
struct NotificationState {
  std::vector<NotificationModel> notifications;
  std::optional<QString> error;

  // Omitted arguments keep theirs; `error` given as an empty optional clears it.
  NotificationState copyWith(std::optional<std::vector<NotificationModel>> notifications = std::nullopt,
                             std::optional<std::optional<QString>> error = std::nullopt) const;
};

class NotificationNotifier : public state::StateNotifier<NotificationState> {
  Q_OBJECT
 public:
  // Queues the first fetch to run right after creation.
  explicit NotificationNotifier(state::Container& container);
  ~NotificationNotifier() override;

  // Only the fetch started last writes its list or its error.
  QCoro::Task<> fetchNotifications();

 private:
  std::unique_ptr<ApiService> api_;
  NewestFetch fetches_;
};

inline const state::Provider<NotificationNotifier> notificationProvider{
    [](state::Container& c) { return std::make_unique<NotificationNotifier>(c); }};
