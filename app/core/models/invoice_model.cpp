/*
 * Reads an invoice from backend JSON and writes back the fields the backend takes, mapping status
 * names to and from InvoiceStatus. Reading makes an avatar from the patient's name when none is
 * sent. It fills a missing invoice or due date with the current time and throws ModelFormatError
 * when the amount is absent.
 */
#include "core/models/invoice_model.h"

#include "core/models/clock.h"
#include "core/models/json_fields.h"
#include "core/models/json_write.h"
#include "core/models/record_text.h"

namespace {

constexpr auto kInvoiceKeys =
    record_json::keyTable("id", "_id", "patientId", "patientName", "patientAvatar", "treatmentId", "treatmentName",
                          "amount", "status", "paymentMethod", "invoiceDate", "dueDate");
consteval std::size_t invoiceKey(std::string_view name) { return kInvoiceKeys.at(name); }

// Indexed by the enum's value in both directions, so this order must match InvoiceStatus.
constexpr QLatin1StringView kStatusNames[] = {QLatin1StringView("paid"), QLatin1StringView("pending"),
                                              QLatin1StringView("overdue"), QLatin1StringView("cancelled")};

}  // namespace

QString invoiceStatusName(InvoiceStatus status) { return kStatusNames[static_cast<int>(status)].toString(); }

InvoiceStatus invoiceStatusFromName(const QString& name) {
  const QString lower = name.toLower();
  // 4 is the number of names above; "Paid" matches after lower-casing, but " paid" does not, since
  // nothing is trimmed.
  for (int i = 0; i < 4; ++i)
    if (lower == kStatusNames[i]) return static_cast<InvoiceStatus>(i);
  return InvoiceStatus::pending;
}

Invoice Invoice::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("Invoice", json, kInvoiceKeys);
  Fields out;
  out.id = f.text(f.first({invoiceKey("id"), invoiceKey("_id")})).value_or(QString());
  out.patientId = f.text(invoiceKey("patientId")).value_or(QString());
  std::optional<QString> patientName = f.text(invoiceKey("patientName"));
  std::optional<QString> avatar = f.text(invoiceKey("patientAvatar"));
  // A sent avatar wins, even an empty one; otherwise avatarInitials works from the patient name,
  // which may be absent.
  out.patientAvatar = avatar ? std::move(*avatar) : record_text::avatarInitials(patientName);
  out.patientName = patientName.value_or(QString());
  // Marked repeated so equal texts across records can share one QString through the per-thread
  // text cache; paymentMethod below is read the same way.
  out.treatmentId = f.text(invoiceKey("treatmentId"), record_json::Values::repeated).value_or(QString());
  out.treatmentName = f.text(invoiceKey("treatmentName"), record_json::Values::repeated).value_or(QString());
  const std::optional<double> amount = f.number(invoiceKey("amount"));
  // fail always throws, so the dereference below only runs when an amount was read.
  if (!amount) f.fail(invoiceKey("amount"), "is required");
  out.amount = *amount;
  const std::optional<QString> status = f.text(invoiceKey("status"));
  // A status text that is not one of the four names also becomes pending; a non-text status has
  // already thrown.
  out.status = status ? invoiceStatusFromName(*status) : InvoiceStatus::pending;
  out.paymentMethod = f.text(invoiceKey("paymentMethod"), record_json::Values::repeated);
  std::optional<QDateTime> invoiceDate = f.strictDate(invoiceKey("invoiceDate"));
  std::optional<QDateTime> dueDate = f.strictDate(invoiceKey("dueDate"));
  // The clock is read at most once, so two missing dates get the very same moment.
  if (!invoiceDate || !dueDate) {
    const QDateTime now = Clock::currentDateTime();
    out.invoiceDate = invoiceDate.value_or(now);
    out.dueDate = dueDate.value_or(now);
  } else {
    out.invoiceDate = std::move(*invoiceDate);
    out.dueDate = std::move(*dueDate);
  }
  return Invoice(std::move(out));
}

nlohmann::ordered_json Invoice::toJson() const {
  using json_write::text;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["patientId"] = text(f_->patientId);
  j["patientName"] = text(f_->patientName);
  j["treatmentId"] = text(f_->treatmentId);
  j["treatmentName"] = text(f_->treatmentName);
  j["amount"] = f_->amount;
  j["status"] = text(invoiceStatusName(f_->status));
  j["paymentMethod"] = text(f_->paymentMethod);
  j["dueDate"] = json_write::date(f_->dueDate);
  return j;
}
