// A booking. Every field is a text and none is ever absent.
#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "core/models/shared_fields.h"
#include "core/models/simdjson_fwd.h"

class Appointment {
 public:
  struct Fields {
    QString id;
    QString patientName;
    QString phoneNumber;
    QString email;
    QString type;
    QString date;  // as received, e.g. "2026-09-30"; never reformatted
    QString time;  // as received, e.g. "14:05"
    QString status;
    QString doctorName;
    QString doctorId;
    QString summary;
    QString toothNumber;
    QString affectedArea;
    QString painLocation;
    QString painSeverity;
    QString attachedImage;
  };

  Appointment() = default;
  explicit Appointment(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError when a text key holds another kind of value.
  static Appointment fromJson(simdjson::dom::element json);
  // The 15 keys from "patientName" to "attachedImage"; no identifier.
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return f_->id; }
  const QString& patientName() const { return f_->patientName; }
  const QString& phoneNumber() const { return f_->phoneNumber; }
  const QString& email() const { return f_->email; }
  const QString& type() const { return f_->type; }
  const QString& date() const { return f_->date; }
  const QString& time() const { return f_->time; }
  const QString& status() const { return f_->status; }
  const QString& doctorName() const { return f_->doctorName; }
  const QString& doctorId() const { return f_->doctorId; }
  const QString& summary() const { return f_->summary; }
  const QString& toothNumber() const { return f_->toothNumber; }
  const QString& affectedArea() const { return f_->affectedArea; }
  const QString& painLocation() const { return f_->painLocation; }
  const QString& painSeverity() const { return f_->painSeverity; }
  const QString& attachedImage() const { return f_->attachedImage; }

  // The patient name's first character upper-cased, "U" for an empty name.
  QString initial() const;

 private:
  SharedFields<Fields> f_;
};
