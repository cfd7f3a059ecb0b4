// A doctor of the clinic, with contact, qualification and image paths.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "core/models/shared_fields.h"
#include "core/models/simdjson_fwd.h"

class DoctorModel {
 public:
  struct Fields {
    QString id;
    QString name;
    QString email;
    std::optional<QString> phoneNumber;
    QString specialty;
    std::optional<std::int64_t> age;
    std::optional<QString> degree;
    std::optional<QString> profileImage;  // paths or addresses as the backend sent them
    std::optional<QString> degreeImage;
    std::optional<QString> nicImage;
    std::optional<std::int64_t> experience;  // years
    std::optional<std::int64_t> consultationFee;
  };

  DoctorModel() = default;
  explicit DoctorModel(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError when a text key holds another kind of value.
  static DoctorModel fromJson(simdjson::dom::element json);
  // "id", "name", "email", "phoneNumber", "specialty", "age", "degree",
  // "profileImage", "degreeImage", "nicImage", "experience", "consultationFee".
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return f_->id; }
  const QString& name() const { return f_->name; }
  const QString& email() const { return f_->email; }
  const std::optional<QString>& phoneNumber() const { return f_->phoneNumber; }
  const QString& specialty() const { return f_->specialty; }
  const std::optional<std::int64_t>& age() const { return f_->age; }
  const std::optional<QString>& degree() const { return f_->degree; }
  const std::optional<QString>& profileImage() const { return f_->profileImage; }
  const std::optional<QString>& degreeImage() const { return f_->degreeImage; }
  const std::optional<QString>& nicImage() const { return f_->nicImage; }
  const std::optional<std::int64_t>& experience() const { return f_->experience; }
  const std::optional<std::int64_t>& consultationFee() const { return f_->consultationFee; }

 private:
  SharedFields<Fields> f_;
};
