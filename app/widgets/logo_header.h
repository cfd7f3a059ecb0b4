// The clinic's logo: the painted mark above the brand word.
#pragma once

#include <optional>

#include <QWidget>

namespace ui {
class TextLabel;
}

class LogoHeader : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char kBrandWord[] = "calvenna";

  // `size`: side of the square mark; the word is 0.28 of it. `isDark` picks
  // the variant; without it the theme in force decides.
  explicit LogoHeader(qreal size, std::optional<bool> isDark = std::nullopt, QWidget* parent = nullptr);

  qreal brandFontSize() const { return 0.28 * size_; }
  bool isDarkVariant() const;
  QColor brandColor() const;
  ui::TextLabel* brandLabel() const { return word_; }

 private:
  qreal size_;
  std::optional<bool> isDark_;
  ui::TextLabel* word_;
};
