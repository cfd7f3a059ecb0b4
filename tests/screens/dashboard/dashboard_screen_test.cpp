// The dashboard against the fake backend in a real window: the layout of each
// width class, the cards over the holders, the start step, the recent
// bookings and the count that rests while the page is covered or the window
// minimised.
#include <memory>

#include <QLayout>
#include <QPointer>
#include <QtTest>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/dashboard/recent_appointments.h"
#include "core/providers/appointment_provider.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/treatment_provider.h"
#include "fake_backend.h"
#include "screens/appointments/widgets/appointment_details_dialog.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/layouts/dashboard_layout.h"
#include "screens/dashboard/widgets/animated_count_text.h"
#include "screens/dashboard/widgets/appointment_avatar.h"
#include "screens/dashboard/widgets/banner_widget.h"
#include "screens/dashboard/widgets/dashboard_header.h"
#include "screens/dashboard/widgets/line_height_label.h"
#include "screens/dashboard/widgets/recent_appointment_item.h"
#include "screens/dashboard/widgets/stat_card.h"
#include "screens/dashboard/widgets/status_badge.h"
#include "screens/dashboard/widgets/transactions_section.h"
#include "state/state_container.h"
#include "stretched_animations.h"
#include "table_types.h"
#include "ui/app_frame.h"
#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/text_label.h"
#include "ui/theme.h"
#include "wcag_contrast.h"
#include "widgets/animated_fade_in.h"
#include "widgets/responsive.h"

using json = nlohmann::ordered_json;

namespace {

json bookingJson(int i, const std::string& status = "Scheduled", const std::string& phone = "0300-555") {
  return {{"_id", "ap-" + std::to_string(i)},
          {"patientName", "Patient " + std::to_string(i)},
          {"phoneNumber", phone},
          {"type", "Scaling"},
          {"date", "2026-12-1" + std::to_string(i % 10)},
          {"time", "10:00"},
          {"status", status}};
}

json bookings(int count) {
  json list = json::array();
  for (int i = 1; i <= count; ++i) list.push_back(bookingJson(i));
  return list;
}

void click(QWidget* w) {
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QStringList titlesOf(const DashboardLayout* layout) {
  QStringList titles;
  for (const StatCard* card : layout->cards()) titles << card->params().title;
  return titles;
}

QStringList shownValues(const DashboardLayout* layout) {
  QStringList values;
  for (const StatCard* card : layout->cards()) values << card->countText()->shownText();
  return values;
}

QStringList trends(const DashboardLayout* layout) {
  QStringList texts;
  for (const StatCard* card : layout->cards()) {
    texts << card->trendLabel()->text() + (card->params().isPositive ? "+" : "-");
  }
  return texts;
}

}  // namespace

class DashboardScreenTest : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;
  QPointer<DashboardScreen> screen_;
  QList<int> navigated_;

  DashboardLayout* layout() const { return screen_ ? qobject_cast<DashboardLayout*>(screen_->layoutShown()) : nullptr; }

  void openDashboard(int width, int height = 900) {
    frame_ = makeFrame(width, height);
    screen_ = new DashboardScreen([this](int page) { navigated_ << page; });
    frame_->setHome(screen_);
    QTRY_VERIFY(screen_->isVisible());
    QTRY_VERIFY(layout());
  }
  int requestsOf(const QString& path) {
    int n = 0;
    for (const auto& r : backend_.requests()) n += r.method == "GET" && r.path == path;
    return n;
  }

 private slots:
  void initTestCase() {
    registerAppFonts();
    QVERIFY(backend_.start());
  }
  void init() {
    backend_.reset();
    navigated_.clear();
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  void cleanup() {
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }

  void layoutFollowsTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("849: mobile") << 849 << int(DashboardLayout::Kind::Mobile)
                                 << QStringList{"Total Patients", "Appointments", "Revenue", "Treatments"};
    QTest::newRow("850: tablet") << 850 << int(DashboardLayout::Kind::Tablet)
                                 << QStringList{"Total Patients", "Appointments Today", "Daily Revenue",
                                                "Pending Treatments"};
    QTest::newRow("1199: tablet") << 1199 << int(DashboardLayout::Kind::Tablet)
                                  << QStringList{"Total Patients", "Appointments Today", "Daily Revenue",
                                                 "Pending Treatments"};
    QTest::newRow("1200: desktop") << 1200 << int(DashboardLayout::Kind::Desktop)
                                   << QStringList{"Total Patients", "Appointments Today", "Revenue Today",
                                                  "Treatments"};
  }
  // Only the desktop has the header with its bell, tappable cards and a
  // "View All" that leads anywhere.
  void layoutFollowsTheWidth() {
    QFETCH(int, width);
    QFETCH(int, kind);
    QFETCH(QStringList, titles);
    openDashboard(width);
    DashboardLayout* shown = layout();
    QCOMPARE(int(shown->kind()), kind);
    const bool desktop = kind == int(DashboardLayout::Kind::Desktop);
    QCOMPARE(titlesOf(shown), titles);
    QCOMPARE(shown->header() != nullptr, desktop);
    QCOMPARE(screen_->findChild<DashboardHeader*>() != nullptr, desktop);
    for (StatCard* card : shown->cards()) QCOMPARE(card->tapArea()->isInteractive(), desktop);
    QCOMPARE(shown->cards()[1]->showsAppointmentCount(), true);

    for (StatCard* card : shown->cards()) click(card->tapArea());
    click(shown->recentAppointments()->viewAll());
    QCOMPARE(navigated_, desktop ? (QList<int>{1, 2, 5, 4, 2}) : QList<int>{});
  }

  // Crossing 1200 replaces the layout at once.
  void resizingSwapsTheLayout() {
    openDashboard(1199);
    QCOMPARE(int(layout()->kind()), int(DashboardLayout::Kind::Tablet));
    frame_->resize(1200, 900);
    QTRY_COMPARE(int(layout()->kind()), int(DashboardLayout::Kind::Desktop));
    frame_->resize(849, 900);
    QTRY_COMPARE(int(layout()->kind()), int(DashboardLayout::Kind::Mobile));
  }

  // The banner keeps its painted card between repaints; another primary
  // colour or a new width must paint it afresh, as a banner that never
  // painted would. Both themes share the primary, so the dark one gets its own.
  void bannerRepaintsForThemeAndWidth() {
    openDashboard(1400);
    for (const auto* fade : layout()->findChildren<AnimatedFadeIn*>()) {
      QTRY_COMPARE_WITH_TIMEOUT(fade->progress(), 1.0, 5000);
    }
    BannerWidget* banner = layout()->banner();
    const auto asFreshlyPainted = [banner] {
      BannerWidget fresh;
      fresh.resize(banner->size());
      fresh.layout()->activate();
      // Shown in the window, the grab keeps an alpha channel; a lone widget's does not.
      const auto pixels = [](QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
      return pixels(banner) == pixels(&fresh);
    };
    QVERIFY(asFreshlyPainted());
    ui::ThemeData dark = AppTheme::darkTheme();
    dark.colorScheme.primary = QColor(0xFF2E7D32);
    frame_->setThemes(AppTheme::lightTheme(), dark);
    frame_->setThemeMode(ui::ThemeMode::Dark);
    QVERIFY(asFreshlyPainted());
    const int wide = banner->width();
    frame_->resize(1300, 900);
    QTRY_VERIFY(banner->width() < wide);
    QTRY_VERIFY(asFreshlyPainted());
  }

  // On mobile the welcome text is one paragraph that wraps where the width
  // lets it (no word left alone after a fixed break); wider it keeps its two
  // lines. Crossing 850 follows at once.
  void bannerSubtitleReflowsOnMobile_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("mobile");
    QTest::newRow("700") << 700 << true;
    QTest::newRow("849") << 849 << true;
    QTest::newRow("1000") << 1000 << false;
    QTest::newRow("1400") << 1400 << false;
  }
  void bannerSubtitleReflowsOnMobile() {
    QFETCH(int, width);
    QFETCH(bool, mobile);
    openDashboard(width);
    const auto subtitle = [this] {
      auto* label = layout()->banner()->findChild<LineHeightLabel*>("bannerSubtitle");
      return label ? label->text() : QString();
    };
    QTRY_COMPARE(subtitle().contains('\n'), !mobile);
    QCOMPARE(QString(subtitle()).replace('\n', ' '), QString(BannerWidget::kSubtitle).replace('\n', ' '));
    frame_->resize(mobile ? 1000 : 700, 900);
    QTRY_COMPARE(subtitle().contains('\n'), mobile);
  }

  // The cards as drawn (without their shadows' room) span the banner's width,
  // with the row's gap between them and the recent appointments under them.
  void cardsLineUpWithTheBanner_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("rowGap");  // between two rows of cards; 0: one row
    QTest::addColumn<int>("blockGap");
    QTest::newRow("849: mobile") << 849 << 12 << 12 << 24;
    QTest::newRow("850: tablet") << 850 << 16 << 16 << 32;
    QTest::newRow("1200: desktop") << 1200 << 24 << 0 << 40;
  }
  void cardsLineUpWithTheBanner() {
    QFETCH(int, width);
    QFETCH(int, gap);
    QFETCH(int, rowGap);
    QFETCH(int, blockGap);
    openDashboard(width);
    DashboardLayout* shown = layout();
    const auto inLayout = [shown](const QWidget* w) { return QRect(w->mapTo(shown, QPoint(0, 0)), w->size()); };
    const auto panelOf = [&](const QWidget* w) {
      const QWidget* panel = w->findChild<ui::Card*>(QString(), Qt::FindDirectChildrenOnly);
      return inLayout(panel).marginsRemoved(panel->contentsMargins());
    };
    for (const auto* fade : shown->findChildren<AnimatedFadeIn*>())
      QTRY_COMPARE_WITH_TIMEOUT(fade->progress(), 1.0, 5000);
    const QRect banner = inLayout(shown->banner());
    const auto& cards = shown->cards();
    const QRect first = panelOf(cards[0]);
    const QRect last = panelOf(rowGap ? cards[1] : cards[3]);
    QCOMPARE(first.left(), banner.left());
    QCOMPARE(last.right(), banner.right());
    QCOMPARE(first.top(), banner.bottom() + 1 + blockGap);
    QCOMPARE(panelOf(cards[1]).left(), first.right() + 1 + gap);
    if (rowGap) QCOMPARE(panelOf(cards[2]).top(), first.bottom() + 1 + rowGap);
    const QRect lastRow = panelOf(cards[3]);
    const QRect recent = panelOf(shown->recentAppointments());
    QCOMPARE(recent.left(), banner.left());
    QCOMPARE(recent.right(), banner.right());
    QCOMPARE(recent.top(), lastRow.bottom() + 1 + (rowGap ? 32 : 40));
  }

  void cardsOverTheHolders_data() {
    QTest::addColumn<int>("summaryStatus");
    QTest::addColumn<json>("summary");
    QTest::addColumn<QStringList>("values");  // card 2 shows the holder's count
    QTest::addColumn<QStringList>("trends");
    QTest::newRow("failed fetch: the built-in summary")
        << 500 << json{{"message", "down"}} << QStringList{"18", "COUNT", "$2,450", "TREATMENTS"}
        << QStringList{"Active+", "Confirmed+", "+14%+", "+0%+"};
    QTest::newRow("empty stats: the totals")
        << 200 << json{{"totalPatients", 5}, {"totalAppointments", 7}, {"totalRevenue", 75.9}, {"stats", json::array()}}
        << QStringList{"5", "COUNT", "PKR 75", "TREATMENTS"} << QStringList{"+0%+", "+0%+", "+0%+", "+0%+"};
    QTest::newRow("a negative trend")
        << 200
        << json{{"totalPatients", 1},
                {"stats",
                 json::array(
                     {{{"title", "Revenue"}, {"value", "PKR 1,200"}, {"trend", "-3%"}, {"isPositive", false}}})}}
        << QStringList{"1", "COUNT", "PKR 1,200", "TREATMENTS"} << QStringList{"+0%+", "+0%+", "-3%-", "+0%+"};
  }
  void cardsOverTheHolders() {
    QFETCH(int, summaryStatus);
    QFETCH(json, summary);
    QFETCH(QStringList, values);
    QFETCH(QStringList, trends);
    backend_.script("GET", "/api/dashboard/summary", summaryStatus, summary);
    openDashboard(1300);
    QTRY_VERIFY_WITH_TIMEOUT(requestsOf("/api/appointments/count") > 0, 10000);
    // The count and treatments come from the fake backend's own data.
    QTRY_VERIFY_WITH_TIMEOUT(state::read(appointmentProvider).state().appointmentCount > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!state::read(treatmentProvider).state().isLoading, 10000);
    const QString count = QString::number(state::read(appointmentProvider).state().appointmentCount);
    const QString treatments = QString::number(state::read(treatmentProvider).state().treatments.size());
    values.replaceInStrings("COUNT", count).replaceInStrings("TREATMENTS", treatments);
    QTRY_COMPARE_WITH_TIMEOUT(shownValues(layout()), values, 10000);
    QCOMPARE(::trends(layout()), trends);
  }

  // The trend colours: dark shades in the light theme, accents in the dark.
  void trendColours_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("positive");
    QTest::newRow("light") << false << QColor::fromRgba(0xFF388E3C);
    QTest::newRow("dark") << true << QColor::fromRgba(0xFF69F0AE);
  }
  void trendColours() {
    QFETCH(bool, dark);
    QFETCH(QColor, positive);
    frame_ = makeFrame(1300, 900, dark ? ui::ThemeMode::Dark : ui::ThemeMode::Light);
    screen_ = new DashboardScreen();
    frame_->setHome(screen_);
    QTRY_VERIFY(layout());
    StatCard* card = layout()->cards()[0];
    // The label in the theme's shade of it that reads on the chip's tint.
    QTRY_COMPARE(card->trendLabel()->color(), ui::Theme::current().colorScheme.tintText(positive));
    QCOMPARE(card->trendArrow()->name(), u"trending_up"_qs);
  }

  // Each placing asks for the count and the list once, after its first frame.
  void eachShowingFetchesTheAppointments() {
    openDashboard(1300);
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf("/api/appointments/count"), 1, 10000);
    // Creating the holder fetched the list too; the start step once more.
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf("/api/appointments"), 2, 10000);
    auto* again = new DashboardScreen();
    frame_->setHome(again);
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf("/api/appointments/count"), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf("/api/appointments"), 3, 10000);
  }

  void recentAppointments_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("table") << 1300;
    QTest::newRow("cards") << 900;
  }
  // Ten bookings: the tenth to the fifth, numbered from the top; "6 Recent"
  // only on the desktop; an "N/A" phone shows no line.
  void recentAppointments() {
    QFETCH(int, width);
    json list = bookings(10);
    list[9]["phoneNumber"] = "N/A";
    list[8]["status"] = " COMPLETED ";
    backend_.script("GET", "/api/appointments", 200, list, 0, 10);
    openDashboard(width, 1400);
    TransactionsSection* section = layout()->recentAppointments();
    QTRY_COMPARE_WITH_TIMEOUT(int(section->items().size()), 6, 10000);
    QTRY_COMPARE(section->items()[0]->patientName(), u"Patient 10"_qs);
    QStringList names, ids;
    for (RecentAppointmentItem* item : section->items()) {
      names << item->patientName();
      ids << item->displayedId();
    }
    QCOMPARE(names, (QStringList{"Patient 10", "Patient 9", "Patient 8", "Patient 7", "Patient 6", "Patient 5"}));
    QCOMPARE(ids, (QStringList{"#0001", "#0002", "#0003", "#0004", "#0005", "#0006"}));
    QCOMPARE(section->items()[1]->badge()->label(), u"Completed"_qs);
    QCOMPARE(section->items()[0]->badge()->label(), u"Scheduled"_qs);
    const bool desktop = width >= 1200;
    QCOMPARE(section->items()[0]->phoneShown(), QString());
    QCOMPARE(section->items()[1]->phoneShown(), desktop ? u"0300-555"_qs : QString());
    QCOMPARE(section->countPill() != nullptr, desktop);
    if (desktop) QCOMPARE(section->countPill()->text(), u"6 Recent"_qs);

    // A new booking comes in on top and pushes the sixth out; the rows are
    // refilled, not made anew.
    const std::vector<RecentAppointmentItem*> before = section->items();
    list.push_back(bookingJson(11));
    backend_.reset();
    backend_.script("GET", "/api/appointments", 200, list, 0, 10);
    state::read(appointmentProvider).fetchAppointments();
    QTRY_COMPARE_WITH_TIMEOUT(section->items()[0]->patientName(), u"Patient 11"_qs, 10000);
    QCOMPARE(section->items(), before);
    QCOMPARE(section->items()[1]->patientName(), u"Patient 10"_qs);
    QCOMPARE(section->items()[5]->patientName(), u"Patient 6"_qs);
    QCOMPARE(section->items()[5]->displayedId(), u"#0006"_qs);
  }

  // The white initial reads on every avatar colour, drawn in its own hue.
  void avatarInitialReads_data() {
    QTest::addColumn<QColor>("colour");
    for (unsigned colour : recent_appointments::kAvatarColors) {
      QTest::addRow("%s", qPrintable(QColor::fromRgba(colour).name())) << QColor::fromRgba(colour);
    }
  }
  void avatarInitialReads() {
    QFETCH(QColor, colour);
    AppointmentAvatar avatar(17);
    avatar.setPatient("W", colour);
    const QImage image = avatar.grab().toImage();
    // Left of the letter, inside the circle.
    const QColor fill = image.pixelColor(QPoint(5, 17) * image.devicePixelRatio());
    const double ratio = wcag::contrast(Qt::white, fill);
    QVERIFY2(ratio >= wcag::kBodyText, qPrintable(QStringLiteral("%1: %2").arg(fill.name()).arg(ratio, 0, 'f', 2)));
    QVERIFY2(qAbs(fill.hslHue() - colour.hslHue()) <= 2, qPrintable(fill.name()));
  }

  // A tap opens the details of that booking over the window.
  void tapOpensTheDetails() {
    backend_.script("GET", "/api/appointments", 200, bookings(3), 0, 10);
    openDashboard(1300, 1400);
    TransactionsSection* section = layout()->recentAppointments();
    QTRY_COMPARE_WITH_TIMEOUT(int(section->items().size()), 3, 10000);
    QTRY_COMPARE(section->items()[0]->patientName(), u"Patient 3"_qs);
    QTRY_VERIFY(section->items()[0]->isVisible());
    click(section->items()[0]);
    QTRY_VERIFY(frame_->findChild<AppointmentDetailsDialog*>());
    QCOMPARE(frame_->findChild<AppointmentDetailsDialog*>()->parentWidget() != nullptr, true);
  }

  // Opening a booking after the section is gone does nothing.
  void openingAfterTheSectionIsGoneDoesNothing() {
    frame_ = makeFrame(1300, 900);
    auto* place = new QWidget();
    frame_->setHome(place);
    Appointment::Fields fields;
    fields.patientName = "Zoe";
    QPointer<QWidget> gone(new QWidget(place));
    delete gone.data();
    TransactionsSection::_openAppointment(gone, Appointment(fields));
    QVERIFY(!frame_->findChild<AppointmentDetailsDialog*>());
    TransactionsSection::_openAppointment(place, Appointment(fields));
    QTRY_VERIFY(frame_->findChild<AppointmentDetailsDialog*>());
  }

  // While the list is loading and empty, the progress indicator shows.
  void loadingShowsProgress() {
    backend_.script("GET", "/api/appointments", 200, bookings(2), 4000, 10);
    openDashboard(1300);
    TransactionsSection* section = layout()->recentAppointments();
    QTRY_VERIFY(state::read(appointmentProvider).state().isLoading);
    QTRY_VERIFY(section->progress()->isVisible());
    QVERIFY(!section->emptyView()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(int(section->items().size()), 2, 15000);
    QVERIFY(!section->progress()->isVisible());
  }

  // The count rests while a page covers the dashboard and goes on after.
  void countRestsWhileCovered() {
    backend_.script("GET", "/api/dashboard/summary", 200, json{{"totalPatients", 5000}, {"stats", json::array()}});
    openDashboard(1300);
    AnimatedCountText* count = layout()->cards()[0]->countText();
    QTRY_VERIFY_WITH_TIMEOUT(count->valueText() == u"5000"_qs, 10000);
    ui::Navigator* navigator = ui::Navigator::of(screen_);
    QVERIFY(navigator);
    auto* cover = new QWidget();
    cover->setAutoFillBackground(true);
    navigator->push(cover);
    QTRY_VERIFY(!count->isVisible());
    // Still on its way (1.5 s), it draws no frame while covered.
    if (count->isCounting()) QTRY_VERIFY(count->isPaused());
    navigator->pop();
    QTRY_VERIFY(count->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(count->shownText(), u"5000"_qs, 10000);
  }

  // A count that has to run while the dashboard cannot be seen (a page over
  // it, or its window minimised) rests where it is and runs on to the new
  // number once the dashboard is seen again. Xvfb has no window manager to
  // minimise a window, so the test asks Qt directly: setWindowState sends
  // the WindowStateChange that hides the window's widgets (to Qt they stay
  // visible, which is why the count asks for the window's state too) and the
  // restore shows them again.
  void countRestsWhileAway_data() {
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("countingBefore");
    QTest::newRow("page covered, count starts meanwhile") << false << false;
    QTest::newRow("window minimised, count starts meanwhile") << true << false;
    QTest::newRow("window minimised mid-count") << true << true;
  }
  void countRestsWhileAway() {
    QFETCH(bool, minimised);
    QFETCH(bool, countingBefore);
    const auto summary = [](int patients) { return json{{"totalPatients", patients}, {"stats", json::array()}}; };
    backend_.script("GET", "/api/dashboard/summary", 200, summary(5000));
    openDashboard(1300);
    AnimatedCountText* count = layout()->cards()[0]->countText();
    QTRY_VERIFY_WITH_TIMEOUT(count->shownText() == u"5000"_qs && !count->isCounting(), 10000);

    ui::Navigator* navigator = ui::Navigator::of(screen_);
    QVERIFY(navigator);
    const auto goAway = [&] {
      if (minimised) {
        frame_->setWindowState(frame_->windowState() | Qt::WindowMinimized);
        QVERIFY(frame_->windowState() & Qt::WindowMinimized);
      } else {
        auto* cover = new QWidget();
        cover->setAutoFillBackground(true);
        navigator->push(cover);
        QTRY_VERIFY(!count->isVisible());
      }
    };
    const auto nextSummary = [&] {
      backend_.script("GET", "/api/dashboard/summary", 200, summary(9000));
      state::read(dashboardProvider).fetchSummary();
      QTRY_COMPARE_WITH_TIMEOUT(count->valueText(), u"9000"_qs, 10000);
    };
    // A count that lasts a minute is still running when the window goes away,
    // however long the summary took to arrive.
    StretchedAnimations longCount({count}, 60000);
    QCOMPARE(longCount.count(), 1);
    if (countingBefore) {
      nextSummary();
      QVERIFY(count->isCounting() && !count->isPaused());
      goAway();
    } else {
      goAway();
      nextSummary();
    }
    // Paused: the animation has left the timer, so it neither ticks nor paints.
    QVERIFY(count->isPaused());
    const double resting = count->shownNumber();
    QVERIFY(resting < 9000);
    if (!countingBefore) QCOMPARE(resting, 5000.0);

    if (minimised) {
      frame_->setWindowState(frame_->windowState() & ~Qt::WindowMinimized);
    } else {
      navigator->pop();
    }
    QTRY_VERIFY(count->isVisible() && !count->isPaused());
    longCount.restore();
    QTRY_VERIFY_WITH_TIMEOUT(!count->isCounting(), 10000);
    QCOMPARE(count->shownText(), u"9000"_qs);
  }
};

QTEST_MAIN(DashboardScreenTest)
#include "dashboard_screen_test.moc"
