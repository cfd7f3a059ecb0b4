/*
 * Keeps the backend's notifications and the message of the last failed fetch. The constructor
 * queues fetchNotifications to run after construction. Each fetch clears the old error and keeps
 * the current list while it waits. Only the newest ticket writes either the decoded list or an
 * error message.
 */
#include "core/providers/notification_provider.h"

#include <exception>

#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_service.h"

namespace {

const QString kNotificationsPath = QStringLiteral("/notifications");
const QString kNotificationsFetchFailed = QStringLiteral("Failed to fetch notifications");

// An empty inner optional: passed as copyWith's error it clears the message, whereas std::nullopt
// would keep it.
const std::optional<QString> kNoNotificationsError;

}  // namespace

NotificationState NotificationState::copyWith(std::optional<std::vector<NotificationModel>> notifications,
                                              std::optional<std::optional<QString>> error) const {
  NotificationState next = *this;
  if (notifications) next.notifications = std::move(*notifications);
  if (error) next.error = std::move(*error);
  return next;
}

NotificationNotifier::NotificationNotifier(state::Container& container)
    : state::StateNotifier<NotificationState>(container, NotificationState{}), api_(std::make_unique<ApiService>()) {
  state::scheduleMicrotask(this, [this] { fetchNotifications(); });
}

NotificationNotifier::~NotificationNotifier() = default;

QCoro::Task<> NotificationNotifier::fetchNotifications() {
  const NewestFetch::Ticket fetch = fetches_.start();
  setState(state().copyWith(std::nullopt, kNoNotificationsError));
  try {
    const ApiResponse response = co_await api_->get(kNotificationsPath);
    // A stale answer writes nothing, not even an error. A non-200 answer keeps the old list and
    // only sets the message.
    if (!fetch.isNewest()) co_return;
    if (response.statusCode != 200) {
      setState(state().copyWith(std::nullopt, kNotificationsFetchFailed));
      co_return;
    }
    std::vector<NotificationModel> notifications = co_await answer_worker::decodeList<NotificationModel>(response.body);
    if (fetch.isNewest()) setState(state().copyWith(std::move(notifications)));
  } catch (const std::exception& error) {
    if (fetch.isNewest()) setState(state().copyWith(std::nullopt, QString::fromUtf8(error.what())));
  }
}
