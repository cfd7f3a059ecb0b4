/*
 * Fills the shared list-page header with the doctors page's caption, subtitle, add label, search
 * hint and add icon.
 */
#include "screens/doctors/widgets/doctors_header.h"

DoctorsHeader::DoctorsHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd, QWidget* parent)
    : ListPageHeader(std::move(onSearch), std::move(onAdd), texts(), parent) {
  setObjectName("pageHeader");
}

ListHeaderTexts DoctorsHeader::texts() {
  return {.caption = QStringLiteral("Professionals"),
          .subtitle = QStringLiteral("Management"),
          .addLabel = QStringLiteral("New Doctor"),
          .searchHint = QStringLiteral("Search by professional name..."),
          .addIcon = QStringLiteral("add")};
}
