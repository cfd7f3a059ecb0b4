// The doctors table (1200 and wider): one card with a faintly tinted caption
// row over one painted row per doctor; the rows scroll with the page.
#pragma once

#include <QWidget>

class DoctorListView;
class DoctorTableModel;

class DoctorsDesktop : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCaptionHeight = 56;

  explicit DoctorsDesktop(DoctorTableModel* doctors, QWidget* parent = nullptr);
  DoctorListView* view() const { return view_; }

 signals:
  void editRequested(int row);
  void deleteRequested(int row);

 private:
  DoctorListView* view_;
};
