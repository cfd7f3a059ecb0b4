#include "core/models/notification_model.h"

#include "core/models/json_fields.h"

namespace {

constexpr auto kKeys = record_json::keyTable("id", "_id", "title", "message", "type", "isRead", "createdAt");
consteval std::size_t key(std::string_view name) { return kKeys.at(name); }

}  // namespace

NotificationModel NotificationModel::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("NotificationModel", json, kKeys);
  Fields out;
  out.id = f.text(f.first({key("id"), key("_id")})).value_or(QString());
  out.title = f.text(key("title")).value_or(QString());
  out.message = f.text(key("message")).value_or(QString());
  out.type = f.text(key("type"), record_json::Values::repeated).value_or(QStringLiteral("system"));
  out.isRead = f.flag(key("isRead")).value_or(false);
  std::optional<QDateTime> createdAt = f.strictDate(key("createdAt"));
  out.createdAt = createdAt ? std::move(*createdAt) : QDateTime::currentDateTime();
  return NotificationModel(std::move(out));
}
