/*
 * Gives the shared list header the patients page's caption, subtitle, add label, search hint and
 * add icon; the base class builds the layout and passes searches and the add action to the two
 * callbacks.
 */
#include "screens/patients/widgets/patients_header.h"

PatientsHeader::PatientsHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd,
                               QWidget* parent)
    : ListPageHeader(std::move(onSearch), std::move(onAdd), texts(), parent) {
  setObjectName("patientsHeader");
}

ListHeaderTexts PatientsHeader::texts() {
  return {.caption = QStringLiteral("Patients"),
          .subtitle = QStringLiteral("Management"),
          .addLabel = QStringLiteral("New Patient"),
          .searchHint = QStringLiteral("Search by name, ID or phone..."),
          .addIcon = QStringLiteral("person_add")};
}
