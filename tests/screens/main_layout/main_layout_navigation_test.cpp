// Choosing pages from the sidebar, the bottom bar and the dashboard's
// callback; the switch between sidebar and bottom bar across 1200; the bell;
// toasts clear of the app bar.
#include <algorithm>
#include <memory>
#include <optional>

#include <QHash>
#include <QPointer>
#include <QTest>

#include "screens/dashboard/dashboard_screen.h"
#include "screens/main_layout/main_layout.h"
#include "screens/main_layout/main_layout_pages.h"
#include "screens/main_layout/widgets/bottom_nav_bar.h"
#include "screens/main_layout/widgets/bottom_nav_item.h"
#include "screens/main_layout/widgets/sidebar_menu.h"
#include "screens/main_layout/widgets/sidebar_menu_item.h"
#include "screens/notifications/notifications_page.h"
#include "state/state_container.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"
#include "ui/navigator.h"
#include "ui/text_label.h"
#include "ui/toast.h"
#include "ui/toast_layer.h"
#include "widgets/desktop_ad_banner.h"
#include "widgets/sidebar_ad_widget.h"

namespace {

// The slot titles of the pages, by class name.
const QHash<QString, QString>& builtPages() {
  // Keys are the pages' meta-object class names and values are the sidebar titles, so both helpers
  // below can find a built page by its runtime class alone. A class missing here counts neither as
  // a shown page nor in the count of built pages.
  static const QHash<QString, QString> pages = {{"DoctorsScreen", "Doctors"}, {"TreatmentsPage", "Treatments"},
                                                {"BillingPage", "Billing"},   {"DashboardScreen", "Dashboard"},
                                                {"PatientsPage", "Patients"}, {"AppointmentsPage", "Appointments"},
                                                {"ReportsPage", "Reports"},   {"SettingsPage", "Settings"}};
  return pages;
}

// The title of the slot the shown page fills.
QString pageTitle(const MainLayout& layout) {
  const QWidget* page = layout.currentPage();
  // With no current page, or a page whose class is not in the table, this returns an empty string,
  // so a comparison against any real title fails.
  return page ? builtPages().value(QString::fromLatin1(page->metaObject()->className())) : QString();
}

// The entries that show as highlighted, in order.
QList<int> highlighted(const MainLayout& layout) {
  // Sidebar entries are collected first, then bottom-bar items, so a selection shown in both bars
  // yields the index twice. The tests compare against a one-element list, which also checks that
  // only one bar shows a selection.
  QList<int> shown;
  if (const auto* sidebar = layout.findChild<SidebarMenu*>()) {
    for (int i = 0; i < main_pages::kCount; ++i)
      if (sidebar->entry(i)->isSelected()) shown << i;
  }
  if (const auto* bar = layout.findChild<BottomNavBar*>()) {
    for (int i = 0; i < main_pages::kCount; ++i)
      if (bar->item(i)->isSelected()) shown << i;
  }
  return shown;
}

// Takes the sidebar entry when a sidebar exists and otherwise the bottom-bar item, so the caller
// needs one of the two bars to be present at the current width.
ui::InkWell* entryFor(const MainLayout& layout, int index) {
  if (auto* sidebar = layout.findChild<SidebarMenu*>()) return sidebar->entry(index);
  return layout.findChild<BottomNavBar*>()->item(index);
}

}  // namespace

class MainLayoutNavigationTest : public QObject {
  Q_OBJECT

  std::optional<state::Container> _container;
  std::unique_ptr<ui::AppFrame> _frame;

  // Every call replaces the previous frame, and so the previous layout too. The frame owns the
  // layout through setHome, so the returned reference lives only as long as `_frame`.
  MainLayout& open(int width) {
    _frame = std::make_unique<ui::AppFrame>();
    _frame->setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
    _frame->setThemeMode(ui::ThemeMode::Light);
    _frame->resize(width, 800);
    auto* layout = new MainLayout();
    _frame->setHome(layout);
    _frame->show();
    // QVERIFY returns from the function it is written in and needs that function to return void.
    // The lambda gives it such a function, so `open` can still return a reference. A failed wait
    // is still recorded against the test.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(_frame.get())); }();
    return *layout;
  }

  void resize(int width) {
    _frame->resize(width, 800);
    // Processing events lets the resize reach the layout, so its choice between sidebar and bottom
    // bar is made before the test checks it.
    QCoreApplication::processEvents();
  }

  static void click(QWidget* widget) {
    // Activating the window first makes the synthetic click reach a widget in an active window.
    widget->window()->activateWindow();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

 private slots:
  void init() {
    _container.emplace();
    // Each test gets a fresh container set as current before any widget is built, so state does
    // not carry over between tests.
    state::Container::setCurrent(&*_container);
  }

  void cleanup() {
    _frame.reset();
    // Flushing deferred deletes destroys widgets that were queued with deleteLater while the
    // container is still current. Only after that is the container unset and destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    _container.reset();
  }

  void eachEntrySelectsItsSlot_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("index");
    // The widths 1400, 1000 and 700 cover the sidebar layout and two widths below 1200, for every
    // entry.
    for (const int width : {1400, 1000, 700}) {
      for (int i = 0; i < main_pages::kCount; ++i) {
        QTest::addRow("%d wide, %s", width, qPrintable(main_pages::entries()[size_t(i)].title)) << width << i;
      }
    }
  }

  void eachEntrySelectsItsSlot() {
    QFETCH(int, width);
    QFETCH(int, index);
    MainLayout& layout = open(width);
    QCOMPARE(layout.selectedIndex(), main_pages::kDashboard);
    QCOMPARE(pageTitle(layout), u"Dashboard"_qs);

    // The click goes through the visible entry widget rather than a direct call, so the mouse
    // handling of whichever bar is shown is exercised.
    click(entryFor(layout, index));
    const QString title = main_pages::entries()[size_t(index)].title;
    QCOMPARE(layout.selectedIndex(), index);
    QCOMPARE(pageTitle(layout), title);
    QVERIFY(layout.currentPage()->isVisible());
    QCOMPARE(highlighted(layout), QList<int>{index});
    // The app bar with its title exists only without the sidebar (see crossingTheDesktopWidth), so
    // its title is checked only then.
    if (!layout.showsSidebar()) {
      QCOMPARE(layout.findChild<ui::TextLabel*>("appBarTitle")->text(), title);
    }
    // Only the shown page exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the flush, the page that was replaced has been destroyed, so exactly one widget of a
    // page class remains. This also holds when the chosen entry is the dashboard itself.
    const QList<QWidget*> children = layout.findChildren<QWidget*>();
    const auto pages = std::count_if(children.cbegin(), children.cend(), [](const QWidget* child) {
      return builtPages().contains(QString::fromLatin1(child->metaObject()->className()));
    });
    QCOMPARE(pages, 1);
  }

  void choosingTheShownPageAgainKeepsIt_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("sidebar") << 1400;
    QTest::newRow("bottom bar") << 1000;
  }

  void choosingTheShownPageAgainKeepsIt() {
    QFETCH(int, width);
    MainLayout& layout = open(width);
    // Index 3 is an arbitrary page that is not the starting one. It is chosen twice to check that
    // choosing the page already shown does not rebuild it.
    click(entryFor(layout, 3));
    QPointer<QWidget> page = layout.currentPage();
    page->setProperty("typedSearch", u"Ayesha"_qs);  // stands for the page's own state

    click(entryFor(layout, 3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer would turn null if the page had been deleted, so matching the same pointer and
    // the same property proves the page was kept.
    QCOMPARE(layout.currentPage(), page.data());
    QCOMPARE(page->property("typedSearch").toString(), u"Ayesha"_qs);

    // Another page and back: the page starts afresh.
    click(entryFor(layout, 4));
    click(entryFor(layout, 3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Leaving the page destroys it, and coming back builds a fresh one without the dynamic
    // property.
    QVERIFY(page.isNull());
    QVERIFY(!layout.currentPage()->property("typedSearch").isValid());
  }

  void dashboardCallbackSelectsAPage_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown");
    QTest::newRow("appointments") << 2 << 2;
    QTest::newRow("settings") << 7 << 7;
    QTest::newRow("itself") << 0 << 0;
    // Requests outside 0 to kCount-1, such as 8 or -1, are expected to leave the dashboard
    // selected.
    QTest::newRow("past the last") << 8 << 0;
    QTest::newRow("negative") << -1 << 0;
  }

  void dashboardCallbackSelectsAPage() {
    QFETCH(int, asked);
    QFETCH(int, shown);
    MainLayout& layout = open(1400);
    auto* dashboard = qobject_cast<DashboardScreen*>(layout.currentPage());
    QVERIFY(dashboard && dashboard->onNavigate());
    dashboard->onNavigate()(asked);
    QCOMPARE(layout.selectedIndex(), shown);
    QCOMPARE(pageTitle(layout), main_pages::entries()[size_t(shown)].title);
    QCOMPARE(highlighted(layout), QList<int>{shown});
  }

  // A callback kept past the layout's life does nothing.
  void callbackAfterTheLayoutIsGone() {
    MainLayout& layout = open(1400);
    // The callback is copied out while the layout is alive. Then the home is cleared and deferred
    // deletes are flushed, so the layout is destroyed before the copy is called.
    const DashboardScreen::Navigate navigate = qobject_cast<DashboardScreen*>(layout.currentPage())->onNavigate();
    _frame->setHome(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The test passes if this call neither crashes nor throws. It has nothing to assert, because
    // the layout no longer exists.
    navigate(2);  // must not touch the deleted layout
  }

  void crossingTheDesktopWidth_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // 1200 itself counts as desktop and 1199 does not. These rows pin that boundary from both
    // sides; the last two cross it by a wide margin.
    QTest::newRow("widen to 1200") << 1199 << 1200;
    QTest::newRow("narrow to 1199") << 1200 << 1199;
    QTest::newRow("mobile to desktop") << 849 << 1400;
    QTest::newRow("desktop to mobile") << 1400 << 849;
  }

  void crossingTheDesktopWidth() {
    QFETCH(int, from);
    QFETCH(int, to);
    MainLayout& layout = open(from);
    QCOMPARE(layout.showsSidebar(), from >= 1200);
    // Index 5 is the Billing entry (checked through the app-bar title below), so the selection and
    // the page can be followed across the switch of bars.
    click(entryFor(layout, 5));
    QPointer<QWidget> page = layout.currentPage();

    resize(to);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool desktop = to >= 1200;
    QCOMPARE(layout.showsSidebar(), desktop);
    QCOMPARE(layout.findChild<SidebarMenu*>() != nullptr, desktop);
    QCOMPARE(layout.findChild<DesktopAdBanner*>() != nullptr, desktop);
    QCOMPARE(layout.findChild<SidebarAdWidget*>() != nullptr, desktop);
    QCOMPARE(layout.findChild<BottomNavBar*>() != nullptr, !desktop);
    QCOMPARE(layout.findChild<ui::TextLabel*>("appBarTitle") != nullptr, !desktop);
    QCOMPARE(layout.selectedIndex(), 5);
    // The page object is the same before and after the bars are rebuilt. Switching between sidebar
    // and bottom bar must not rebuild the content page.
    QCOMPARE(layout.currentPage(), page.data());
    QVERIFY(page && page->isVisible());
    QCOMPARE(highlighted(layout), QList<int>{5});
    if (!desktop) QCOMPARE(layout.findChild<ui::TextLabel*>("appBarTitle")->text(), u"Billing"_qs);
  }

  // Narrowing within one side of 1200 keeps everything, banners included.
  void widthWithinAClassChangesNothing() {
    MainLayout& layout = open(1000);
    // 1000 and 700 are both below 1200, so the same bottom bar must survive the resize.
    QPointer<BottomNavBar> bar = layout.findChild<BottomNavBar*>();
    resize(700);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(layout.findChild<BottomNavBar*>(), bar.data());

    resize(1300);
    // The layout was opened at 1000, so the banner only exists after the first resize to 1300. It
    // is looked up there and then must survive the move to 1900.
    QPointer<SponsoredOfferView> banner = layout.findChild<DesktopAdBanner*>();
    QVERIFY(banner);
    resize(1900);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(layout.findChild<DesktopAdBanner*>(), banner.data());
  }

  void bellOpensNotificationsAndBackReturns() {
    // At 1000 the app bar is shown, and it holds the bell clicked below.
    MainLayout& layout = open(1000);
    click(entryFor(layout, 6));
    ui::Navigator* navigator = _frame->navigator();
    click(layout.findChild<QWidget*>("appBarBell"));
    // A depth of 1 means the notifications page sits on the navigator above the home layout rather
    // than replacing it.
    QCOMPARE(navigator->depth(), 1);
    auto* notifications = qobject_cast<NotificationsPage*>(navigator->top());
    QVERIFY(notifications);

    click(notifications->findChild<QWidget*>("backButton"));
    // QTRY is used because the pop completes through the event loop rather than inside the click.
    QTRY_COMPARE(navigator->depth(), 0);
    QCOMPARE(_frame->home(), &layout);
    QCOMPARE(layout.selectedIndex(), 6);
    QCOMPARE(pageTitle(layout), u"Reports"_qs);
  }

  // Below 1200 a toast stands under the app bar, clear of its log-out and
  // bell; at desktop width (no app bar) it uses the window's top. Crossing
  // 1200 moves a toast already shown.
  void toastsStandBelowTheAppBar_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("700 to 1400") << 700 << 1400;
    QTest::newRow("1000 to 1400") << 1000 << 1400;
    QTest::newRow("1400 to 1000") << 1400 << 1000;
  }
  void toastsStandBelowTheAppBar() {
    QFETCH(int, from);
    QFETCH(int, to);
    open(from);
    // A display time of 60000 keeps the toast on screen through every resize of the test.
    ui::Toasts::show({ui::ToastType::Success, ui::ToastStyle::Filled, "New Appointment Booked!",
                      QString("Ayesha Khan has booked an appointment."), 60000, 1});
    ui::ToastLayer* layer = _frame->toastLayer();
    QTRY_COMPARE(layer->visibleToastCount(), 1);
    // The first pass resizes to the width the frame already has and checks the starting position.
    // The second pass crosses 1200 and checks that the shown toast moved.
    for (const int width : {from, to}) {
      resize(width);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      if (width >= 1200) {
        // At desktop width there is no app bar, so the layer sits at a fixed top of 16.
        QTRY_COMPARE(layer->geometry().top(), 16);
        continue;
      }
      auto* bar = _frame->findChild<QWidget*>("mainAppBar");
      QVERIFY(bar);
      // Maps a widget's origin into frame coordinates so the bar and its buttons can be compared
      // with the layer's geometry.
      const auto inFrame = [this](const QWidget* w) { return QRect(w->mapTo(_frame.get(), QPoint(0, 0)), w->size()); };
      // QRect::bottom() is top plus height minus 1, so a larger top means the layer starts
      // strictly below the bar with no shared pixel row.
      QTRY_VERIFY2(layer->geometry().top() > inFrame(bar).bottom(), qPrintable(QString::number(layer->y())));
      for (const char* name : {"appBarLogout", "appBarBell"}) {
        auto* button = bar->findChild<QWidget*>(name);
        QVERIFY(button);
        QVERIFY2(!layer->geometry().intersects(inFrame(button)), name);
      }
      // The layer's right edge must stay inside the frame at the narrow widths too.
      QVERIFY(layer->geometry().right() < _frame->width());
    }
  }
};

QTEST_MAIN(MainLayoutNavigationTest)
#include "main_layout_navigation_test.moc"
