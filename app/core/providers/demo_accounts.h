#pragma once

#include <vector>

#include <QString>
#include <QStringView>

// The demo administrator accounts of the build settings, in their order.
struct DemoAccount {
  QString email, password;
};

// Parsed once from build_settings::kDemoAccounts.
const std::vector<DemoAccount>& demoAccounts();

// "email:password" pairs separated by ';'. The password is everything after
// the first ':' (it may hold ':' itself); blanks around an address are
// dropped, a password is kept exactly. Entries without ':' or without an
// address are skipped.
std::vector<DemoAccount> parseDemoAccounts(QStringView setting);
