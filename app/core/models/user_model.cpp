/*
 * Converts the signed-in person between a parsed simdjson element and ordered JSON. Unlike the
 * catalogue record, it holds its four texts directly and writes the identifier too, so its JSON
 * decodes back into the same user.
 */
#include "core/models/user_model.h"

#include "core/models/json_fields.h"
#include "core/models/json_write.h"

namespace {

constexpr auto kUserKeys = record_json::keyTable("id", "_id", "name", "email", "role");
consteval std::size_t userKey(std::string_view name) { return kUserKeys.at(name); }

}  // namespace

User User::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("User", json, kUserKeys);
  Fields out;
  out.id = f.text(f.first({userKey("id"), userKey("_id")})).value_or(QString());
  out.name = f.text(userKey("name")).value_or(QString());
  out.email = f.text(userKey("email")).value_or(QString());
  // A missing role means "doctor", the same default as the Fields struct.
  out.role = f.text(userKey("role")).value_or(QStringLiteral("doctor"));
  return User(std::move(out));
}

nlohmann::ordered_json User::toJson() const {
  using json_write::text;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = text(f_.id);
  j["name"] = text(f_.name);
  j["email"] = text(f_.email);
  j["role"] = text(f_.role);
  return j;
}
