// A patient of the clinic.
#pragma once

#include <optional>
#include <string_view>

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "core/models/shared_fields.h"
#include "core/models/simdjson_fwd.h"

class Patient {
 public:
  struct Fields {
    QString id;
    QString name;
    std::optional<QString> email;
    QString phone;
    std::optional<QString> address;
    std::optional<QDateTime> dateOfBirth;
    std::optional<QString> gender;
    std::optional<QString> status;
    std::optional<QString> avatar;
    std::optional<QDateTime> lastVisit;
  };

  Patient() = default;
  explicit Patient(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError on a value of the wrong kind or a date that does not parse.
  static Patient fromJson(simdjson::dom::element json);
  // "name", "email", "phone", "address", "dateOfBirth", "gender", "status", "avatar".
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return f_->id; }
  const QString& name() const { return f_->name; }
  const std::optional<QString>& email() const { return f_->email; }
  const QString& phone() const { return f_->phone; }
  const std::optional<QString>& address() const { return f_->address; }
  const std::optional<QDateTime>& dateOfBirth() const { return f_->dateOfBirth; }
  const std::optional<QString>& gender() const { return f_->gender; }
  const std::optional<QString>& status() const { return f_->status; }
  const std::optional<QString>& avatar() const { return f_->avatar; }
  const std::optional<QDateTime>& lastVisit() const { return f_->lastVisit; }

  // This calendar year minus the birth year; 0 without a date of birth.
  int age() const;

 private:
  SharedFields<Fields> f_;
};
