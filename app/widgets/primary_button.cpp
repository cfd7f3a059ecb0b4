#include "widgets/primary_button.h"

#include <QGridLayout>
#include <QKeyEvent>

#include "ui/form_focus.h"
#include "ui/progress_indicator.h"
#include "ui/text_label.h"

PrimaryButton::PrimaryButton(Params params, QWidget* parent) : ui::InkWell(parent), params_(std::move(params)) {
  setCornerRadius(12);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setInkColor(QColor(Qt::white));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 0, 16, 0);
  text_ = new ui::TextLabel(params_.label, {16, QFont::Bold}, {}, this);
  text_->setAlignment(Qt::AlignCenter);
  grid->addWidget(text_, 0, 0, Qt::AlignCenter);
  spinner_ = new ui::CircularProgressIndicator(this, 20, 2.0);
  grid->addWidget(spinner_, 0, 0, Qt::AlignCenter);
  setFill([this](const ui::ThemeData&) { return backgroundColor(); });
  connect(this, &ui::InkWell::clicked, this, &PrimaryButton::press);
  connect(&ui::Theme::instance(), &ui::Theme::changed, this, [this] { refresh(); });
  refresh();
}

void PrimaryButton::press() {
  if (!isActive()) return;
  const auto action = params_.onPressed;  // the action may replace this button
  action();
}

bool PrimaryButton::pressForEnter(QKeyEvent* event) {
  if (!ui::isPlainEnter(event) || !isVisible()) return false;
  event->accept();
  press();
  return true;
}

QColor PrimaryButton::backgroundColor() const {
  const ui::ThemeData& theme = ui::Theme::current();
  if (!isActive()) return ui::withAlpha(theme.colorScheme.onSurface, 0.12);
  // A colour of its own is taken in the shade that its white text reads on.
  return params_.color ? theme.colorScheme.whiteTextFill(*params_.color) : theme.mainButton.background;
}

void PrimaryButton::setLoading(bool isLoading) {
  params_.isLoading = isLoading;
  refresh();
}

void PrimaryButton::setOnPressed(std::function<void()> onPressed) {
  params_.onPressed = std::move(onPressed);
  refresh();
}

void PrimaryButton::setColor(std::optional<QColor> color) {
  params_.color = color;
  refresh();
}

void PrimaryButton::refresh() {
  const ui::ThemeData& theme = ui::Theme::current();
  setInteractive(isActive());
  text_->setVisible(!params_.isLoading);
  spinner_->setVisible(params_.isLoading);
  // Disabled: the muted text, which reads on the disabled fill. The brand
  // fill carries the theme's dark label; a colour of its own, white.
  const QColor label = params_.color ? QColor(Qt::white) : theme.mainButton.foreground;
  text_->setColor(params_.onPressed ? label : theme.colorScheme.mutedText);
  // The spinner shows only on the disabled fill.
  spinner_->setColor(theme.colorScheme.mutedText);
  update();
}
