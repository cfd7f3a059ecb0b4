#include "screens/notifications/notifications_page.h"

#include <QVBoxLayout>

#include "ui/text_label.h"

NotificationsPage::NotificationsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("notificationsPage");
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->addWidget(new ui::TextLabel("Notifications", {18, QFont::Bold}), 0, Qt::AlignCenter);
}
