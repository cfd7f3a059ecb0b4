/*
 * Builds the billing page's header by handing the search and add callbacks, with this page's fixed
 * texts, to the shared list-page header.
 */
#include "screens/billing/widgets/billing_header.h"

BillingHeader::BillingHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd, QWidget* parent)
    : ListPageHeader(std::move(onSearch), std::move(onAdd), texts(), parent) {
  setObjectName("billingHeader");
}

// Static, so the constructor can call it in the base initializer before any member of this object
// exists.
ListHeaderTexts BillingHeader::texts() {
  return {.caption = QStringLiteral("Financials"),
          .subtitle = QStringLiteral("Management"),
          .addLabel = QStringLiteral("Create Invoice"),
          .searchHint = QStringLiteral("Search by Patient or Invoice ID..."),
          .addIcon = QStringLiteral("add")};
}
