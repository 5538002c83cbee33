/*
 * Both calls return after logging; activity calls also go to the trace as "android_call", while a
 * store view leaves just the log line.
 */
#include "engine/platform/android_bridge.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {

void AndroidBridge::callActivityMethod(const std::string& method) {
    Log::info("android bridge: " + method + " (not on Android)");
    Trace::emit("android_call", {{"method", method}});
}

void AndroidBridge::showStoreProductView(const std::string& appId) {
    Log::info("store product view: " + appId + " (not available)");
}

}  // namespace engine
