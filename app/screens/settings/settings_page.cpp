#include "screens/settings/settings_page.h"

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("SettingsPage");
}
