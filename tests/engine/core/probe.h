// A component that records its lifecycle calls into a shared log, for the core tests.
#pragma once
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/data/registry.h"

namespace coretest {

std::vector<std::string>& calls();

struct Probe : engine::Component {
    std::string tag = "p";
    engine::Handle<engine::GameObject> other;  // a reference field for copy tests
    int value = 0;
    bool destroySelfInAwake = false;
    void Awake() override {
        log("Awake");
        if (destroySelfInAwake) engine::Destroy(&gameObject());
    }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void FixedUpdate() override { log("FixedUpdate"); }
    void Update() override { log("Update"); }
    void LateUpdate() override { log("LateUpdate"); }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }
    void Ping() { log("Ping"); }
    void Say(const std::string& s) { log("Say:" + s); }
    void log(const std::string& what) { calls().push_back(tag + "." + what); }
};

// Runs fresh: clears the call log.
inline void resetCalls() { calls().clear(); }
std::string joined(const std::vector<std::string>& v);
inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace coretest
