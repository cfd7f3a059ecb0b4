/*
 * Builds a clickable chip from an optional colour dot and a 13-point label set in a row.
 * setSelected switches it between a plain themed look and a tinted, bordered, bold selected look.
 */
#include "screens/dental_chart/widgets/diagnosis_chip.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/text_label.h"
#include "ui/theme_binding.h"

namespace {

class Dot : public QWidget {
 public:
  Dot(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) { setFixedSize(8, 8); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawEllipse(rect());
  }

 private:
  QColor colour_;
};

}  // namespace

DiagnosisChip::DiagnosisChip(const QString& text, const QColor& dot, QWidget* parent) : ui::InkWell(parent) {
  setCornerRadius(8);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerHigh; });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 7, 12, 7);
  row->setSpacing(6);
  // An invalid colour skips the dot and leaves a text-only chip.
  if (dot.isValid()) row->addWidget(new Dot(dot, this), 0, Qt::AlignVCenter);
  label_ = new ui::TextLabel(text, {13}, {}, this);
  row->addWidget(label_);
  // With a Maximum horizontal policy, the chip never grows wider than its content in a flow line.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setAccessibleName(text);
}

QString DiagnosisChip::text() const { return label_->text(); }

void DiagnosisChip::setSelected(bool selected, const QColor& colour) {
  selected_ = selected;
  if (selected) {
    setFill(ui::withAlpha(colour, 0.2));
    setBorder(colour, 1.5);
    label_->setColor(ui::tintTextColor(colour));
    label_->setTextStyle({13, QFont::Bold});
  } else {
    // Goes back to the constructor's fill lambda, a transparent zero-width border and the default
    // theme text colour, so an unselected chip looks the same as a new one.
    setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerHigh; });
    setBorder(QColor(Qt::transparent), 0);
    label_->setColor(ui::ThemeColor());
    label_->setTextStyle({13});
  }
  update();
}
