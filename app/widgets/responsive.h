#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

// The three width classes by the window's logical width, and a view that shows
// the child made for the current class. A child is made when its class is
// entered and dropped when the class is left, so its local state starts afresh.
class Responsive : public QWidget {
  Q_OBJECT
 public:
  enum class WidthClass { Mobile, Tablet, Desktop };
  using Factory = std::function<QWidget*()>;

  static constexpr double kTabletMin = 850;
  static constexpr double kDesktopMin = 1200;

  Responsive(Factory mobile, Factory tablet, Factory desktop, QWidget* parent = nullptr);

  static WidthClass classFor(double width);
  // The logical width of the window holding `place`.
  static double widthOf(const QWidget* place);
  static bool isMobile(const QWidget* place);
  static bool isTablet(const QWidget* place);
  static bool isDesktop(const QWidget* place);

  QWidget* child() const { return child_; }

 signals:
  void classChanged(Responsive::WidthClass widthClass);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild(bool force);
  void watchWindow();

  Factory mobile_, tablet_, desktop_;
  WidthClass shown_ = WidthClass::Mobile;
  QPointer<QWidget> child_;
  QPointer<QWidget> watchedWindow_;
};
