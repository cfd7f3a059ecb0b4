// A patient's dental chart: the teeth in a grid or a carousel, their
// conditions, and saving the chart.
#pragma once

#include <QWidget>

#include "core/models/patient_model.h"

class DentalChartScreen : public QWidget {
  Q_OBJECT
 public:
  explicit DentalChartScreen(const Patient& patient, QWidget* parent = nullptr);

  const Patient& patient() const { return patient_; }

 private:
  Patient patient_;
};
