/*
 * Reads one notification from a parsed JSON object through a compile-time key table. A key that is
 * missing or null takes the defaults below, and a value of the wrong kind throws ModelFormatError.
 */
#include "core/models/notification_model.h"

#include "core/models/clock.h"
#include "core/models/json_fields.h"

namespace {

constexpr auto kNotificationKeys =
    record_json::keyTable("id", "_id", "title", "message", "type", "isRead", "createdAt");
// Because at is consteval, a name missing from kNotificationKeys stops the build instead of
// yielding an index.
consteval std::size_t notificationKey(std::string_view name) { return kNotificationKeys.at(name); }

}  // namespace

NotificationModel NotificationModel::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("NotificationModel", json, kNotificationKeys);
  Fields out;
  // "id" wins when both ids count. With neither, first gives kNoKey, has is false, text gives no
  // value, and the id is empty.
  out.id = f.text(f.first({notificationKey("id"), notificationKey("_id")})).value_or(QString());
  out.title = f.text(notificationKey("title")).value_or(QString());
  out.message = f.text(notificationKey("message")).value_or(QString());
  out.type = f.text(notificationKey("type"), record_json::Values::repeated).value_or(QStringLiteral("system"));
  out.isRead = f.flag(notificationKey("isRead")).value_or(false);
  std::optional<QDateTime> createdAt = f.strictDate(notificationKey("createdAt"));
  // A missing or null createdAt becomes the clock's current time, so two reads of the same object
  // can differ.
  out.createdAt = createdAt ? std::move(*createdAt) : Clock::currentDateTime();
  return NotificationModel(std::move(out));
}
