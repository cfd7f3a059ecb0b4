#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

class QTimer;
class QUrl;
class QVariantAnimation;

namespace ui {
class Card;
class ElidedLabel;
class InkWell;
class TextLabel;
}  // namespace ui

// One sponsored offer.
struct SponsoredOffer {
  QString tag;  // short upper-case category line
  QString title;
  QString subtitle;
  QString deal;                       // the call to action
  QString icon;                       // Material icon name
  QColor gradientStart, gradientEnd;  // the background in the dark theme
  QColor accent;                      // border, glow, icon box, tag and deal
};

// What the sponsored strip and card share: a fixed list of offers shown one
// at a time, moving on at a fixed period; the background, border and glow
// change to the next offer's colours over 400 ms while the texts change at
// once. The whole view is one click target that opens the sponsor's link.
class SponsoredOfferView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColorChangeMs = 400;
  static constexpr QRgb kAdBadge = 0xFFF59E0B;  // amber

  const std::vector<SponsoredOffer>& offers() const { return offers_; }
  int currentIndex() const { return _currentIndex; }
  const SponsoredOffer& currentOffer() const { return offers_.at(size_t(_currentIndex)); }
  // The rotation; tests may shorten its interval.
  QTimer* rotationTimer() const { return _timer; }
  // The colours drawn now (mid-change they lie between two offers').
  QColor backgroundStart() const;
  QColor backgroundEnd() const;
  QColor borderColor() const;
  // The captions as drawn in a theme: the offer's tag in its accent and the
  // badge in amber, each in the nearest shade that reads on the background
  // (and the badge's tint) in that theme.
  QColor tagColor(const SponsoredOffer& offer, bool dark) const;
  QColor badgeTextColor(const SponsoredOffer& offer, bool dark) const;

  // Only an https address with a host is opened.
  static bool isOpenableLink(const QUrl& link);

 signals:
  void offerChanged(int index);

 protected:
  SponsoredOfferView(std::vector<SponsoredOffer> offers, int periodMs, QColor lightStart, QColor lightEnd,
                     QWidget* parent);

  // The parts that show an offer, however a view arranges them.
  struct Parts {
    ui::Card* iconBox;
    ui::TextLabel* tag;
    ui::ElidedLabel* title;
    ui::ElidedLabel* subtitle;
    ui::Card* dealPill;
    ui::TextLabel* deal;
  };
  // Made by the subclass inside panel(); shows the current offer in them
  // now and on every change.
  void setParts(const Parts& parts);
  // The click target; subclasses lay their content out inside it.
  ui::InkWell* panel() const { return panel_; }

  // Makers of the parts, in the views' shared look.
  ui::Card* makeBadge(const QString& text);
  // A rounded box holding the offer's icon.
  ui::Card* makeIconBox(int size, int iconSize);
  ui::TextLabel* makeTag(qreal textSize, qreal letterSpacing);
  ui::ElidedLabel* makeTitle(qreal textSize);
  ui::ElidedLabel* makeSubtitle(qreal textSize, int maxLines);
  // A pill filled with the accent; `deal` is its label.
  ui::Card* makeDealPill(qreal radius, const QMargins& padding, ui::TextLabel** deal);

  void paintEvent(QPaintEvent* event) override;

 private:
  void advance();
  void showOffer();
  void _openAd();
  QRectF panelRect() const;

  std::vector<SponsoredOffer> offers_;
  int _currentIndex = 0;
  QTimer* _timer;
  QColor lightStart_, lightEnd_;
  // The offer colours the change starts from and goes to.
  SponsoredOffer from_, to_;
  qreal change_ = 1.0;
  QVariantAnimation* changeAnimation_;
  ui::InkWell* panel_;
  Parts parts_{};
  std::vector<ui::TextLabel*> badgeTexts_;
};
