#pragma once

#include <QWidget>

// The sponsored banner slot of the bottom bar. No advertisements are shown
// in this application: the slot takes no room and only asks the hooks to
// preload when it is made.
class AdBannerWidget : public QWidget {
  Q_OBJECT
 public:
  explicit AdBannerWidget(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {0, 0}; }
};
