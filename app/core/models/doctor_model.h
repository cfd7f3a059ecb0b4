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
  explicit DoctorModel(Fields fields) : _f(std::move(fields)) {}

  // Throws ModelFormatError when a text key holds another kind of value.
  static DoctorModel fromJson(simdjson::dom::element json);
  // "id", "name", "email", "phoneNumber", "specialty", "age", "degree",
  // "profileImage", "degreeImage", "nicImage", "experience", "consultationFee".
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return _f->id; }
  const QString& name() const { return _f->name; }
  const QString& email() const { return _f->email; }
  const std::optional<QString>& phoneNumber() const { return _f->phoneNumber; }
  const QString& specialty() const { return _f->specialty; }
  const std::optional<std::int64_t>& age() const { return _f->age; }
  const std::optional<QString>& degree() const { return _f->degree; }
  const std::optional<QString>& profileImage() const { return _f->profileImage; }
  const std::optional<QString>& degreeImage() const { return _f->degreeImage; }
  const std::optional<QString>& nicImage() const { return _f->nicImage; }
  const std::optional<std::int64_t>& experience() const { return _f->experience; }
  const std::optional<std::int64_t>& consultationFee() const { return _f->consultationFee; }

 private:
  SharedFields<Fields> _f;
};
