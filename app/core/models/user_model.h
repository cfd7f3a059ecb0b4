// The signed-in person; its JSON text is what the session storage keeps.
#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "core/models/simdjson_fwd.h"

class User {
 public:
  struct Fields {
    QString id;
    QString name;
    QString email;
    QString role = QStringLiteral("doctor");
  };

  User() = default;
  explicit User(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError when a text key holds another kind of value.
  static User fromJson(simdjson::dom::element json);
  // "id", "name", "email", "role".
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return f_.id; }
  const QString& name() const { return f_.name; }
  const QString& email() const { return f_.email; }
  const QString& role() const { return f_.role; }

 private:
  Fields f_;
};
