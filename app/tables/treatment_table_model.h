// The treatment catalogue as an item model, one row per treatment. The page
// feeds it the filtered list by value; rows are matched by id so a refetch
// inserts, removes and changes rows instead of resetting the view.
#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractListModel>
#include <QString>

#include "core/models/treatment_model.h"

class TreatmentTableModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    NameRole,
    DescriptionRole,
    CategoryRole,      // upper-cased, as shown
    CostRole,          // the raw real number
    FeeTextRole,       // "Rs. " and the rounded cost
    DurationTextRole,  // "45 mins"
    ActiveRole,
    StatusTextRole,  // "Active" / "Inactive"
  };

  explicit TreatmentTableModel(QObject* parent = nullptr);

  // Replaces the rows with `treatments`, in their order.
  void setTreatments(std::vector<Treatment> treatments);
  const std::vector<Treatment>& treatments() const { return rows_; }
  const Treatment& at(int row) const { return rows_.at(std::size_t(row)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  // "Rs. " followed by the cost rounded to a whole number, a half away from zero.
  static QString feeText(double cost);
  // The cost rounded half away from zero, saturated to 64 bits; 0 for NaN.
  static std::int64_t roundedCost(double cost);

 private:
  bool sameRow(const Treatment& a, const Treatment& b) const;
  bool updateInPlace(std::vector<Treatment>& next);

  std::vector<Treatment> rows_;
};
