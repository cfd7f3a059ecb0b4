// The clinic's details and opening hours, and the fixed booking time slots.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

#include "core/models/simdjson_fwd.h"

class ClinicSettings {
 public:
  // Every member starts at the value the reader uses for a missing key.
  struct Fields {
    QString clinicName = QStringLiteral("Calvenna Clinic");
    QString address = defaultAddress();
    QString phone = QStringLiteral("+92 300 1234567");
    QString email = defaultEmail();
    QString openingTime = QStringLiteral("09:00 AM");  // free texts, never parsed
    QString closingTime = QStringLiteral("08:00 PM");
    QStringList workingDays = defaultWorkingDays();
    std::optional<QString> logoUrl;
  };

  ClinicSettings() = default;
  explicit ClinicSettings(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError when "workingDays" is not a list or a text key
  // holds another kind of value.
  static ClinicSettings fromJson(simdjson::dom::element json);
  // "clinicName", "address", "phone", "email", "openingTime", "closingTime",
  // "workingDays", "logoUrl".
  nlohmann::ordered_json toJson() const;

  const QString& clinicName() const { return f_.clinicName; }
  const QString& address() const { return f_.address; }
  const QString& phone() const { return f_.phone; }
  const QString& email() const { return f_.email; }
  const QString& openingTime() const { return f_.openingTime; }
  const QString& closingTime() const { return f_.closingTime; }
  const QStringList& workingDays() const { return f_.workingDays; }
  const std::optional<QString>& logoUrl() const { return f_.logoUrl; }

  // The placeholders of the build settings.
  static QString defaultAddress();
  static QString defaultEmail();
  static QStringList defaultWorkingDays();

 private:
  Fields f_;
};

struct ClinicSchedule {
  // A new list of the 15 bookable half-hour slots, "09:00 AM" to "05:00 PM",
  // without the lunch hour; independent of the opening hours.
  static QStringList getTimeSlots();
};
