// The sponsored strip and card: rotation order with a shortened period, the
// colour change, the theme's backgrounds and the sponsor link opened through
// the link-launcher channel (a test handler registered on it).
#include <functional>
#include <memory>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>

#include "build_settings.h"
#include "engine_app.h"
#include "engine_embedding.h"
#include "event_barriers.h"
#include "theme/app_theme.h"
#include "ui/elided_label.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"
#include "ui/theme.h"
#include "wcag_contrast.h"
#include "widgets/desktop_ad_banner.h"
#include "widgets/sidebar_ad_widget.h"

namespace {

using MakeView = std::function<SponsoredOfferView*()>;

// Factories are wrapped in std::function so one data column can build either view.
// Q_DECLARE_METATYPE below lets QTest carry them.
MakeView makeStrip() {
  return [] { return new DesktopAdBanner(); };
}
MakeView makeCard() {
  return [] { return new SidebarAdWidget(); };
}

// How the test launcher answers.
enum class Answer { Opened, NotOpened, Fails };

// The test sets `answer` before each click. `urls` records every launch request that reached the
// handler.
struct Launcher {
  Answer answer = Answer::Opened;
  QStringList urls;
};

// Called for each message on the link-launcher channel, with `data` being the test's Launcher. Any
// method other than "launch", or one without a "url" key, is answered NotImplemented; the "marker"
// call in clickOpensTheSponsorLink relies on this.
void handleLaunch(const char* method, const char* arguments, EngineMethodResultRef result, void* data) {
  auto* launcher = static_cast<Launcher*>(data);
  const auto json = nlohmann::ordered_json::parse(arguments);
  if (std::string(method) != "launch" || !json.contains("url")) {
    EngineMethodResultNotImplemented(result);
    return;
  }
  // The URL is recorded before the answer, so a launch counts as requested whatever the handler
  // answers.
  launcher->urls << QString::fromStdString(json["url"].get<std::string>());
  switch (launcher->answer) {
    case Answer::Opened: EngineMethodResultSuccess(result, "true"); break;
    case Answer::NotOpened: EngineMethodResultSuccess(result, "false"); break;
    // The error message "no browser" is what appears in the view's expected debug line for the
    // failing row.
    case Answer::Fails: EngineMethodResultError(result, "launch_failed", "no browser"); break;
  }
}

// Debug lines written while it lives.
QStringList* g_lines = nullptr;
// Holds the handler that was installed before `collect`, so messages are still passed on and the
// original is restored at the end.
QtMessageHandler g_previous = nullptr;
// Only debug messages are collected, and only while `g_lines` is set. Every message of any type is
// still passed to the previous handler.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg && g_lines) g_lines->append(message);
  if (g_previous) g_previous(type, context, message);
}

// Looks for a plain label first and then an elided one. It returns an empty string if the view has
// neither under `name`.
QString shown(const SponsoredOfferView& view, const char* name) {
  if (auto* label = view.findChild<ui::TextLabel*>(name)) return label->text();
  if (auto* label = view.findChild<ui::ElidedLabel*>(name)) return label->text();
  return {};
}

}  // namespace

Q_DECLARE_METATYPE(MakeView)
Q_DECLARE_METATYPE(Answer)

namespace {

class SponsoredBannerTest : public QObject {
  Q_OBJECT

  EngineRef _engine = nullptr;
  Launcher _launcher;
  QStringList _lines;

 private slots:
  // One engine serves the whole run. The launcher handler is registered on the link-launcher
  // channel with `_launcher` as its data, and the message handler is installed so debug lines land
  // in `_lines`.
  void initTestCase() {
    EngineProject project{};
    _engine = EngineCreate(&project);
    QVERIFY(_engine);
    EngineRegistrarSetMethodCallHandler(EngineGetPluginRegistrar(_engine, "test_url_launcher"),
                                        engine::channels::kUrlLauncher, &handleLaunch, &_launcher);
    g_lines = &_lines;
    g_previous = qInstallMessageHandler(&collect);
  }

  // Teardown runs in reverse order, so the old handler is back before the engine goes.
  void cleanupTestCase() {
    qInstallMessageHandler(g_previous);
    g_lines = nullptr;
    EngineDestroy(_engine);
  }

  // Resets the launcher to Opened with no recorded URLs, empties the lines, and restores the light
  // theme that some tests switch away from.
  void init() {
    _launcher = {};
    _lines.clear();
    ui::Theme::instance().setCurrent(AppTheme::lightTheme());
  }

  void rotatesInOrder_data() {
    QTest::addColumn<MakeView>("make");
    QTest::addColumn<int>("period");
    // The rotation periods are 8000 ms for the strip and 10000 ms for the card.
    QTest::newRow("strip") << makeStrip() << 8000;
    QTest::newRow("card") << makeCard() << 10000;
  }

  void rotatesInOrder() {
    QFETCH(MakeView, make);
    QFETCH(int, period);
    std::unique_ptr<SponsoredOfferView> view(make());
    QCOMPARE(view->rotationTimer()->interval(), period);
    QVERIFY(view->rotationTimer()->isActive());
    QCOMPARE(view->currentIndex(), 0);
    QCOMPARE(shown(*view, "offerTag"), view->offers()[0].tag);

    // Each change shows the new offer's texts at once.
    QList<int> order;
    QStringList titles;
    connect(view.get(), &SponsoredOfferView::offerChanged, this, [&](int index) {
      order << index;
      titles << shown(*view, "offerTitle");
    });
    // Shortening the running timer to 10 ms makes several rotations happen within QTRY's wait.
    view->rotationTimer()->setInterval(10);
    QTRY_VERIFY(order.size() >= 4);
    view->rotationTimer()->stop();
    // The sequence 1, 2, 0, 1 shows one step forward per tick and a wrap from the third offer back
    // to the first.
    QCOMPARE(order.mid(0, 4), QList<int>({1, 2, 0, 1}));
    const auto& offers = view->offers();
    // The titles were read inside the signal handler, so the new texts are already shown when
    // offerChanged is emitted.
    QCOMPARE(titles.mid(0, 4), QStringList({offers[1].title, offers[2].title, offers[0].title, offers[1].title}));
  }

  // A tick after the view is gone changes nothing and reaches nothing.
  void timerDiesWithTheView() {
    // The QPointer turns null when the timer is destroyed, which shows the view owns its timer and
    // deletes it with itself.
    QPointer<QTimer> timer;
    {
      DesktopAdBanner view;
      timer = view.rotationTimer();
    }
    QVERIFY(timer.isNull());
  }

  void colourChangeAndTheme_data() {
    QTest::addColumn<MakeView>("make");
    QTest::addColumn<QColor>("lightStart");
    // Each view type has its own fixed light-theme start colour, used whatever offer is shown.
    QTest::newRow("strip") << makeStrip() << QColor(0xFFF8FAFC);
    QTest::newRow("card") << makeCard() << QColor(0xFFF1F5F9);
  }

  void colourChangeAndTheme() {
    QFETCH(MakeView, make);
    QFETCH(QColor, lightStart);
    std::unique_ptr<SponsoredOfferView> view(make());
    const auto& offers = view->offers();
    // In the light theme the background comes from the view type, not from the offer.
    QCOMPARE(view->backgroundStart(), lightStart);

    // The theme changes the background of the shown offer, not the offer.
    ui::Theme::instance().setCurrent(AppTheme::darkTheme());
    QCOMPARE(view->currentIndex(), 0);
    // rgba() is compared rather than the QColor, because QColor equality also compares the colour
    // spec.
    QCOMPARE(view->backgroundStart().rgba(), offers[0].gradientStart.rgba());
    QCOMPARE(view->backgroundEnd().rgba(), offers[0].gradientEnd.rgba());

    // One tick: the colours start from the old offer and move to the new one
    // in a change planned for 400 ms (how long it really takes is up to the
    // machine, so the end is waited for, not timed).
    QSignalSpy changed(view.get(), &SponsoredOfferView::offerChanged);
    // A 1 ms interval makes the next tick come at once, and the spy waits up to 10 s for it.
    view->rotationTimer()->setInterval(1);
    QVERIFY(changed.wait(10000));
    view->rotationTimer()->stop();
    // Right after the tick the colours still show the old offer, while the tag already shows the
    // new one, so the text changes at once and the colours animate.
    QCOMPARE(view->backgroundStart().rgba(), offers[0].gradientStart.rgba());
    QCOMPARE(view->borderColor().rgba(), offers[0].accent.rgba());
    QCOMPARE(shown(*view, "offerTag"), offers[1].tag);
    // Only direct children are searched, so an animation inside a child widget is not picked up by
    // mistake.
    const auto* change = view->findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(change);
    QCOMPARE(change->duration(), SponsoredOfferView::kColorChangeMs);
    // These waits end when the animation reaches the new offer's colours, however long the machine
    // takes.
    QTRY_COMPARE(view->backgroundStart().rgba(), offers[1].gradientStart.rgba());
    QTRY_COMPARE(view->borderColor().rgba(), offers[1].accent.rgba());

    ui::Theme::instance().setCurrent(AppTheme::lightTheme());
    // Back in the light theme the fixed light colour returns even though offer 1 is now shown.
    QCOMPARE(view->backgroundStart(), lightStart);
    QCOMPARE(view->currentIndex(), 1);
  }

  // The tag (in the offer's accent) and the badge (amber on its tint) read on
  // both ends of every offer's background in both themes, keep their hues,
  // and are what the labels show.
  void captionsReadInBothThemes_data() {
    QTest::addColumn<MakeView>("make");
    QTest::addColumn<bool>("dark");
    QTest::newRow("strip, light") << makeStrip() << false;
    QTest::newRow("strip, dark") << makeStrip() << true;
    QTest::newRow("card, light") << makeCard() << false;
    QTest::newRow("card, dark") << makeCard() << true;
  }
  void captionsReadInBothThemes() {
    QFETCH(MakeView, make);
    QFETCH(bool, dark);
    // The theme is set before the view is built, so the view starts in that theme.
    ui::Theme::instance().setCurrent(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    std::unique_ptr<SponsoredOfferView> view(make());
    const QColor amber(SponsoredOfferView::kAdBadge);
    for (const SponsoredOffer& offer : view->offers()) {
      // In the dark theme the background is the offer's own gradient. In the light theme it is the
      // view's fixed one, which is the same for every offer.
      const QColor start = dark ? offer.gradientStart : view->backgroundStart();
      const QColor end = dark ? offer.gradientEnd : view->backgroundEnd();
      const QColor tag = view->tagColor(offer, dark);
      const QColor badge = view->badgeTextColor(offer, dark);
      // The hue may move by at most 2 degrees, so the caption shade keeps the colour family of the
      // accent and of the amber.
      QVERIFY2(qAbs(tag.hslHue() - offer.accent.hslHue()) <= 2, qPrintable(offer.tag));
      QVERIFY2(qAbs(badge.hslHue() - amber.hslHue()) <= 2, qPrintable(badge.name()));
      for (const QColor& below : {start, end}) {
        QVERIFY2(wcag::contrast(tag, below) >= wcag::kBodyText,
                 qPrintable(QStringLiteral("%1 tag %2 on %3").arg(offer.tag, tag.name(), below.name())));
        // The badge's fill is amber at 16% opacity composited over the background, so contrast is
        // measured against that blended colour.
        QColor tint = amber;
        tint.setAlphaF(0.16f);
        const QColor badgeFill = wcag::over(tint, below);
        QVERIFY2(wcag::contrast(badge, badgeFill) >= wcag::kBodyText,
                 qPrintable(QStringLiteral("badge %1 on %2").arg(badge.name(), badgeFill.name())));
      }
    }
    auto* tagLabel = view->findChild<ui::TextLabel*>("offerTag");
    auto* badgeLabel = view->findChild<ui::TextLabel*>("adBadgeText");
    QVERIFY(tagLabel && badgeLabel);
    // The labels must show exactly the colours computed for the current offer and theme.
    QCOMPARE(tagLabel->color(), view->tagColor(view->currentOffer(), dark));
    QCOMPARE(badgeLabel->color(), view->badgeTextColor(view->currentOffer(), dark));
    // The next offer brings its own caption shade, and a theme switch the other theme's.
    QSignalSpy changed(view.get(), &SponsoredOfferView::offerChanged);
    view->rotationTimer()->setInterval(1);
    QVERIFY(changed.wait(10000));
    view->rotationTimer()->stop();
    QCOMPARE(tagLabel->color(), view->tagColor(view->currentOffer(), dark));
    // Only the theme changes here, with no new offer, and the labels must take the other theme's
    // shades at once.
    ui::Theme::instance().setCurrent(dark ? AppTheme::lightTheme() : AppTheme::darkTheme());
    QCOMPARE(tagLabel->color(), view->tagColor(view->currentOffer(), !dark));
    QCOMPARE(badgeLabel->color(), view->badgeTextColor(view->currentOffer(), !dark));
  }

  void clickOpensTheSponsorLink_data() {
    QTest::addColumn<MakeView>("make");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("debugLines");
    QTest::newRow("strip, opened") << makeStrip() << Answer::Opened << QStringList();
    QTest::newRow("card, opened") << makeCard() << Answer::Opened << QStringList();
    QTest::newRow("launcher says not opened") << makeStrip() << Answer::NotOpened << QStringList();
    QTest::newRow("launcher fails") << makeCard() << Answer::Fails
                                    << QStringList{u"Could not open ad URL: no browser"_qs};
  }

  void clickOpensTheSponsorLink() {
    QFETCH(MakeView, make);
    QFETCH(Answer, answer);
    QFETCH(QStringList, debugLines);
    _launcher.answer = answer;
    std::unique_ptr<SponsoredOfferView> view(make());
    // The view gets at least 400 by 120 pixels, so its children are laid out before the click.
    view->resize(view->sizeHint().expandedTo({400, 120}));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    auto* panel = view->findChild<ui::InkWell*>("offerPanel");
    QCOMPARE(panel->cursor().shape(), Qt::PointingHandCursor);

    // Anywhere on the view, the texts included, is the one target.
    QWidget* title = view->findChild<QWidget*>("offerTitle");
    // The click lands on the title and not on the panel, to show the texts pass clicks through to
    // the one target.
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    QTRY_COMPARE(_launcher.urls.size(), 1);
    // The request carries the configured sponsor link in fully encoded form.
    QCOMPARE(_launcher.urls.first(), QUrl(build_settings::kSponsorLink).toString(QUrl::FullyEncoded));
    // The launcher's answer arrives later. The channel answers in order: once
    // a second call's answer is back, the view has had its answer too.
    QTRY_COMPARE(_lines.filter(u"Could not open ad URL"_qs), debugLines);
    // The handler answers this unknown method NotImplemented. Because the channel answers in
    // order, once this reply is back the view has already received its own reply.
    const engine::MethodResult later = QCoro::waitFor(engine::invoke(engine::channels::kUrlLauncher, "marker"));
    QCOMPARE(int(later.kind), int(engine::MethodResult::Kind::NotImplemented));
    // Passes the events the view posted while handling its reply, so the checks that follow see
    // their effects.
    QVERIFY(barrier::passPostedEvents());
    QCOMPARE(_lines.filter(u"Could not open ad URL"_qs), debugLines);
    QCOMPARE(_launcher.urls.size(), 1);
    // Opening the link leaves the rotation at the first offer.
    QCOMPARE(view->currentIndex(), 0);
  }

  void onlyHttpsIsOpened_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://ads.example/d6i55288?key=k" << true;
    QTest::newRow("plain http") << "http://ads.example/d6i55288?key=k" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("no host") << "https:///d6i55288" << false;
    QTest::newRow("upper-case scheme") << "HTTPS://ads.example/d6i55288" << true;
  }

  void onlyHttpsIsOpened() {
    QFETCH(QString, link);
    QFETCH(bool, opened);
    // StrictMode parsing is used. The rows expect that only an https scheme, in any letter case,
    // with a host opens.
    QCOMPARE(SponsoredOfferView::isOpenableLink(QUrl(link, QUrl::StrictMode)), opened);
  }
};

}  // namespace

QTEST_MAIN(SponsoredBannerTest)
#include "sponsored_banner_test.moc"
