/*
 * Passes the call to the Messenger singleton, with the JSON arguments serialised to compact text
 * by dump().
 */
#include "engine_channels.h"

#include "messenger.h"

namespace engine {

void invokeMethod(const std::string& channel, const std::string& method, const nlohmann::ordered_json& arguments,
                  std::function<void(MethodResult)> done) {
  Messenger::instance().invoke(channel, method, arguments.dump(), std::move(done));
}

}  // namespace engine
