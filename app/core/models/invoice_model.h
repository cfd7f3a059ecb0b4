// A bill for one patient and one treatment.
#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "core/models/shared_fields.h"
#include "core/models/simdjson_fwd.h"

enum class InvoiceStatus { paid, pending, overdue, cancelled };

// "paid", "pending", "overdue", "cancelled".
QString invoiceStatusName(InvoiceStatus status);
// Compared lower-cased with the four names; any other text is pending.
InvoiceStatus invoiceStatusFromName(const QString& name);

class Invoice {
 public:
  struct Fields {
    QString id;
    QString patientId;
    QString patientName;
    QString patientAvatar;
    QString treatmentId;
    QString treatmentName;
    double amount = 0.0;
    InvoiceStatus status = InvoiceStatus::pending;
    std::optional<QString> paymentMethod;
    QDateTime invoiceDate;
    QDateTime dueDate;
  };

  Invoice() = default;
  explicit Invoice(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError without a numeric "amount", for a status that is
  // not a text, a date that does not parse or a non-text text.
  static Invoice fromJson(simdjson::dom::element json);
  // "patientId", "patientName", "treatmentId", "treatmentName", "amount",
  // "status", "paymentMethod", "dueDate".
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return f_->id; }
  const QString& patientId() const { return f_->patientId; }
  const QString& patientName() const { return f_->patientName; }
  const QString& patientAvatar() const { return f_->patientAvatar; }
  const QString& treatmentId() const { return f_->treatmentId; }
  const QString& treatmentName() const { return f_->treatmentName; }
  double amount() const { return f_->amount; }
  InvoiceStatus status() const { return f_->status; }
  const std::optional<QString>& paymentMethod() const { return f_->paymentMethod; }
  const QDateTime& invoiceDate() const { return f_->invoiceDate; }
  const QDateTime& dueDate() const { return f_->dueDate; }

 private:
  SharedFields<Fields> f_;
};
