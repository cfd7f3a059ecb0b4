/*
 * Builds the form heading row from Params: a tinted badge with an icon, a title-and-subtitle
 * column that takes the spare width, and a close button. compact picks one of two metric sets. The
 * close button is only created and shaped here; its click is connected by whoever uses the
 * heading.
 */
#include "widgets/form_heading.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"

namespace {

// Sizes for one heading style: the badge's side and corner radius, the alpha of the badge fill,
// the icon size, the title and subtitle text sizes, and the gap between the two lines.
struct HeadingMetrics {
  int badge;
  int badgeRadius;
  qreal tint;
  int icon;
  qreal title;
  qreal subtitle;
  int lineGap;
};

constexpr HeadingMetrics kPageHeading{56, 16, 0.12, 28, 24, 14, 4};
constexpr HeadingMetrics kDialogHeading{48, 12, 0.1, 26, 20, 13, 2};

}  // namespace

FormHeading::FormHeading(Params params, QWidget* parent) : QWidget(parent) {
  setObjectName("formHeading");
  const HeadingMetrics& m = params.compact ? kDialogHeading : kPageHeading;
  // An empty accent falls back to the primary colour. The chosen colour tints both the badge fill
  // and the badge icon.
  const ui::ThemeColor accent = params.accent ? params.accent : ui::primaryColor();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  auto* badge = new ui::Card(this);
  badge->setCornerRadius(m.badgeRadius);
  // accent and tint are captured by value, so the fill is recomputed for each theme without
  // keeping params alive.
  badge->setFill([accent, tint = m.tint](const ui::ThemeData& t) { return ui::withAlpha(accent(t), tint); });
  badge->setFixedSize(m.badge, m.badge);
  auto* badgeLayout = new QHBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  badgeLayout->addWidget(new ui::IconView(params.icon, m.icon, accent, badge), 0, Qt::AlignCenter);
  row->addWidget(badge, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(m.lineGap);
  title_ = new ui::TextLabel(params.title, {m.title, QFont::Bold}, {}, this);
  title_->setObjectName("formTitle");
  title_->setWordWrap(true);
  // params was taken by value, so its subtitle colour can be moved into the label.
  subtitle_ = new ui::TextLabel(params.subtitle, {m.subtitle}, std::move(params.subtitleColor), this);
  subtitle_->setObjectName("formSubtitle");
  subtitle_->setWordWrap(true);
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  row->addLayout(titles, 1);
  close_ = new ui::IconButton(QStringLiteral("close"), {}, 22, 40, this);
  close_->setCornerRadius(ui::InkWell::kStadium);
  close_->setToolTip(QStringLiteral("Close"));
  row->addWidget(close_, 0, Qt::AlignTop);
}
