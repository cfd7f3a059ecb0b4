// The notifications page and the desktop dashboard's bell against the fake
// backend's realtime events, in real windows: the list newest first, the
// unread count cleared by opening, a tap marking one read and leading on to
// the appointments page, and the relative times.
#include <memory>

#include <QPointer>
#include <QtTest>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/services/notification_service.h"
#include "realtime_fixture.h"
#include "screens/appointments/appointments_page.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/widgets/dashboard_header.h"
#include "screens/notifications/notifications_page.h"
#include "screens/notifications/widgets/notification_card_delegate.h"
#include "state/state_container.h"
#include "tables/notification_table_model.h"
#include "tables/notification_texts.h"
#include "ui/app_frame.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "ui/text_label.h"
#include "ui/text_style.h"
#include "widgets/page_list_view.h"

using json = nlohmann::ordered_json;
using realtime_fixture::AudioChannel;

namespace {

// Notifications and the unread count live in one service instance for the whole run, so they carry
// over from test to test.
NotificationService& service() { return NotificationService::instance(); }

// Reads `role` from column 0 of every row as a string, so boolean roles come out as "true" or
// "false".
QStringList columnOf(const QAbstractItemModel* model, int role) {
  QStringList values;
  for (int r = 0; r < model->rowCount(); ++r) values << model->index(r, 0).data(role).toString();
  return values;
}

// Clicks the centre of the row's visual rectangle on the viewport, where item views take mouse
// events. The rectangle is invalid if the row has no place in the view.
void clickRow(PageListView* list, int row) {
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QVERIFY(rect.isValid());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

class NotificationsPageTest : public QObject {
  Q_OBJECT

  std::optional<AudioChannel> audio_;
  FakeBackend backend_;  // default pings: a busy window must not drop the connection
  realtime::SocketIoClient* client_ = nullptr;
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;
  // The counter is never reset, so booking ids stay unique across the whole run.
  int booked_ = 0;

  // One booking on the realtime connection, handled to the end.
  void book(const QString& name) {
    const qsizetype before = service().notifications().size();
    const std::string id = "nb-" + std::to_string(++booked_);
    // Waits for exactly one backend client, so that emitEvent reaching 1 client means the
    // service's own connection got the event.
    QTRY_VERIFY_WITH_TIMEOUT(client_->isConnected() && backend_.clients() == 1, 10000);
    QCOMPARE(backend_.emitEvent("new_appointment", json::array({{{"id", id}, {"patientName", name.toStdString()}}})),
             1);
    QTRY_COMPARE_WITH_TIMEOUT(service().notifications().size(), before + 1, 10000);
    // The listeners are told once the sound was asked for.
    QTRY_COMPARE_WITH_TIMEOUT(service().notifications().first().value("id").toString(), QString::fromStdString(id),
                              10000);
  }
  NotificationsPage* push() {
    ui::Navigator* navigator = frame_->navigator();
    auto* page = new NotificationsPage();
    navigator->push(page);
    // The lambda gives QTRY_VERIFY a void function to return from, so `push` can still return the
    // page.
    [&] { QTRY_VERIFY(page->isVisible()); }();
    return page;
  }

 private slots:
  // Fonts, audio and the realtime connection are set up once for the run. The audio channel must
  // work and the client must connect before any test.
  void initTestCase() {
    registerAppFonts();
    audio_.emplace();
    QVERIFY(audio_->ok());
    client_ = realtime_fixture::connectNotificationService(backend_);
    QVERIFY(client_);
    QTRY_VERIFY_WITH_TIMEOUT(client_->isConnected(), 10000);
  }
  void init() {
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
    // Only the unread count is cleared, and earlier notices stay listed. Of all the tests, only
    // emptyPage (which runs first) expects an empty list.
    service().clearUnread();
  }
  void cleanup() {
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container_.reset();
  }

  // Runs first: no notice has arrived in this run yet.
  void emptyPage() {
    // This is the first test, so no booking has been made yet in this run.
    QVERIFY(service().notifications().isEmpty());
    frame_ = makeFrame(1000);
    NotificationsPage* page = push();
    QTRY_VERIFY(page->emptyView()->isVisible());
    QVERIFY(page->findChildren<ui::TextLabel*>().size() > 0);
    bool found = false;
    for (const ui::TextLabel* label : page->findChildren<ui::TextLabel*>())
      found |= label->text() == "No notifications yet";
    QVERIFY(found);
  }

  // Three bookings: the bell counts 3; the page lists them newest first and
  // afterwards nothing is unread.
  void openingClearsTheCount() {
    frame_ = makeFrame(1300);
    // The navigate callback does nothing; this test only uses the header's bell.
    auto* dashboard = new DashboardScreen([](int) {});
    frame_->setHome(dashboard);
    QTRY_VERIFY(dashboard->findChild<DashboardHeader*>());
    DashboardHeader* header = dashboard->findChild<DashboardHeader*>();
    QTRY_VERIFY(header->isVisible());
    // No badge shows, because init cleared the unread count.
    QVERIFY(!header->badge()->isVisible());
    book("Amira");
    book("Bilal");
    book("Zoe");
    QTRY_COMPARE(service().unreadCount(), 3);
    QTRY_VERIFY(header->badge()->isVisible());
    QTRY_COMPARE(header->badge()->text(), u"3"_qs);

    QTest::mouseClick(header->bell(), Qt::LeftButton, {}, header->bell()->rect().center());
    QTRY_VERIFY(frame_->findChild<NotificationsPage*>());
    NotificationsPage* page = frame_->findChild<NotificationsPage*>();
    QTRY_VERIFY(page->list()->isVisible());
    const QStringList bodies = columnOf(page->model(), NotificationTableModel::BodyRole);
    // Only the first three rows are compared, newest first, so notices from earlier tests further
    // down the list do not matter.
    QCOMPARE(bodies.mid(0, 3),
             (QStringList{"Patient Zoe has booked an appointment.", "Patient Bilal has booked an appointment.",
                          "Patient Amira has booked an appointment."}));
    QTRY_COMPARE(service().unreadCount(), 0);
    // The read flags are read as strings, so counting "false" counts the unread rows.
    QTRY_COMPARE(columnOf(page->model(), NotificationTableModel::IsReadRole).count("false"), 0);
    QCOMPARE(page->model()->index(0, 0).data(NotificationTableModel::TimeTextRole).toString(), u"Just now"_qs);
    QCOMPARE(page->model()->index(0, 0).data(NotificationTableModel::TitleRole).toString(), u"New Appointment"_qs);

    // Back: the dashboard's bell without a badge.
    QTest::mouseClick(page->findChild<ui::IconButton*>("backButton"), Qt::LeftButton);
    QTRY_VERIFY(header->isVisible());
    QVERIFY(!header->badge()->isVisible());
  }

  // A notice arriving while the page is open is unread until tapped; a tap
  // on a booking notice opens the appointments page, Back returns.
  void arrivingNoticeAndTap() {
    // This booking arrives before the page opens, so opening the page marks it read (the count
    // returns to 0).
    book("Early");
    frame_ = makeFrame(1000);
    NotificationsPage* page = push();
    QTRY_COMPARE(service().unreadCount(), 0);
    // This booking arrives while the page is open and stays unread at row 0.
    book("Late");
    QTRY_COMPARE(page->model()->index(0, 0).data(NotificationTableModel::BodyRole).toString(),
                 u"Patient Late has booked an appointment."_qs);
    QCOMPARE(page->model()->index(0, 0).data(NotificationTableModel::IsReadRole).toBool(), false);
    QCOMPARE(service().unreadCount(), 1);

    // Tapping a read one changes no count.
    QTRY_VERIFY(page->list()->isVisible());
    // Row 1 holds the earlier notice, which is already read. Tapping it still opens the
    // appointments page but leaves the count at 1.
    clickRow(page->list(), 1);
    QTRY_VERIFY(frame_->findChild<AppointmentsPage*>());
    QCOMPARE(service().unreadCount(), 1);
    ui::Navigator* navigator = frame_->navigator();
    QVERIFY(navigator->pop());
    QTRY_VERIFY(!frame_->findChild<AppointmentsPage*>());
    QTRY_VERIFY(page->isVisible());

    // Tapping the unread row marks it read, brings the count to 0, and opens the appointments page
    // again.
    clickRow(page->list(), 0);
    QTRY_COMPARE(service().unreadCount(), 0);
    QCOMPARE(page->model()->index(0, 0).data(NotificationTableModel::IsReadRole).toBool(), true);
    QTRY_VERIFY(frame_->findChild<AppointmentsPage*>());
    QVERIFY(navigator->pop());
    QTRY_VERIFY(page->isVisible());
    // Pops the notifications page itself, leaving only the home, at depth 0.
    QVERIFY(navigator->pop());
    QTRY_COMPARE(navigator->depth(), 0);
  }

  void formatTime_data() {
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("text");
    // The boundaries: under 60 s reads "Just now", whole minutes and hours are rounded down (23 h
    // 59 min gives "23h ago"), 24 h gives "1d ago", and a time in the future reads "Just now".
    QTest::newRow("59 s") << qint64(59) << "Just now";
    QTest::newRow("60 s") << qint64(60) << "1m ago";
    QTest::newRow("59 min") << qint64(59 * 60) << "59m ago";
    QTest::newRow("60 min") << qint64(60 * 60) << "1h ago";
    QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h ago";
    QTest::newRow("24 h") << qint64(24 * 3600) << "1d ago";
    QTest::newRow("future") << qint64(-300) << "Just now";
  }
  void formatTime() {
    QFETCH(qint64, secondsAgo);
    const QDateTime now = QDateTime::currentDateTime();
    // The same `now` is passed in as the reference, so the result cannot drift with the clock.
    QTEST(notification_texts::formatTime(now.addSecs(-secondsAgo), now), "text");
  }

  // A title too long for one line wraps: the card grows by its extra lines
  // instead of cutting the title off.
  void longTitleWraps() {
    NotificationTableModel model;
    // The phrase is repeated eight times and the trailing space trimmed, giving a single title far
    // wider than the card.
    const QString longTitle = QString("New appointment booked ").repeated(8).trimmed();
    model.setNotifications({{{"id", "a"}, {"title", "New Appointment"}, {"body", "Zoe, 10:00"}},
                            {{"id", "b"}, {"title", longTitle}, {"body", "Zoe, 10:00"}}},
                           QDateTime::currentDateTime());
    const int width = 420;
    const int shortCard = NotificationCardDelegate::cardHeight(model.index(0, 0), width);
    const int longCard = NotificationCardDelegate::cardHeight(model.index(1, 0), width);
    // This 16-point bold font is the one the test measures the title with.
    const QFont title = ui::fontFor({16, QFont::Bold});
    // Wider than twice the card, the title needs at least three lines. So the card must grow by at
    // least two title line heights over the one-line card.
    QVERIFY(QFontMetrics(title).horizontalAdvance(longTitle) > 2 * width);
    QVERIFY2(longCard >= shortCard + 2 * QFontMetrics(title).height(),
             qPrintable(QString("%1 vs %2").arg(longCard).arg(shortCard)));
  }

  void formatTimeWithoutATime() {
    // A missing time gives an empty string, both from the helper and from the page's formatter
    // given an empty QVariant.
    QCOMPARE(notification_texts::formatTime(std::nullopt, QDateTime::currentDateTime()), QString());
    QCOMPARE(NotificationsPage::_formatTime(QVariant()), QString());
  }
};

QTEST_MAIN(NotificationsPageTest)
#include "notifications_page_test.moc"
