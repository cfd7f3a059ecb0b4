// A round avatar in the colour of a patient's name (its shade under white
// text), with its initial in white.
#pragma once

#include <QWidget>

class AppointmentAvatar : public QWidget {
  Q_OBJECT
 public:
  explicit AppointmentAvatar(int radius, QWidget* parent = nullptr);

  void setPatient(const QString& letter, const QColor& color);
  QString letter() const { return letter_; }
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int radius_;
  QString letter_;
  QColor color_;
};
