// The notices of this run, newest first; pushed above the main layout by the
// bells.
#pragma once

#include <QWidget>

class NotificationsPage : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationsPage(QWidget* parent = nullptr);
};
