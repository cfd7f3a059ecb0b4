#include "tables/invoice_table_model.h"

#include <QHash>
#include <QSet>

namespace {

bool sameInvoice(const Invoice& a, const Invoice& b) {
  return a.id() == b.id() && a.patientId() == b.patientId() && a.patientName() == b.patientName() &&
         a.patientAvatar() == b.patientAvatar() && a.treatmentId() == b.treatmentId() &&
         a.treatmentName() == b.treatmentName() && a.amount() == b.amount() && a.status() == b.status() &&
         a.paymentMethod() == b.paymentMethod() && a.invoiceDate() == b.invoiceDate() && a.dueDate() == b.dueDate();
}

bool uniqueIds(const std::vector<Invoice>& invoices, QSet<QString>& ids) {
  ids.reserve(qsizetype(invoices.size()));
  for (const Invoice& invoice : invoices) {
    if (ids.contains(invoice.id())) return false;
    ids.insert(invoice.id());
  }
  return true;
}

}  // namespace

InvoiceTableModel::InvoiceTableModel(QObject* parent) : QAbstractListModel(parent) {}

void InvoiceTableModel::setInvoices(std::vector<Invoice> invoices) {
  // A first fill is a reset: views and proxies build their rows once.
  if (!invoices_.empty() && merge(invoices)) return;
  beginResetModel();
  ascii_.clear();
  ascii_.reserve(invoices.size());
  for (const Invoice& invoice : invoices) ascii_.push_back(invoice_texts::searchTextsAreAscii(invoice));
  invoices_ = std::move(invoices);
  endResetModel();
}

bool InvoiceTableModel::merge(std::vector<Invoice>& next) {
  QSet<QString> oldIds, newIds;
  if (!uniqueIds(invoices_, oldIds) || !uniqueIds(next, newIds)) return false;
  // The rows that stay must keep their order.
  int kept = 0;
  {
    QHash<QString, int> position;
    for (size_t i = 0; i < next.size(); ++i) position.insert(next[i].id(), int(i));
    int last = -1;
    for (const Invoice& invoice : invoices_) {
      const auto it = position.constFind(invoice.id());
      if (it == position.constEnd()) continue;
      if (*it < last) return false;
      last = *it;
      ++kept;
    }
  }
  const int changes = int(invoices_.size()) - kept + int(next.size()) - kept;
  if (changes * 2 > int(std::max(invoices_.size(), next.size()))) return false;

  // Removals, from the bottom up, in contiguous ranges.
  for (int row = int(invoices_.size()) - 1; row >= 0;) {
    if (newIds.contains(invoices_[size_t(row)].id())) {
      --row;
      continue;
    }
    int first = row;
    while (first > 0 && !newIds.contains(invoices_[size_t(first - 1)].id())) --first;
    beginRemoveRows({}, first, row);
    invoices_.erase(invoices_.begin() + first, invoices_.begin() + row + 1);
    ascii_.erase(ascii_.begin() + first, ascii_.begin() + row + 1);
    endRemoveRows();
    row = first - 1;
  }
  // Insertions and updates, top down: row i must end up holding next[i].
  for (size_t i = 0; i < next.size();) {
    if (i < invoices_.size() && invoices_[i].id() == next[i].id()) {
      if (!sameInvoice(invoices_[i], next[i])) replaceRow(int(i), std::move(next[i]));
      ++i;
      continue;
    }
    size_t end = i;
    while (end < next.size() && !oldIds.contains(next[end].id())) ++end;
    beginInsertRows({}, int(i), int(end) - 1);
    for (size_t k = i; k < end; ++k) {
      ascii_.insert(ascii_.begin() + qsizetype(k), invoice_texts::searchTextsAreAscii(next[k]));
      invoices_.insert(invoices_.begin() + qsizetype(k), std::move(next[k]));
    }
    endInsertRows();
    i = end;
  }
  return true;
}

void InvoiceTableModel::replaceRow(int row, Invoice invoice) {
  ascii_[size_t(row)] = invoice_texts::searchTextsAreAscii(invoice);
  invoices_[size_t(row)] = std::move(invoice);
  const QModelIndex at = index(row);
  emit dataChanged(at, at);
}

int InvoiceTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(invoices_.size());
}

QVariant InvoiceTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Invoice& invoice = invoices_[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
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
  names.insert({{IdRole, "invoiceId"}, {PatientNameRole, "patientName"}, {InitialsRole, "initials"},
                {TreatmentNameRole, "treatmentName"}, {AmountRole, "amount"}, {AmountTextRole, "amountText"},
                {StatusRole, "status"}, {StatusTextRole, "statusText"}, {StatusColorRole, "statusColor"},
                {DateRole, "invoiceDate"}, {LongDateRole, "longDate"}, {ShortDateRole, "shortDate"}});
  return names;
}
