// The doctor cards (narrower than 1200), stacked 20 apart, scrolling with the page.
#pragma once

#include <QWidget>

class DoctorListView;
class DoctorTableModel;

class DoctorsMobile : public QWidget {
  Q_OBJECT
 public:
  explicit DoctorsMobile(DoctorTableModel* doctors, QWidget* parent = nullptr);
  DoctorListView* view() const { return view_; }

 signals:
  void editRequested(int row);
  void deleteRequested(int row);

 private:
  DoctorListView* view_;
};
