// The application library's entry, run by the engine once its view exists.
#include <QCoro/QCoroTask>

#include "core/services/ad_service.h"
#include "core/services/notification_service.h"
#include "core/services/socket_service.h"
#include "engine_app.h"
#include "state/state_container.h"
#include "toravin_admin_app.h"

namespace toravin {

QCoro::Task<> main() {
  // The toolkit is ready: the engine made the application object before
  // running this entry.
  co_await AdService::init();
  AdService::loadInterstitialAd();
  // Opens the one realtime connection, before anybody signs in.
  NotificationService::instance().init();
  auto* container = new state::Container();
  state::Container::setCurrent(container);
  // Adds the live-sync handlers to that same connection.
  container->read(socketServiceProvider).init();
  engine::runApp(new ToravinAdminApp());
}

}  // namespace toravin

// The engine looks the entry up by this name; the arguments are not read.
extern "C" __attribute__((visibility("default"))) void engine_entrypoint_main(int, const char**) { toravin::main(); }
