// Holds a view whose panels keep room for their shadows around them, and lets
// that room reach past its own edges: the panels, not their shadows, line up
// with the page's margins and gaps.
#pragma once

#include <QPointer>
#include <QWidget>

class ShadowBleed : public QWidget {
  Q_OBJECT
 public:
  ShadowBleed(QWidget* content, int room, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> content_;
  int room_;
};
