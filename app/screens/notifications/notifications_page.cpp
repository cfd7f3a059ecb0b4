/*
 * Shows the notification service's list through a NotificationTableModel and a card delegate, or
 * an empty view when there is nothing to show. The service's changed signal rebuilds the model.
 * fade_, driven by fadeIn_, is read by the delegate on each paint to fade and slide the cards in
 * once. The first paint clears the unread marks on the next turn of the event loop.
 */
#include "screens/notifications/notifications_page.h"

#include <optional>

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/services/notification_service.h"
#include "screens/appointments/appointments_page.h"
#include "screens/notifications/widgets/notification_card_delegate.h"
#include "tables/notification_table_model.h"
#include "tables/notification_texts.h"
#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/navigator.h"
#include "ui/scroll_area.h"
#include "ui/text_label.h"
#include "widgets/animated_fade_in.h"
#include "widgets/page_list_view.h"

NotificationsPage::NotificationsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("notificationsPage");
  // A pushed page is opaque: it hides the screen beneath it.
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new ui::Card(this);
  bar->setObjectName("notificationsAppBar");
  bar->setCornerRadius(0);
  bar->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  bar->setFixedHeight(64);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 0, 8, 0);
  auto* back = new ui::IconButton("arrow_back", ui::primaryIconColor(), 24, 40, bar);
  back->setObjectName("backButton");
  back->setToolTip("Back");
  connect(back, &ui::InkWell::clicked, this, [this] {
    // The page removes itself from the navigator it was pushed on; if no navigator is found, the
    // arrow does nothing.
    if (ui::Navigator* navigator = ui::Navigator::of(this)) navigator->remove(this);
  });
  row->addWidget(back);
  auto* title = new ui::TextLabel("Notifications", {20, QFont::Bold}, {}, bar);
  title->setObjectName("notificationsTitle");
  title->setAlignment(Qt::AlignCenter);
  row->addWidget(title, 1);
  row->addSpacing(40);  // balances the arrow so the title stays centred
  column->addWidget(bar);

  empty_ = new QWidget(this);
  empty_->setObjectName("noNotifications");
  auto* emptyColumn = new QVBoxLayout(empty_);
  const ui::ThemeColor faint = [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.35); };
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(new ui::IconView("notifications_off", 64, faint, empty_), 0, Qt::AlignHCenter);
  emptyColumn->addSpacing(16);
  emptyColumn->addWidget(new ui::TextLabel("No notifications yet", {16}, faint, empty_), 0, Qt::AlignHCenter);
  emptyColumn->addStretch(1);
  column->addWidget(empty_, 1);

  model_ = new NotificationTableModel(this);
  fadeIn_ = new QVariantAnimation(this);
  fadeIn_->setDuration(AnimatedFadeIn::kDurationMs);
  fadeIn_->setEasingCurve(QEasingCurve::OutCubic);
  fadeIn_->setStartValue(0.0);
  fadeIn_->setEndValue(1.0);
  auto* content = new QWidget();
  auto* contentColumn = new QVBoxLayout(content);
  // The bottom margin gives back the gap the delegate adds below each card, so the last card ends
  // 10 px from the edge.
  contentColumn->setContentsMargins(20, 10, 20, 10 - NotificationCardDelegate::kGap);
  list_ = new PageListView(content);
  list_->setObjectName("notificationCards");
  // The delegate reads fade_ through this lambda at paint time, so each animation step only needs
  // a viewport repaint.
  list_->setItemDelegate(new NotificationCardDelegate([this] { return fade_; }, list_));
  list_->setModel(model_);
  contentColumn->addWidget(list_);
  contentColumn->addStretch(1);
  scroll_ = new ui::ScrollArea(content, this);
  scroll_->setObjectName("notificationsScroll");
  column->addWidget(scroll_, 1);
  connect(fadeIn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    fade_ = v.toDouble();
    list_->viewport()->update();
  });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { onTap(index.row()); });

  connect(&NotificationService::instance(), &NotificationService::changed, this, &NotificationsPage::rebuild);
  rebuild();
}

QString NotificationsPage::_formatTime(const QVariant& time) {
  std::optional<QDateTime> arrival;
  // A missing or null time is passed on as no arrival rather than as an invalid date.
  if (time.isValid() && !time.isNull()) arrival = time.toDateTime();
  return notification_texts::formatTime(arrival, QDateTime::currentDateTime());
}

void NotificationsPage::rebuild() {
  const QList<QVariantMap> notices = NotificationService::instance().notifications();
  model_->setNotifications(notices, QDateTime::currentDateTime());
  const bool any = !notices.isEmpty();
  empty_->setVisible(!any);
  scroll_->setVisible(any);
  // The first cards fade in; later ones appear at once.
  if (any && fadeIn_->state() == QAbstractAnimation::Stopped && fade_ == 0 && isVisible()) fadeIn_->start();
  // Forces the list to measure the cards again, since their heights depend on the new texts.
  list_->doItemsLayout();
}

void NotificationsPage::onTap(int row) {
  const QModelIndex index = model_->index(row);
  if (!index.isValid()) return;
  const bool appointment = index.data(NotificationTableModel::IsAppointmentRole).toBool();
  NotificationService::instance().markAsRead(index.data(NotificationTableModel::IdRole));
  // Every tapped notice is marked read; only booking notices go on to the appointments page.
  if (!appointment) return;
  if (ui::Navigator* navigator = ui::Navigator::of(this)) navigator->push(new AppointmentsPage());
}

void NotificationsPage::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (cleared_) return;
  // cleared_ limits this to the first paint for the life of the page.
  cleared_ = true;
  // After the first frame, so unread cards show as such once.
  QTimer::singleShot(0, this, [] { NotificationService::instance().clearUnread(); });
}

void NotificationsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A fade paused by hideEvent resumes where it stopped; otherwise it starts only if it has never
  // run and there are cards.
  if (fadeIn_->state() == QAbstractAnimation::Paused) {
    fadeIn_->resume();
  } else if (fade_ == 0 && model_->rowCount() > 0 && fadeIn_->state() == QAbstractAnimation::Stopped) {
    fadeIn_->start();
  }
}

void NotificationsPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (fadeIn_->state() == QAbstractAnimation::Running) fadeIn_->pause();
}
