/*
 * Builds the desktop dashboard's heading row and the notification bell with its unread badge. The
 * badge follows NotificationService: each changed signal reads the unread count, and showCount
 * either hides the badge or resizes it and places it over the bell's corner. A click on the bell
 * pushes a notifications page onto the nearest navigator.
 */
#include "screens/dashboard/widgets/dashboard_header.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/services/notification_service.h"
#include "screens/notifications/notifications_page.h"
#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "ui/text_label.h"

namespace {

constexpr int kBellDiameter = 48;
constexpr int kBadgeMin = 16;

}  // namespace

DashboardHeader::DashboardHeader(QWidget* parent) : QWidget(parent) {
  setObjectName("dashboardHeader");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);

  auto* titles = new QVBoxLayout();
  titles->setSpacing(4);
  titles->addWidget(new ui::TextLabel("Overview", {14, QFont::DemiBold, 1.2}, ui::primaryTextColor(), this));
  titles->addWidget(new ui::TextLabel(
      "Dashboard", {28, QFont::Light, -0.5},
      [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.5); }, this));
  row->addLayout(titles);
  row->addStretch(1);

  // The bell on a round surface with a soft shadow; the badge overhangs it.
  auto* holder = new QWidget(this);
  const int shadow = 6;
  // The holder adds the shadow on each side, 48 + 2 × 6 = 60, so the disc's shadow is not clipped;
  // the bell is inset by the same 6.
  holder->setFixedSize(kBellDiameter + 2 * shadow, kBellDiameter + 2 * shadow);
  auto* disc = new ui::Card(holder);
  disc->setCornerRadius(kBellDiameter / 2.0);
  disc->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  disc->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.5); }, 1);
  disc->setShadow([](const ui::ThemeData& t) { return QColor(0, 0, 0, t.isDark() ? 70 : 20); }, shadow, {0, 2});
  disc->setGeometry(0, 0, holder->width(), holder->height());
  bell_ = new ui::IconButton("notifications_none", {}, 24, kBellDiameter, holder);
  bell_->setObjectName("dashboardBell");
  bell_->setToolTip("Notifications");
  bell_->setCornerRadius(kBellDiameter / 2.0);
  bell_->setGeometry(shadow, shadow, kBellDiameter, kBellDiameter);
  connect(bell_, &ui::InkWell::clicked, this, [this] {
    // With no navigator above this widget the click does nothing.
    if (ui::Navigator* navigator = ui::Navigator::of(this)) navigator->push(new NotificationsPage());
  });

  auto* badgeDisc = new ui::Card(holder);
  badgeDisc->setObjectName("bellBadge");
  badgeDisc->setFill(QColor(Qt::red));
  // Clicks pass through the badge to the bell beneath it.
  badgeDisc->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* badgeLayout = new QHBoxLayout(badgeDisc);
  badgeLayout->setContentsMargins(3, 1, 3, 1);
  badge_ = new ui::TextLabel({}, {10, QFont::Bold}, ui::fixedColor(Qt::white), badgeDisc);
  badge_->setAlignment(Qt::AlignCenter);
  badgeLayout->addWidget(badge_);
  badgeDisc_ = badgeDisc;
  row->addWidget(holder, 0, Qt::AlignVCenter);

  connect(&NotificationService::instance(), &NotificationService::changed, this,
          [this] { showCount(NotificationService::instance().unreadCount()); });
  // Fills the badge once now, since the signal only reports later changes.
  showCount(NotificationService::instance().unreadCount());
}

void DashboardHeader::showCount(int unread) {
  // A count of zero or less hides the badge and leaves its old text in place.
  badgeDisc_->setVisible(unread > 0);
  if (unread <= 0) return;
  badge_->setText(QString::number(unread));
  const QSize hint = badgeDisc_->sizeHint();
  // The width is never less than the height, so one digit gives a circle and longer counts a pill
  // with half-height corners.
  const int side = std::max({kBadgeMin, hint.width(), hint.height()});
  const int height = std::max(kBadgeMin, hint.height());
  // badgeDisc_ only ever holds the Card made in the constructor.
  auto* disc = static_cast<ui::Card*>(badgeDisc_);
  disc->setCornerRadius(height / 2.0);
  // Over the bell's top-right corner, 2 px outside it.
  const QRect bell = bell_->geometry();
  // Example: the bell spans x 6 to 53, so right() + 1 is 54; a badge of side 16 starts at 40 and
  // reaches 56, with its top at 6 − 2 = 4, all inside the 60 px holder.
  disc->setGeometry(bell.right() + 1 + 2 - side, bell.top() - 2, side, height);
  disc->raise();
}
