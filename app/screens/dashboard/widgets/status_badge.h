// A booking's status as a pill: a dot and the label, coloured by status.
#pragma once

#include <QWidget>

#include "core/dashboard/recent_appointments.h"

namespace ui {
class TextLabel;
}

class StatusBadge : public QWidget {
  Q_OBJECT
 public:
  explicit StatusBadge(const QString& status = {}, QWidget* parent = nullptr);

  void setStatus(const QString& status);
  QString label() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  recent_appointments::BadgeStyle style_;
};
