// The billing holder's invoices as an item model, one row per invoice in the
// holder's order. A new list is merged by identifier: rows that stay are
// updated in place, others inserted or removed; a reset only when most changed.
#pragma once

#include <vector>

#include "core/models/invoice_model.h"
#include "tables/invoice_texts.h"
#include "tables/merging_list_model.h"

class InvoiceTableModel : public MergingListModel {
  Q_OBJECT
 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    PatientNameRole,
    InitialsRole,
    TreatmentNameRole,
    AmountRole,       // the raw amount (double), also the sort key
    AmountTextRole,   // "PKR 26"
    StatusRole,       // InvoiceStatus as int
    StatusTextRole,   // "Paid"
    StatusColorRole,  // QColor
    DateRole,         // the invoice date (QDateTime)
    LongDateRole,     // "May 04, 2026"
    ShortDateRole,    // "May 04"
  };

  explicit InvoiceTableModel(QObject* parent = nullptr);

  void setInvoices(std::vector<Invoice> invoices);
  const std::vector<Invoice>& invoices() const { return invoices_; }
  const Invoice& invoiceAt(int row) const { return invoices_[size_t(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  // Merges by identifier; false when that cannot be done (repeated
  // identifiers, a changed order, or more than half of the rows differ).
  bool merge(std::vector<Invoice>& next);

  std::vector<Invoice> invoices_;
};
