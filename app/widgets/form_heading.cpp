#include "widgets/form_heading.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"

FormHeading::FormHeading(Params params, QWidget* parent) : QWidget(parent) {
  setObjectName("formHeading");
  const ui::ThemeColor primary = ui::primaryColor();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  auto* badge = new ui::Card(this);
  badge->setCornerRadius(16);
  badge->setFill(ui::primaryAt(0.12));
  badge->setFixedSize(56, 56);
  auto* badgeLayout = new QHBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  badgeLayout->addWidget(new ui::IconView(params.icon, 28, primary, badge), 0, Qt::AlignCenter);
  row->addWidget(badge, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(4);
  title_ = new ui::TextLabel(params.title, {24, QFont::Bold}, {}, this);
  title_->setObjectName("formTitle");
  title_->setWordWrap(true);
  subtitle_ = new ui::TextLabel(params.subtitle, {14}, std::move(params.subtitleColor), this);
  subtitle_->setObjectName("formSubtitle");
  subtitle_->setWordWrap(true);
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  row->addLayout(titles, 1);
  close_ = new ui::IconButton(QStringLiteral("close"), {}, 22, 40, this);
  close_->setCornerRadius(ui::InkWell::kStadium);
  row->addWidget(close_, 0, Qt::AlignTop);
}
