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
  explicit Invoice(Fields fields) : _f(std::move(fields)) {}

  // Throws ModelFormatError without a numeric "amount", for a status that is
  // not a text, a date that does not parse or a non-text text.
  static Invoice fromJson(simdjson::dom::element json);
  // "patientId", "patientName", "treatmentId", "treatmentName", "amount",
  // "status", "paymentMethod", "dueDate".
  nlohmann::ordered_json toJson() const;

  const QString& id() const { return _f->id; }
  const QString& patientId() const { return _f->patientId; }
  const QString& patientName() const { return _f->patientName; }
  const QString& patientAvatar() const { return _f->patientAvatar; }
  const QString& treatmentId() const { return _f->treatmentId; }
  const QString& treatmentName() const { return _f->treatmentName; }
  double amount() const { return _f->amount; }
  InvoiceStatus status() const { return _f->status; }
  const std::optional<QString>& paymentMethod() const { return _f->paymentMethod; }
  const QDateTime& invoiceDate() const { return _f->invoiceDate; }
  const QDateTime& dueDate() const { return _f->dueDate; }

 private:
  SharedFields<Fields> _f;
};
