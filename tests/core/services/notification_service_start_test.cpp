// The notification service's connection at start: made when `main` calls
// init, opened only once the first frame is on screen.
#include <cstddef>

#include <QCoreApplication>
#include <QTest>

#include "core/constants/api_constants_testing.h"
#include "core/services/notification_service.h"
#include "fake_backend.h"
#include "first_frame.h"
#include "realtime/socket_io_client.h"

class NotificationServiceStartTest : public QObject {
  Q_OBJECT

  FakeBackend _backend;

 private slots:
  void initTestCase() {
    QVERIFY(_backend.start());
    setServerUrlForTesting(_backend.serverUrl());
  }

  void cleanupTestCase() { setServerUrlForTesting({}); }

  void opensOnceTheFirstFrameIsShown() {
    engine::detail::holdUntilFirstFrame();
    NotificationService::instance().init();
    // Whatever init posted has run; the opening still waits in the hold.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(engine::detail::heldWorkCount(), std::size_t{1});
    realtime::SocketIoClient* client = realtime::SocketIoClient::obtain(_backend.serverUrl());
    QVERIFY(!client->isConnected());
    QCOMPARE(_backend.connections().size(), std::size_t{0});

    engine::detail::releaseFirstFrameWork();
    QTRY_COMPARE(_backend.connections().size(), std::size_t{1});
    // The live-sync service asks for the same connection: still one.
    QCOMPARE(realtime::SocketIoClient::obtain(_backend.serverUrl()), client);
    QTRY_VERIFY(client->isConnected());
    QCOMPARE(_backend.connections().size(), std::size_t{1});
  }
};

QTEST_MAIN(NotificationServiceStartTest)
#include "notification_service_start_test.moc"
