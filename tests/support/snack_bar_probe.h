// Whether a snack bar is seen, not only raised: its card on screen with a
// height, not covered by anything at its middle, for the whole of its time.
#pragma once

#include <QElapsedTimer>
#include <QTest>

#include "ui/app_frame.h"
#include "ui/card.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace snack_bar_probe {

// The card that says `message` and can be seen at its middle in `frame`, or
// null.
inline ui::Card* seenCard(ui::AppFrame& frame, const QString& message) {
  ui::SnackBarHost* host = frame.snackBars();
  if (!host || !host->isVisible() || host->currentMessage() != message) return nullptr;
  for (auto* card : host->findChildren<ui::Card*>("snackBar")) {
    const auto* text = card->findChild<ui::TextLabel*>("snackBarText");
    if (!text || text->text() != message || !card->isVisible() || card->height() <= 0) continue;
    const QPoint middle = card->mapTo(&frame, card->rect().center());
    if (!frame.rect().contains(middle)) continue;
    const QWidget* top = frame.childAt(middle);
    if (top && (top == card || card->isAncestorOf(top))) return card;
  }
  return nullptr;
}

// Waits until `message` is seen, then until it goes; false, with a warning,
// when it never showed, was unseen on the way, or went before `shownMs` less
// a little for the polling.
[[nodiscard]] inline bool seenFor(ui::AppFrame& frame, const QString& message, int shownMs,
                                  int appearWithinMs = 10000) {
  if (!QTest::qWaitFor([&] { return seenCard(frame, message) != nullptr; }, appearWithinMs)) {
    qWarning("\"%s\" was never seen (the bar says \"%s\")", qPrintable(message),
             qPrintable(frame.snackBars()->currentMessage()));
    return false;
  }
  QElapsedTimer shown;
  shown.start();
  bool alwaysSeen = true;
  // Until it starts to leave: the host then moves on to none or the next.
  const bool went = QTest::qWaitFor(
      [&] {
        if (frame.snackBars()->currentMessage() != message) return true;
        // Its fade-out may have begun; before that it stays in sight.
        if (shown.elapsed() < shownMs - 500) alwaysSeen = alwaysSeen && seenCard(frame, message) != nullptr;
        return false;
      },
      shownMs + 10000);
  if (!went || !alwaysSeen || shown.elapsed() < shownMs - 500) {
    qWarning("\"%s\": went %s after %lld ms, %s", qPrintable(message), went ? "" : "not even", shown.elapsed(),
             alwaysSeen ? "seen all the time" : "unseen on the way");
    return false;
  }
  return true;
}

}  // namespace snack_bar_probe
