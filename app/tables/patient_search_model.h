// The patients that pass the patients page's search, in the holder's order:
// the lower-cased query in the lower-cased name, identifier or phone.
#pragma once

#include "tables/search_proxy_model.h"

class PatientTableModel;

class PatientSearchModel : public SearchProxyModel {
  Q_OBJECT
 public:
  explicit PatientSearchModel(QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* source) override;
  // The shown patients whose status is "active" in any case.
  int activeCount() const;

 protected:
  QString searchedText(int sourceRow, int field) const override;

 private:
  PatientTableModel* patients_ = nullptr;
};
