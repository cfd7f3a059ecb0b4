// Stand-in for one native plugin library, built once per plugin with
// STAND_IN_REGISTRATION naming its registration function. It registers one
// handler on a channel named after that function, so the engine's log shows
// which function received which plugin's registrar.
#include "native_plugins.h"

#define STAND_IN_TEXT(name) #name
#define STAND_IN_NAME(name) STAND_IN_TEXT(name)

namespace {

void HandleMethodCall(const char*, const char*, EngineMethodResultRef result, void*) {
  EngineMethodResultNotImplemented(result);
}

}  // namespace

extern "C" void STAND_IN_REGISTRATION(EnginePluginRegistrarRef registrar) {
  EngineRegistrarSetMethodCallHandler(registrar, STAND_IN_NAME(STAND_IN_REGISTRATION), HandleMethodCall, nullptr);
}
