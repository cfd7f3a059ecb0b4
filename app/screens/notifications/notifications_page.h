// The notices of this run, newest first; pushed above the main layout by the
// bells. Opening it marks every notice read once, after its first frame; a
// tap marks one read and a booking notice leads on to the appointments page.
#pragma once

#include <QPointer>
#include <QWidget>

class NotificationTableModel;
class PageListView;
class QVariantAnimation;
namespace ui {
class ScrollArea;
}

class NotificationsPage : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationsPage(QWidget* parent = nullptr);

  // The relative time of a notice's arrival, as of now.
  static QString _formatTime(const QVariant& time);

  NotificationTableModel* model() const { return model_; }
  PageListView* list() const { return list_; }
  QWidget* emptyView() const { return empty_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void rebuild();
  void onTap(int row);

  NotificationTableModel* model_;
  PageListView* list_;
  ui::ScrollArea* scroll_;
  QWidget* empty_;
  QVariantAnimation* fadeIn_;
  qreal fade_ = 0;
  bool cleared_ = false;
};
