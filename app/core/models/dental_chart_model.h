// One patient's dental chart: 32 teeth in the Universal numbering (1 to 32).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

#include "core/models/simdjson_fwd.h"

// In the order in which screens list the conditions.
enum class ToothCondition { healthy, cavity, filled, crown, missing, rct, implant, bridge, veneer };

struct ToothConditionExtension {
  // Lower-cases (does not trim) and maps the synonyms ("decay", "filling",
  // "restored", "cap", "extracted", "root_canal"); absent or unknown is healthy.
  static ToothCondition fromString(const std::optional<QString>& text);
  // The written form: "healthy", "cavity", "filled", ... (never a synonym).
  static QString toString(ToothCondition condition);
};

class ToothRecord {
 public:
  struct Fields {
    std::int64_t toothNumber = 1;
    ToothCondition condition = ToothCondition::healthy;
    QStringList surfaces;  // one-letter surface codes, in the order given
    QString notes;
    QString plannedTreatment;
  };

  ToothRecord() = default;
  explicit ToothRecord(Fields fields) : f_(std::move(fields)) {}
  // A healthy tooth with no surfaces, notes or planned treatment.
  static ToothRecord defaultTooth(std::int64_t toothNumber);

  // Keeps any 64-bit number it is sent; one written past that range reads as
  // the nearest bound, so a chart drops it like any other number outside 1 to 32.
  // Throws ModelFormatError when "surfaces" is not a list.
  static ToothRecord fromJson(simdjson::dom::element json);
  // "toothNumber", "condition", "surfaces", "notes", "plannedTreatment".
  nlohmann::ordered_json toJson() const;

  ToothRecord copyWith(std::optional<ToothCondition> condition = std::nullopt,
                       std::optional<QStringList> surfaces = std::nullopt, std::optional<QString> notes = std::nullopt,
                       std::optional<QString> plannedTreatment = std::nullopt) const;

  std::int64_t toothNumber() const { return f_.toothNumber; }
  ToothCondition condition() const { return f_.condition; }
  const QStringList& surfaces() const { return f_.surfaces; }
  const QString& notes() const { return f_.notes; }
  const QString& plannedTreatment() const { return f_.plannedTreatment; }

  // "Upper Right 3rd Molar (Wisdom)" ... ; "Tooth #40" outside 1 to 32.
  QString toothName() const;

 private:
  Fields f_;
};

class DentalChart {
 public:
  struct Fields {
    QString id;
    QString patientId;
    std::vector<ToothRecord> teeth;
    QString generalNotes;
  };

  DentalChart() = default;
  explicit DentalChart(Fields fields) : f_(std::move(fields)) {}
  // 32 default teeth for the patient, no identifier, no notes.
  static DentalChart empty(const QString& patientId);

  // Always exactly the teeth 1 to 32 in order: a later entry for a number
  // wins, numbers outside 1 to 32 are dropped, missing ones are default teeth.
  // Throws ModelFormatError when "teeth" is not a list of readable tooth objects.
  static DentalChart fromJson(simdjson::dom::element json);
  // "patientId", "teeth", "generalNotes"; no identifier.
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return f_.id; }
  const QString& patientId() const { return f_.patientId; }
  const std::vector<ToothRecord>& teeth() const { return f_.teeth; }
  const QString& generalNotes() const { return f_.generalNotes; }

  // The first tooth with that number, else a default tooth with it.
  ToothRecord getTooth(std::int64_t toothNumber) const;

  int healthyCount() const { return count(ToothCondition::healthy); }
  int cavityCount() const { return count(ToothCondition::cavity); }
  int filledCount() const { return count(ToothCondition::filled); }
  int crownCount() const { return count(ToothCondition::crown); }
  int missingCount() const { return count(ToothCondition::missing); }
  int rctCount() const { return count(ToothCondition::rct); }
  int implantCount() const { return count(ToothCondition::implant); }

 private:
  int count(ToothCondition condition) const;
  Fields f_;
};
