// The billing page's header: "Financials" over "Management" with
// "Create Invoice" from 850 up, in the list pages' shared header.
#pragma once

#include "widgets/list_page_header.h"

class BillingHeader : public ListPageHeader {
  Q_OBJECT
 public:
  BillingHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd, QWidget* parent = nullptr);

  static ListHeaderTexts texts();
};
