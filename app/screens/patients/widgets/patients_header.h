// The patients page's header: "Patients" over "Management" with "New Patient"
// from 850 up, then the search field and the square plus button (below 850)
// or the "Filters" pill, in the list pages' shared header.
#pragma once

#include "widgets/list_page_header.h"

class PatientsHeader : public ListPageHeader {
  Q_OBJECT
 public:
  PatientsHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd, QWidget* parent = nullptr);

  static ListHeaderTexts texts();
};
