/*
 * Base view for rotating sponsored offers. A timer steps the index through the offer list once per
 * period. Each step snapshots the colours drawn at that moment into from_, sets to_ to the next
 * offer and restarts a 400 ms animation. That animation's 0..1 value, change_, blends the two
 * colour sets in the colour getters and paintEvent, while showOffer swaps texts and part colours
 * at once. Subclasses make their parts with the make* helpers inside panel() and register them
 * through setParts. A click starts a coroutine that checks the build's sponsor link and asks the
 * engine's URL launcher to open it.
 */
#include "widgets/sponsored_offer_view.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <qcoro/qcorotask.h>

#include "build_settings.h"
#include "engine_app.h"
#include "theme/app_theme.h"
#include "ui/card.h"
#include "ui/color_mix.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"

namespace {

constexpr qreal kSponsoredOfferRadius = 16;
constexpr qreal kBorderWidth = 1.2;
// Room around the panel for the glow beneath it.
constexpr QMargins kGlowRoom{6, 4, 6, 10};

// Touches no widget after the wait: the view may be gone by then.
QCoro::Task<> openSponsorLink() {
  // StrictMode leaves a malformed link invalid rather than repaired, so isOpenableLink turns it
  // away.
  const QUrl link(QString::fromUtf8(build_settings::kSponsorLink), QUrl::StrictMode);
  if (!SponsoredOfferView::isOpenableLink(link)) {
    qDebug().noquote() << "Could not open ad URL: not an https address";
    co_return;
  }
  nlohmann::ordered_json arguments;
  // FullyEncoded hands the launcher the percent-encoded form rather than Qt's display form.
  arguments["url"] = link.toString(QUrl::FullyEncoded).toStdString();
  const engine::MethodResult result =
      co_await engine::invoke(engine::channels::kUrlLauncher, "launch", std::move(arguments));
  // A launcher that answers "not opened" is not examined; only a failure is told.
  if (result.kind == engine::MethodResult::Kind::Error) {
    qDebug().noquote() << "Could not open ad URL: " + QString::fromStdString(result.errorMessage);
  } else if (result.kind == engine::MethodResult::Kind::NotImplemented) {
    qDebug().noquote() << "Could not open ad URL: no link launcher";
  }
}

}  // namespace

SponsoredOfferView::SponsoredOfferView(std::vector<SponsoredOffer> offers, int periodMs, QColor lightStart,
                                       QColor lightEnd, QWidget* parent)
    : QWidget(parent), offers_(std::move(offers)), lightStart_(lightStart), lightEnd_(lightEnd) {
  // offers_.front() needs a non-empty list. With from_ equal to to_ and change_ starting at 1, the
  // first paint shows the first offer's colours unblended.
  from_ = to_ = offers_.front();
  auto* room = new QVBoxLayout(this);
  room->setContentsMargins(kGlowRoom);
  panel_ = new ui::InkWell(this);
  panel_->setObjectName("offerPanel");
  panel_->setCornerRadius(kSponsoredOfferRadius);
  // A callback rather than a fixed colour: it returns the accent of whichever offer is current
  // when it is called.
  panel_->setInkColor([this](const ui::ThemeData&) { return currentOffer().accent; });
  connect(panel_, &ui::InkWell::clicked, this, &SponsoredOfferView::_openAd);
  room->addWidget(panel_);

  changeAnimation_ = new QVariantAnimation(this);
  changeAnimation_->setDuration(kColorChangeMs);
  changeAnimation_->setStartValue(0.0);
  changeAnimation_->setEndValue(1.0);
  // Each frame only stores the blend fraction and repaints; the colour getters mix from_ and to_
  // by it.
  connect(changeAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    change_ = v.toReal();
    update();
  });

  _timer = new QTimer(this);
  _timer->setInterval(periodMs);
  connect(_timer, &QTimer::timeout, this, &SponsoredOfferView::advance);
  _timer->start();
  // A theme switch changes what the getters return (fixed light colours or offer gradients), so
  // the view repaints.
  connect(&ui::Theme::instance(), &ui::Theme::changed, this, qOverload<>(&QWidget::update));
}

bool SponsoredOfferView::isOpenableLink(const QUrl& link) {
  return link.isValid() && link.scheme() == u"https" && !link.host().isEmpty();
}

void SponsoredOfferView::advance() {
  // The colours start from wherever they are drawn now, mid-change or not.
  from_.gradientStart = ui::mixColor(from_.gradientStart, to_.gradientStart, change_);
  from_.gradientEnd = ui::mixColor(from_.gradientEnd, to_.gradientEnd, change_);
  from_.accent = ui::mixColor(from_.accent, to_.accent, change_);
  // Wraps after the last offer: with three offers the index runs 0, 1, 2, 0.
  _currentIndex = (_currentIndex + 1) % int(offers_.size());
  to_ = currentOffer();
  change_ = 0;
  // start() does nothing on an animation already running, so it is stopped first to restart from
  // 0.
  changeAnimation_->stop();
  changeAnimation_->start();
  showOffer();
  update();
  emit offerChanged(_currentIndex);
}

// The returned task is not awaited, so the click handler returns while the launch is still
// pending.
void SponsoredOfferView::_openAd() { openSponsorLink(); }

QColor SponsoredOfferView::backgroundStart() const {
  // In the light theme the fixed light colours apply and the offer gradients are ignored; only the
  // dark theme blends.
  if (!ui::Theme::current().isDark()) return lightStart_;
  return ui::mixColor(from_.gradientStart, to_.gradientStart, change_);
}

QColor SponsoredOfferView::backgroundEnd() const {
  if (!ui::Theme::current().isDark()) return lightEnd_;
  return ui::mixColor(from_.gradientEnd, to_.gradientEnd, change_);
}

QColor SponsoredOfferView::borderColor() const { return ui::mixColor(from_.accent, to_.accent, change_); }

QColor SponsoredOfferView::tagColor(const SponsoredOffer& offer, bool dark) const {
  // Both background ends are passed, so the chosen shade is measured against each end of the
  // gradient the tag sits on.
  if (dark) return AppTheme::textShade(offer.accent, {offer.gradientStart, offer.gradientEnd});
  return AppTheme::textShade(offer.accent, {lightStart_, lightEnd_});
}

QColor SponsoredOfferView::badgeTextColor(const SponsoredOffer& offer, bool dark) const {
  const QColor amber(kAdBadge);
  const QColor start = dark ? offer.gradientStart : lightStart_;
  const QColor end = dark ? offer.gradientEnd : lightEnd_;
  // Each background end is first tinted 16% toward amber, matching the badge's own fill of amber
  // at 0.16 alpha laid over it.
  const auto tinted = [&amber](const QColor& below) { return ui::mixColor(below, amber, 0.16); };
  return AppTheme::textShade(amber, {tinted(start), tinted(end)});
}

// The widget less kGlowRoom: a 300x200 widget gives a 288x186 panel at (6,4).
QRectF SponsoredOfferView::panelRect() const { return QRectF(rect().marginsRemoved(kGlowRoom)); }

void SponsoredOfferView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = panelRect();
  const QColor accent = borderColor();
  const bool dark = ui::Theme::current().isDark();

  // The glow: rings fading outwards, a little below the panel.
  p.setPen(Qt::NoPen);
  const qreal strength = dark ? 0.05 : 0.035;
  // Six rings, widest first so the narrower ones paint over it. Ring 6 gets alpha strength×1/3 and
  // ring 1 gets strength×6/3, which is 0.1 in the dark theme. Each ring grows half as much
  // vertically as horizontally.
  for (int ring = 6; ring >= 1; --ring) {
    const QRectF r = panel.translated(0, 4).adjusted(-ring, -ring * 0.5, ring, ring);
    p.setBrush(ui::withAlpha(accent, strength * (7 - ring) / 3.0));
    p.drawRoundedRect(r, kSponsoredOfferRadius + ring, kSponsoredOfferRadius + ring);
  }

  QLinearGradient fill(panel.topLeft(), panel.bottomRight());
  fill.setColorAt(0, backgroundStart());
  fill.setColorAt(1, backgroundEnd());
  // Inset by half the pen width, so the stroke, which is centred on the path, stays within
  // panelRect.
  const QRectF inner = panel.adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
  p.setBrush(fill);
  p.setPen(QPen(ui::withAlpha(accent, 0.55), kBorderWidth));
  p.drawRoundedRect(inner, kSponsoredOfferRadius, kSponsoredOfferRadius);
}

void SponsoredOfferView::setParts(const Parts& parts) {
  parts_ = parts;
  showOffer();
}

void SponsoredOfferView::showOffer() {
  const SponsoredOffer& offer = currentOffer();
  // Each part is checked because a subclass may leave some of them null. The icon lookup is not
  // checked, so the box must still hold the IconView that makeIconBox put in it.
  if (parts_.iconBox) {
    parts_.iconBox->setFill(ui::withAlpha(offer.accent, 0.16));
    parts_.iconBox->setBorder(ui::withAlpha(offer.accent, 0.35));
    auto* icon = parts_.iconBox->findChild<ui::IconView*>();
    icon->setName(offer.icon);
    icon->setColor(offer.accent);
  }
  // Turns a caption-colour member into a theme callback that evaluates it for the current offer in
  // the given theme.
  const auto shownIn = [this](QColor (SponsoredOfferView::*caption)(const SponsoredOffer&, bool) const) {
    return [this, caption](const ui::ThemeData& t) { return (this->*caption)(currentOffer(), t.isDark()); };
  };
  if (parts_.tag) {
    parts_.tag->setText(offer.tag);
    parts_.tag->setColor(shownIn(&SponsoredOfferView::tagColor));
  }
  // Badges are not in Parts; they are refreshed through the labels makeBadge recorded.
  for (ui::TextLabel* badge : badgeTexts_) badge->setColor(shownIn(&SponsoredOfferView::badgeTextColor));
  if (parts_.title) parts_.title->setText(offer.title);
  if (parts_.subtitle) parts_.subtitle->setText(offer.subtitle);
  if (parts_.dealPill) parts_.dealPill->setFill(offer.accent);
  if (parts_.deal) parts_.deal->setText(offer.deal);
}

ui::Card* SponsoredOfferView::makeBadge(const QString& text) {
  const QColor amber(kAdBadge);
  // Parented to panel_, so this maker, like the others here, is only usable once the constructor
  // has made the panel.
  auto* badge = new ui::Card(panel_);
  badge->setObjectName("adBadge");
  badge->setCornerRadius(6);
  badge->setFill(ui::withAlpha(amber, 0.16));
  badge->setBorder(ui::withAlpha(amber, 0.5));
  badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(badge);
  layout->setContentsMargins(6, 2, 6, 2);
  auto* label = new ui::TextLabel(text, {10, QFont::Bold, 0.5}, {}, badge);
  label->setObjectName("adBadgeText");
  // Recorded so that showOffer can set this label's colour again on each change.
  badgeTexts_.push_back(label);
  label->setColor([this](const ui::ThemeData& t) { return badgeTextColor(currentOffer(), t.isDark()); });
  layout->addWidget(label);
  return badge;
}

ui::Card* SponsoredOfferView::makeIconBox(int size, int iconSize) {
  auto* box = new ui::Card(panel_);
  // The corner radius is a quarter of the side: 8 px for a 32 px box.
  box->setCornerRadius(size / 4.0);
  box->setFixedSize(size, size);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  // An IconView with no name yet; showOffer finds it with findChild and sets its name and colour.
  layout->addWidget(new ui::IconView({}, iconSize, {}, box), 0, 0, Qt::AlignCenter);
  return box;
}

ui::TextLabel* SponsoredOfferView::makeTag(qreal textSize, qreal letterSpacing) {
  auto* tag = new ui::TextLabel({}, {textSize, QFont::Bold, letterSpacing}, {}, panel_);
  tag->setObjectName("offerTag");
  return tag;
}

ui::ElidedLabel* SponsoredOfferView::makeTitle(qreal textSize) {
  // White in the dark theme, a deep slate in the light one.
  auto* title = new ui::ElidedLabel(
      {}, {textSize, QFont::Bold},
      [](const ui::ThemeData& t) { return t.isDark() ? QColor(Qt::white) : QColor(0xFF0F172A); }, panel_);
  title->setObjectName("offerTitle");
  return title;
}

ui::ElidedLabel* SponsoredOfferView::makeSubtitle(qreal textSize, int maxLines) {
  auto* subtitle = new ui::ElidedLabel(
      {}, {textSize},
      [](const ui::ThemeData& t) { return t.isDark() ? ui::withAlpha(Qt::white, 0.7) : QColor(0xFF475569); }, panel_);
  subtitle->setObjectName("offerSubtitle");
  subtitle->setMaxLines(maxLines);
  return subtitle;
}

ui::Card* SponsoredOfferView::makeDealPill(qreal radius, const QMargins& padding, ui::TextLabel** deal) {
  auto* pill = new ui::Card(panel_);
  pill->setCornerRadius(radius);
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(padding);
  row->setSpacing(8);
  // Dark text reads on every accent.
  *deal = new ui::TextLabel({}, {12, QFont::Bold, 0.4}, ui::fixedColor(QColor(0xFF0F172A)), pill);
  (*deal)->setObjectName("offerDeal");
  row->addWidget(*deal);
  return pill;
}
