// The patients page's header: "Patients" over "Management" with "New Patient"
// from 850 up, then the search field and the square plus button (below 850)
// or the "Filters" chip. The list pages share the header's build.
#pragma once

#include "screens/doctors/widgets/doctors_header.h"

class PatientsHeader : public DoctorsHeader {
  Q_OBJECT
 public:
  PatientsHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd,
                 QWidget* parent = nullptr);

  static ListHeaderTexts texts();
};
