// The application library's entry, run by the engine once its view exists.
#include <QCoro/QCoroTask>

#include "engine/engine_app.h"
#include "state/state_container.h"
#include "toravin_admin_app.h"

namespace toravin {

QCoro::Task<> main() {
  // The toolkit is ready: the engine made the application object before
  // running this entry.
  auto* container = new state::Container();
  state::Container::setCurrent(container);
  engine::runApp(new ToravinAdminApp());
  co_return;
}

}  // namespace toravin

// The engine looks the entry up by this name; the arguments are not read.
extern "C" __attribute__((visibility("default"))) void engine_entrypoint_main(int, const char**) {
  toravin::main();
}
