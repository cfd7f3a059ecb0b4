// "Schedule Grid" and "All Bookings" as two pills in a rounded box; the
// chosen one is raised, and the raise slides over 200 ms.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

class AppointmentsViewSwitch : public QWidget {
  Q_OBJECT
 public:
  explicit AppointmentsViewSwitch(QWidget* parent = nullptr);

  void setIndex(int index);
  int index() const { return index_; }
  QRect pillRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // A press on a pill, whichever is shown; the page decides.
  void pillPressed(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int pillWidth(int index) const;

  int index_ = 0;
  QVariantAnimation slide_;
};
