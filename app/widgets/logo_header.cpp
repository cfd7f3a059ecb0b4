/*
 * Stacks the painted mark over the brand word in a column, both centred and 14 pixels apart. The
 * word's label is given a colour function that calls brandColor(), so a fixed isDark keeps one
 * colour while an unset one follows the theme in force.
 */
#include "widgets/logo_header.h"

#include <cmath>

#include <QPainter>
#include <QVBoxLayout>

#include "ui/text_label.h"
#include "widgets/calvenna_logo_painter.h"

namespace {

// The mark's square, with room above it for the part of the yellow shape
// that reaches past the square's top.
class LogoMark : public QWidget {
 public:
  LogoMark(qreal size, QWidget* parent) : QWidget(parent), size_(size) {
    // Width is size rounded up, height 1.04 of size rounded up: size 90 gives 90 by 94.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size * 1.04)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Moves the square down by that same 0.04 (3.6 pixels for size 90), so the overhang lands in
    // the added room.
    p.translate(0, size_ * 0.04);
    CalvennaLogoPainter().paint(p, QSizeF(size_, size_));
  }

 private:
  qreal size_;
};

}  // namespace

LogoHeader::LogoHeader(qreal size, std::optional<bool> isDark, QWidget* parent)
    : QWidget(parent), size_(size), isDark_(isDark) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(new LogoMark(size, this), 0, Qt::AlignHCenter);
  // Font size is 0.28 of the mark, bold.
  word_ = new ui::TextLabel(
      kBrandWord, {brandFontSize(), QFont::Bold, -1.2}, [this](const ui::ThemeData&) { return brandColor(); }, this);
  word_->setObjectName("brandWord");
  column->addWidget(word_, 0, Qt::AlignHCenter);
  // Fixed vertically: the header keeps the height of mark, gap and word.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// An explicit variant wins; otherwise the current theme's darkness decides.
bool LogoHeader::isDarkVariant() const { return isDark_.value_or(ui::Theme::current().isDark()); }

QColor LogoHeader::brandColor() const { return isDarkVariant() ? QColor(Qt::white) : QColor(0xFF1A1A1A); }
