/*
 * Presents a vector of invoices as a flat list model with named roles for raw values and display
 * texts. A new list is merged by identifier through the shared merge helper, or taken by a reset
 * when the merge refuses. sameInvoice decides which kept rows need a changed signal.
 */
#include "tables/invoice_table_model.h"

namespace {

// Compares every field, including ones no role shows; a kept row equal in all of them raises no
// dataChanged.
bool sameInvoice(const Invoice& a, const Invoice& b) {
  return a.id() == b.id() && a.patientId() == b.patientId() && a.patientName() == b.patientName() &&
         a.patientAvatar() == b.patientAvatar() && a.treatmentId() == b.treatmentId() &&
         a.treatmentName() == b.treatmentName() && a.amount() == b.amount() && a.status() == b.status() &&
         a.paymentMethod() == b.paymentMethod() && a.invoiceDate() == b.invoiceDate() && a.dueDate() == b.dueDate();
}

}  // namespace

InvoiceTableModel::InvoiceTableModel(QObject* parent) : MergingListModel(parent) {}

void InvoiceTableModel::setInvoices(std::vector<Invoice> invoices) {
  // A first fill is a reset: views and proxies build their rows once.
  if (!invoices_.empty() && merge(invoices)) return;
  beginResetModel();
  invoices_ = std::move(invoices);
  endResetModel();
}

bool InvoiceTableModel::merge(std::vector<Invoice>& next) {
  // Passing true refuses the merge when more than half of the rows would differ; rowSteps forwards
  // each removal, insertion and change to the views.
  return merge_by_id::merge(invoices_, next, true, sameInvoice, rowSteps());
}

int InvoiceTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(invoices_.size());
}

QVariant InvoiceTableModel::data(const QModelIndex& index, int role) const {
  // Rejects invalid and child indexes before the row number is used on the vector.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Invoice& invoice = invoices_[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    // DisplayRole falls through to the identifier.
    case IdRole: return invoice.id();
    case PatientNameRole: return invoice.patientName();
    case InitialsRole: return invoice.patientAvatar();
    case TreatmentNameRole: return invoice.treatmentName();
    case AmountRole: return invoice.amount();
    case AmountTextRole: return invoice_texts::money(invoice.amount());
    case StatusRole: return int(invoice.status());
    case StatusTextRole: return invoice_texts::statusText(invoice.status());
    case StatusColorRole: return invoice_texts::statusColor(invoice.status());
    case DateRole: return invoice.invoiceDate();
    case LongDateRole: return invoice_texts::longDate(invoice.invoiceDate());
    case ShortDateRole: return invoice_texts::shortDate(invoice.invoiceDate());
    default: return {};
  }
}

QHash<int, QByteArray> InvoiceTableModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert({{IdRole, "invoiceId"},
                {PatientNameRole, "patientName"},
                {InitialsRole, "initials"},
                {TreatmentNameRole, "treatmentName"},
                {AmountRole, "amount"},
                {AmountTextRole, "amountText"},
                {StatusRole, "status"},
                {StatusTextRole, "statusText"},
                {StatusColorRole, "statusColor"},
                {DateRole, "invoiceDate"},
                {LongDateRole, "longDate"},
                {ShortDateRole, "shortDate"}});
  return names;
}
