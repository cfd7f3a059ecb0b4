// One dashboard statistic: icon, trend chip, caption and a counting value. A
// caption that speaks of appointments shows the appointment holder's live
// count instead of the value it is given.
#pragma once

#include <functional>

#include <QWidget>

class AnimatedCountText;
namespace ui {
class Card;
class IconView;
class InkWell;
class TextLabel;
}  // namespace ui

class StatCard : public QWidget {
  Q_OBJECT
 public:
  // Room kept around the card for its shadow; the layouts count it towards
  // their gaps.
  static constexpr int kShadowRoom = 6;

  struct Params {
    QString title;
    QString valueText;
    QString leadingIcon;  // Material icon name
    QString trend;
    bool isPositive = true;
    std::function<void()> onTap;  // none: not tappable
  };

  explicit StatCard(Params params, QWidget* parent = nullptr);

  // Changes what it shows in place; the count runs on from where it stands.
  void setValue(const QString& valueText, const QString& trend, bool isPositive);

  const Params& params() const { return params_; }
  bool showsAppointmentCount() const { return followsCount_; }
  // The value it counts to, after the appointment rule.
  QString valueText() const;
  AnimatedCountText* countText() const { return value_; }
  ui::InkWell* tapArea() const { return well_; }
  ui::TextLabel* trendLabel() const { return trendLabel_; }
  ui::IconView* trendArrow() const { return trendArrow_; }
  QColor trendColor() const;

 private:
  void applyTrend();

  Params params_;
  bool followsCount_ = false;
  ui::InkWell* well_;
  AnimatedCountText* value_;
  ui::TextLabel* trendLabel_;
  ui::IconView* trendArrow_;
  ui::Card* chip_;
};
