// The doctors table (1200 and wider): one card with a faintly tinted caption
// row over one painted row per doctor; the rows scroll with the page.
#pragma once

#include <array>
#include <vector>

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

class DoctorListView;
class DoctorRowDelegate;
class DoctorTableModel;

class DoctorsDesktop : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCaptionHeight = 56;

  // How the caption row of `row` is drawn: one font, and per column its
  // caption, cell and lines. Lines break only between words; while a word is
  // wider than its column, every caption loses letter spacing and then size
  // alike (not below 9 px), and a word wider still is cut with an ellipsis.
  struct Caption {
    QString text;
    QRect cell;
    QStringList lines;
  };
  struct CaptionLayout {
    QFont font;
    std::vector<Caption> captions;
  };
  static CaptionLayout captionLayout(const QRect& row, const std::array<int, 6>& needs = {});

  explicit DoctorsDesktop(DoctorTableModel* doctors, QWidget* parent = nullptr);
  DoctorListView* view() const { return view_; }

 signals:
  void editRequested(int row);
  void deleteRequested(int row);

 private:
  DoctorListView* view_;
  DoctorRowDelegate* rows_;
};
