// An entry of the clinic's treatment catalogue.
#pragma once

#include <cstdint>

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "core/models/shared_fields.h"
#include "core/models/simdjson_fwd.h"

class Treatment {
 public:
  struct Fields {
    QString id;
    QString name;
    QString description;
    QString category = QStringLiteral("General");
    double cost = 0.0;
    std::int64_t durationInMinutes = 0;
    bool isActive = true;
  };

  Treatment() = default;
  explicit Treatment(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError for a cost that is not a number, a duration that
  // is not an integer, an "isActive" that is not a flag, or a non-text text.
  static Treatment fromJson(simdjson::dom::element json);
  // "name", "description", "category", "cost", "durationInMinutes", "isActive";
  // the identifier travels in the request path.
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return f_->id; }
  const QString& name() const { return f_->name; }
  const QString& description() const { return f_->description; }
  const QString& category() const { return f_->category; }
  double cost() const { return f_->cost; }
  std::int64_t durationInMinutes() const { return f_->durationInMinutes; }
  bool isActive() const { return f_->isActive; }

  // "30 mins", also "1 mins" and "0 mins".
  QString formattedDuration() const;

 private:
  SharedFields<Fields> f_;
};
