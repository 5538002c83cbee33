// The Android activity bridge on other platforms: every call is a no-op with a log line.
#pragma once
#include <string>

namespace engine {

class AndroidBridge {
  public:
    void callActivityMethod(const std::string& method);   // logs "android bridge: <method> (not on Android)"
    void showStoreProductView(const std::string& appId);  // logs, opens nothing
};

}  // namespace engine
