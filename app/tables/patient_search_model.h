// The patients that pass the patients page's search, in the holder's order:
// the lower-cased query in the lower-cased name, identifier or phone.
#pragma once

#include <QSortFilterProxyModel>

class PatientTableModel;

class PatientSearchModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit PatientSearchModel(QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* source) override;
  // The query as typed; kept lower-cased, not trimmed. Refilters only on a change.
  void setQuery(const QString& query);
  QString loweredQuery() const { return query_; }
  // The shown patients whose status is "active" in any case.
  int activeCount() const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  PatientTableModel* patients_ = nullptr;
  QString query_;
  bool asciiQuery_ = true;
};
