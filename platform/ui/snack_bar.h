// Snack bars: one short message at a time at the bottom of the window, for
// 4 seconds unless told otherwise. A newer one replaces the one showing: that
// one fades out at once and the newest follows (one raised meanwhile takes
// its place in turn). The window owns them, so one raised just before a page
// or dialog closes still shows.
#pragma once

#include <deque>
#include <optional>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ui {

class Card;

struct SnackBarOptions {
  QString message;                   // shown as plain text
  std::optional<QColor> background;  // the theme's inverse surface when absent
  std::optional<QColor> foreground;  // the theme's on-inverse-surface when absent
  QString icon;                      // a leading Material icon, none when empty
  int durationMs = 4000;
  bool floating = false;    // inset from the window's edges, rounded
  qreal cornerRadius = -1;  // negative: 4 when floating, 0 otherwise
};

class SnackBarHost : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAnimationMs = 250;

  explicit SnackBarHost(QWidget* frame);

  // The host of the window that holds `place`; null outside a frame. Take it
  // before closing the page or dialog that raises the message.
  static SnackBarHost* of(const QWidget* place);

  void showSnackBar(const SnackBarOptions& options);
  // The message on screen now; empty when none.
  QString currentMessage() const;
  std::optional<SnackBarOptions> current() const { return current_; }
  // 1 while a newer one waits for the shown one to fade out, else 0.
  int pendingCount() const { return int(queue_.size()); }
  // Ends the shown one at once; the waiting one, if any, follows.
  void hideCurrent();
  void relayout();

 private:
  void showNext();
  void finishCurrent();

  std::deque<SnackBarOptions> queue_;
  std::optional<SnackBarOptions> current_;
  QPointer<Card> card_;
  int serial_ = 0;
  bool leaving_ = false;  // the shown one is fading out
};

// Raises a snack bar in the window that holds `place`.
void showSnackBar(const QWidget* place, const SnackBarOptions& options);
inline void showSnackBar(const QWidget* place, const QString& message) {
  showSnackBar(place, SnackBarOptions{message});
}

}  // namespace ui
