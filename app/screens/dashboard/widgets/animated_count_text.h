// A statistic's value that counts up to the number inside its text (1500 ms,
// exponential ease-out) and shows every step in the text's own form. It is
// scaled down to fit its width. The count pauses while the text is hidden or
// its window minimised, so it costs nothing there.
#pragma once

#include <QWidget>

#include "core/dashboard/parsed_value.h"
#include "ui/text_style.h"
#include "ui/theme_binding.h"

class OffScreenPause;
class QVariantAnimation;

class AnimatedCountText : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDurationMs = 1500;

  AnimatedCountText(const QString& valueText, const ui::TextStyle& style, ui::ThemeColor color = {},
                    QWidget* parent = nullptr);

  static ParsedValue _parseValue(const QString& valueText) { return ParsedValue::parse(valueText); }

  // A different number counts on from the one shown; the same number does
  // not restart the count, but a new prefix or suffix shows at once.
  void setValueText(const QString& valueText);
  QString valueText() const { return valueText_; }
  // What is drawn now.
  QString shownText() const;
  double shownNumber() const { return current_; }
  bool isCounting() const;
  // Counting, but resting while hidden or minimised.
  bool isPaused() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void runTo(double target);

  QString valueText_;
  ParsedValue parsed_;
  ui::TextStyle style_;
  ui::ThemeColor color_;
  double current_ = 0;
  bool shownOnce_ = false;
  QVariantAnimation* count_;
  OffScreenPause* offScreen_;
};
