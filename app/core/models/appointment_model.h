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
  explicit Appointment(Fields fields) : _f(std::move(fields)) {}

  // Throws ModelFormatError when a text key holds another kind of value.
  static Appointment fromJson(simdjson::dom::element json);
  // The 15 keys from "patientName" to "attachedImage"; no identifier.
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return _f->id; }
  const QString& patientName() const { return _f->patientName; }
  const QString& phoneNumber() const { return _f->phoneNumber; }
  const QString& email() const { return _f->email; }
  const QString& type() const { return _f->type; }
  const QString& date() const { return _f->date; }
  const QString& time() const { return _f->time; }
  const QString& status() const { return _f->status; }
  const QString& doctorName() const { return _f->doctorName; }
  const QString& doctorId() const { return _f->doctorId; }
  const QString& summary() const { return _f->summary; }
  const QString& toothNumber() const { return _f->toothNumber; }
  const QString& affectedArea() const { return _f->affectedArea; }
  const QString& painLocation() const { return _f->painLocation; }
  const QString& painSeverity() const { return _f->painSeverity; }
  const QString& attachedImage() const { return _f->attachedImage; }

  // The patient name's first character upper-cased, "U" for an empty name.
  QString initial() const;

 private:
  SharedFields<Fields> _f;
};
