// The notification service on the fake backend's real Socket.IO server: the
// notices of "new_appointment", their sound and toast, and the unread count.
#include <optional>

#include <QDateTime>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include "core/services/appointment_service.h"
#include "core/services/notification_service.h"
#include "holder_fixture.h"
#include "realtime_fixture.h"

using namespace realtime_fixture;
using holder_fixture::LogCapture;

namespace {

NotificationService& service() { return NotificationService::instance(); }

QVariant asVariant(const json& value) {
  return value.is_string()           ? QVariant(QString::fromStdString(value.get<std::string>()))
         : value.is_number_integer() ? QVariant(value.get<qlonglong>())
                                     : QVariant();
}

}  // namespace

class NotificationServiceTest : public RealtimeServiceTest {
  Q_OBJECT

  int _idCounter = 0;

  // An identifier no earlier case used: notices stay for the whole run.
  QString freshId() { return u"bk-"_qs + QString::number(++_idCounter); }

  // Emits one booking and waits until it is handled to the end (notice,
  // sound, toast), so nothing of it reaches the next case.
  void book(const json& payload) {
    const qsizetype before = service().notifications().size();
    QSignalSpy handled(&service(), &NotificationService::changed);
    QCOMPARE(_backend.emitEvent("new_appointment", json::array({payload})), 1);
    QTRY_COMPARE(service().notifications().size(), before + 1);
    QTRY_COMPARE(handled.count(), 1);
  }

 private slots:
  void init() {
    _audio->answer = AudioChannel::Answer::Played;
    _audio->requests.clear();
    service().clearUnread();
  }

  // Each accepted booking: one notice of exactly seven keys, one count, one
  // sound, then one toast and one notification of the listeners.
  void bookingBecomesANotice_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("body");
    QTest::newRow("name and text id") << R"({"id":"ap-77","patientName":"Amira Khan","doctor":"dr-201"})"_qba
                                      << "Patient Amira Khan has booked an appointment.";
    QTest::newRow("number id") << R"({"id":4021,"patientName":"Bilal Ahmed"})"_qba
                               << "Patient Bilal Ahmed has booked an appointment.";
    QTest::newRow("no name") << R"({"id":"ap-78"})"_qba
                             << "Patient New Patient has booked an appointment.";
    QTest::newRow("null name") << R"({"id":"ap-79","patientName":null})"_qba
                               << "Patient New Patient has booked an appointment.";
    QTest::newRow("name not a text") << R"({"id":"ap-80","patientName":42})"_qba
                                     << "Patient 42 has booked an appointment.";
  }
  void bookingBecomesANotice() {
    QFETCH(QByteArray, payload);
    QFETCH(QString, body);
    const json data = json::parse(payload.toStdString());
    ToastLog toasts;
    QSignalSpy changed(&service(), &NotificationService::changed);
    const int bookings = AppointmentService::instance().count();

    book(data);
    // At once: notice, count and the booking counter; the toast waits for the sound.
    const QVariantMap notice = service().notifications().first();
    QCOMPARE(service().unreadCount(), 1);
    QCOMPARE(AppointmentService::instance().count(), bookings + 1);
    QCOMPARE(notice.keys(), (QStringList{"body", "data", "id", "isRead", "time", "title", "type"}));
    QCOMPARE(notice.value("id"), asVariant(data["id"]));
    QCOMPARE(notice.value("title").toString(), u"New Appointment"_qs);
    QCOMPARE(notice.value("body").toString(), body);
    QCOMPARE(notice.value("type").toString(), u"appointment"_qs);
    QCOMPARE(notice.value("isRead"), QVariant(false));
    QVERIFY(notice.value("time").toDateTime().isValid());
    // Qt sorts an object's keys: compare as unordered JSON.
    const auto dataBack =
        nlohmann::json::parse(QJsonDocument::fromVariant(notice.value("data")).toJson().toStdString());
    QCOMPARE(QString::fromStdString(dataBack.dump()),
             QString::fromStdString(nlohmann::json::parse(payload.toStdString()).dump()));

    QTRY_COMPARE(toasts.toasts.size(), 1);
    const ToastNotice& toast = toasts.toasts.first();
    QCOMPARE(int(toast.kind), int(ToastKind::Info));
    QCOMPARE(int(toast.look), int(ToastLook::Flat));
    QCOMPARE(toast.title, u"New Appointment Booked!"_qs);
    QCOMPARE(toast.description, std::optional<QString>(body));
    QCOMPARE(toast.autoCloseMs, 5000);
    QCOMPARE(_audio->requests, QStringList{"play sounds/notification.wav"});
    QCOMPARE(changed.count(), 1);
  }

  // A payload that is not an object leaves no trace; the next booking shows
  // that it was handled (events keep their order on the connection).
  void payloadThatIsNoObjectIsIgnored_data() {
    QTest::addColumn<QByteArray>("args");
    QTest::newRow("text") << R"(["Amira Khan"])"_qba;
    QTest::newRow("list") << R"([[{"patientName":"Amira Khan"}]])"_qba;
    QTest::newRow("number") << R"([7])"_qba;
    QTest::newRow("null") << R"([null])"_qba;
    QTest::newRow("no payload") << R"([])"_qba;
  }
  void payloadThatIsNoObjectIsIgnored() {
    QFETCH(QByteArray, args);
    ToastLog toasts;
    const qsizetype before = service().notifications().size();
    const int bookings = AppointmentService::instance().count();

    QCOMPARE(_backend.emitEvent("new_appointment", json::parse(args.toStdString())), 1);
    const QString marker = freshId();
    book({{"id", marker.toStdString()}, {"patientName", "Marker"}});

    QCOMPARE(service().notifications().size(), before + 1);
    QCOMPARE(service().notifications().first().value("id").toString(), marker);
    QCOMPARE(service().unreadCount(), 1);
    QCOMPARE(AppointmentService::instance().count(), bookings + 1);
    QTRY_COMPARE(toasts.toasts.size(), 1);
    QCOMPARE(_audio->requests.size(), 1);
  }

  void withoutIdTheArrivalTimeIsTheId() {
    const QDateTime before = QDateTime::currentDateTime();
    book({{"patientName", "Sana Malik"}});
    const QDateTime after = QDateTime::currentDateTime();

    const QVariantMap notice = service().notifications().first();
    const QString id = notice.value("id").toString();
    const QDateTime fromId = QDateTime::fromString(id, u"yyyy-MM-dd HH:mm:ss.zzz"_qs);
    QVERIFY2(fromId.isValid(), qPrintable(id));
    QVERIFY(before <= fromId && fromId <= after);
    QCOMPARE(notice.value("time").toDateTime(), fromId);
    QVERIFY(!notice.value("data").toMap().contains("id"));
  }

  // The sound is asked for; when it cannot be played the notice, the toast
  // and the listeners' update still happen.
  void soundFailureIsLoggedAndHandlingGoesOn_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("logged");
    QTest::newRow("player error") << int(AudioChannel::Answer::Fails) << "Error playing sound: device busy";
    QTest::newRow("no player") << int(AudioChannel::Answer::NotHandled) << "Error playing sound: not implemented";
  }
  void soundFailureIsLoggedAndHandlingGoesOn() {
    QFETCH(int, answer);
    QFETCH(QString, logged);
    _audio->answer = AudioChannel::Answer(answer);
    LogCapture log;
    ToastLog toasts;
    QSignalSpy changed(&service(), &NotificationService::changed);

    book({{"id", freshId().toStdString()}, {"patientName", "Omar"}});
    QTRY_COMPARE(toasts.titles(), QStringList{"New Appointment Booked!"});
    QCOMPARE(log.startingWith("Error playing sound: "), QStringList{logged});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(service().unreadCount(), 1);
  }

  // Same id twice: the older is marked first, once; the newer waits for
  // clearUnread. An unknown id changes nothing and tells nobody.
  void markAsReadTakesTheOldestUnreadMatch() {
    const QString id = freshId();
    ToastLog toasts;
    book({{"id", id.toStdString()}, {"patientName", "First"}});
    book({{"id", id.toStdString()}, {"patientName", "Second"}});
    QTRY_COMPARE(toasts.toasts.size(), 2);  // both bookings fully handled
    QCOMPARE(service().unreadCount(), 2);
    QSignalSpy changed(&service(), &NotificationService::changed);

    auto readFlags = [] {
      const auto list = service().notifications();
      return QList<bool>{list[0].value("isRead").toBool(), list[1].value("isRead").toBool()};
    };
    service().markAsRead(id);
    QCOMPARE(readFlags(), (QList<bool>{false, true}));  // newest first
    QCOMPARE(service().unreadCount(), 1);
    QCOMPARE(changed.count(), 1);

    service().markAsRead(id);
    service().markAsRead(u"no-such-notice"_qs);
    QCOMPARE(readFlags(), (QList<bool>{false, true}));
    QCOMPARE(service().unreadCount(), 1);
    QCOMPARE(changed.count(), 1);

    service().clearUnread();
    QCOMPARE(readFlags(), (QList<bool>{true, true}));
    QCOMPARE(service().unreadCount(), 0);
    QCOMPARE(changed.count(), 2);
  }

  // The count has no upper bound while it rises; marking one read clamps it.
  void markAsReadClampsAHighCount() {
    constexpr int kBookings = 1200;
    const QString first = freshId();
    for (int i = 0; i < kBookings; ++i) {
      const std::string id = i == 0 ? first.toStdString() : "many-" + std::to_string(i);
      QCOMPARE(_backend.emitEvent("new_appointment", json::array({{{"id", id}, {"patientName", "Many"}}})), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(service().unreadCount(), kBookings, 20000);

    service().markAsRead(first);
    QCOMPARE(service().unreadCount(), 999);
  }
};

QTEST_MAIN(NotificationServiceTest)
#include "notification_service_test.moc"
