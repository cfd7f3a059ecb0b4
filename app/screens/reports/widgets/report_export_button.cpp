/*
 * Builds a pill-shaped export button from two layers: a transparent card that only casts a tinted
 * shadow, and an InkWell inside it that paints the rounded fill and holds an icon, a spinner and a
 * label in one row. setExporting is the one switch between the idle and busy looks. It swaps the
 * icon for the spinner, changes the label text and fill, and turns interaction off. Clicks become
 * the pressed signal only while not exporting. The constructor ends by calling
 * setExporting(false), so the first look comes from the same path as later changes.
 */
#include "screens/reports/widgets/report_export_button.h"

#include <QHBoxLayout>

#include "screens/reports/widgets/report_card_style.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/progress_indicator.h"
#include "ui/text_label.h"

namespace {

const ui::TextStyle kLabelStyle{14, QFont::Bold};
const QString kFamily = QStringLiteral("Plus Jakarta Sans");

}  // namespace

ReportExportButton::ReportExportButton(QWidget* parent) : ui::Card(parent) {
  setObjectName("reportExportButton");
  // The soft indigo shadow beneath; the well paints the button itself.
  setFill(ui::fixedColor(Qt::transparent));
  setCornerRadius(16);
  // The shadow is the indigo at 30 % alpha, offset 4 px downwards.
  setShadow(ui::fixedColor(ui::withAlpha(QColor::fromRgba(kIndigo), 0.3)), report_style::kShadowBlur, {0, 4});
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  button_ = new ui::InkWell(this);
  button_->setObjectName("exportButton");
  button_->setCornerRadius(16);
  button_->setInkColor(ui::fixedColor(Qt::white));
  button_->setFixedHeight(48);
  outer->addWidget(button_);
  auto* row = new QHBoxLayout(button_);
  row->setContentsMargins(24, 0, 24, 0);
  row->setSpacing(8);
  icon_ = new ui::IconView("download", 20, ui::fixedColor(Qt::white), button_);
  row->addWidget(icon_);
  spinner_ = new ui::CircularProgressIndicator(button_, 18, 2);
  spinner_->setColor(Qt::white);
  row->addWidget(spinner_);
  label_ = new ui::TextLabel({}, kLabelStyle, ui::fixedColor(Qt::white), button_);
  label_->setObjectName("exportLabel");
  // On each theme change the label's font is rebuilt from kLabelStyle with the fixed family.
  ui::bindTheme(label_, [this](const ui::ThemeData&) { label_->setFont(ui::fontFor(kLabelStyle, kFamily)); });
  row->addWidget(label_);
  connect(button_, &ui::InkWell::clicked, this, [this] {
    // A second guard beside setInteractive(false), so a click that still arrives while busy emits
    // nothing.
    if (!exporting_) emit pressed();
  });
  // Until this call the label is empty, and the icon and spinner are both visible.
  setExporting(false);
}

void ReportExportButton::setExporting(bool exporting) {
  exporting_ = exporting;
  icon_->setVisible(!exporting);
  spinner_->setVisible(exporting);
  label_->setText(exporting ? QStringLiteral("Exporting...") : QStringLiteral("Download Full Report"));
  // In the indigo's shade that the white label reads on; dimmed while busy
  // in a deeper shade, so that the label still reads.
  button_->setFill(exporting ? ui::ThemeColor([](const ui::ThemeData& t) {
    // Given as a function of the theme, so this fill is worked out from the current theme data;
    // the idle fill is not.
    return t.colorScheme.dimmedWhiteTextFill(QColor::fromRgba(kIndigo));
  })
                             : ui::whiteTextFillColor(QColor::fromRgba(kIndigo)));
  // Turned off while busy and back on when idle, paired with the click guard above.
  button_->setInteractive(!exporting);
}

QString ReportExportButton::label() const { return label_->text(); }
