// The doctors page's header: "Professionals" over "Management" with
// "New Doctor" from 850 up, in the list pages' shared header.
#pragma once

#include "widgets/list_page_header.h"

class DoctorsHeader : public ListPageHeader {
  Q_OBJECT
 public:
  DoctorsHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd, QWidget* parent = nullptr);

  static ListHeaderTexts texts();
};
