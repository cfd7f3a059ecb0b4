// Page 1 of the main layout: the clinic's patients as the patients holder keeps
// them, with a search, three summary cards, and cards or a table by width.
#pragma once

#include <QWidget>

class PatientsPage : public QWidget {
  Q_OBJECT
 public:
  explicit PatientsPage(QWidget* parent = nullptr);
};
