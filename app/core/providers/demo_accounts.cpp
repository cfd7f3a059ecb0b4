/*
 * Turns the build's demo-account setting into DemoAccount records once, caching them for the rest
 * of the program.
 */
#include "core/providers/demo_accounts.h"

#include <QList>

#include "build_settings.h"

std::vector<DemoAccount> parseDemoAccounts(QStringView setting) {
  std::vector<DemoAccount> accounts;
  // e.g. "a@x:p:q; :z" gives one account, a@x with password "p:q"; the second entry's address
  // trims to empty.
  for (QStringView entry : setting.split(u';')) {
    const qsizetype colon = entry.indexOf(u':');
    if (colon < 0) continue;
    const QString email = entry.left(colon).trimmed().toString();
    if (email.isEmpty()) continue;
    accounts.push_back({email, entry.mid(colon + 1).toString()});
  }
  return accounts;
}

const std::vector<DemoAccount>& demoAccounts() {
  // A function-local static, initialized once on first call; every call returns the same vector.
  static const std::vector<DemoAccount> accounts = parseDemoAccounts(QString::fromUtf8(build_settings::kDemoAccounts));
  return accounts;
}
