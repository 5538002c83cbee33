// The magnet crane of the recycling plant: while a finger is down it follows the finger inside
// its rails; on the lift it carries what it caught to the metal bin, lets one part go per holder
// every 0.6 s and goes home.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_event_system.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/villageend/scene4_end_manager.h"
#include "game/levels/villageend/scene4_part_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::Space;
using engine::WaitForSeconds;

// A missing holder counts as an empty one, which lets ReleaseMagnet and IE_UnloadMagnet add and
// compare without null checks.
size_t childCountOf(const engine::GameObject* obj) { return obj ? obj->transform().childCount() : 0; }
}  // namespace

// The offset is added before the clamp, so the limits apply to the magnet itself and not to the
// finger.
engine::Vec2 Scene4EndManager::MagnetTarget(engine::Vec3 finger) {
    const engine::Vec3 p = finger + kFollowOffset;
    return {std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY)};
}

// Holders are the children of the first child of magnetNode2. Any missing link in that chain gives
// null, which childCountOf reads as empty.
engine::GameObject* Scene4EndManager::holder(size_t i) const {
    engine::GameObject* node = magnetNode2.get();
    engine::GameObject* area =
        node && node->transform().childCount() > 0 ? node->transform().child(0) : nullptr;
    return area && area->transform().childCount() > i ? area->transform().child(i) : nullptr;
}

// Switches the detector component itself, while SetMagnetInput adds and removes the handlers; the
// magnet reacts to a press only when both are on.
void Scene4EndManager::SetFingerDownDetector(bool on) {
    if (UserInput* input = m_userInput.get(); input && input->fingerDown) input->fingerDown->setEnabled(on);
}

void Scene4EndManager::EnableMagnet() {
    SetMagnetInput(true);
    SetFingerDownDetector(true);
}

void Scene4EndManager::SetMagnetInput(bool on) {
    // Repeated calls with the same state end here, so handlers are never added twice and one
    // removal is enough.
    if (on == m_magnetInputOn) return;
    m_magnetInputOn = on;
    UserInput* input = m_userInput.get();
    if (on) {
        if (input && input->fingerDown)
            input->fingerDown->onFingerDown.add(this, &Scene4EndManager::OnMagnetFingerDown);
        if (input && input->fingerUp)
            input->fingerUp->onFingerUp.add(this, &Scene4EndManager::OnMagnetFingerUp);
        // The pulse is started by name after a delay, so StopMagnetPulse has to cancel this call
        // as well as a running pulse.
        Invoke("StartMagnetPulse", kPulseAfter);
        return;
    }
    if (input && input->fingerDown)
        input->fingerDown->onFingerDown.remove(this, &Scene4EndManager::OnMagnetFingerDown);
    if (input && input->fingerUp)
        input->fingerUp->onFingerUp.remove(this, &Scene4EndManager::OnMagnetFingerUp);
    StopMagnetPulse();
}

// Grows the magnet to 1.2 in one second and shrinks it again in the next, until StopMagnetPulse
// kills the tween.
void Scene4EndManager::StartMagnetPulse() {
    if (auto* m = magnet.get())
        m_magnetPulse = engine::tween::scale(*m, 1.2f, 1)
                            .loops(engine::kInfiniteLoops, engine::LoopType::Yoyo)
                            .id(kMagnetTweenId);
    App::Audio().Play("loop_magnet", true, 1, 1);
}

void Scene4EndManager::StopMagnetPulse() {
    // The pulse may still be waiting to start; without this it would begin after the stop.
    CancelInvoke("StartMagnetPulse");
    m_magnetPulse.kill();
    App::Audio().StopLater("loop_magnet", 0);
    // A killed tween leaves the magnet at whatever scale it had, for example 1.13, so it is eased
    // back to 1.
    if (auto* m = magnet.get()) engine::tween::scale(*m, 1, 0.5f);
}

void Scene4EndManager::OnMagnetFingerDown(const engine::FingerEvent& e) {
    // A press on a widget belongs to the interface and must not move the crane.
    if (engine::UI::isFingerOverWidget(e.finger)) return;
    App::Audio().PlayDetached("click_ magnet", 1, 1);
    // A second finger going down must not start a second follow that doubles the speed.
    StopRoutine("IE_MagnetFollowFinger");
    StartRoutine("IE_MagnetFollowFinger", IE_MagnetFollowFinger());
    StopMagnetPulse();
}

void Scene4EndManager::OnMagnetFingerUp(const engine::FingerEvent&) { ReleaseMagnet(); }

// Moves once per physics step and ends only through StopRoutine. When the camera, the finger or a
// node is missing, the step is skipped and the loop waits for the next one.
engine::Routine Scene4EndManager::IE_MagnetFollowFinger() {
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        engine::Camera* cam = engine::Camera::main();
        auto screen = engine::Fingers::position(0);
        engine::GameObject* across = magnetNode1.get();
        engine::GameObject* upDown = magnetNode2.get();
        if (!cam || !screen || !across || !upDown) continue;
        const engine::Vec2 target = MagnetTarget(cam->screenToWorldPoint({screen->x, screen->y, 10}));
        engine::Transform& a = across->transform();
        // Each step covers a fixed share of the remaining distance, so the magnet slows as it gets
        // near: with a share of 0.1, a gap of 10 becomes 9, then 8.1. The first node takes only
        // the x of the target and the second only its y.
        a.setPosition(engine::lerp(a.position(), engine::Vec3{target.x, a.position().y, 0}, kFollowLerp));
        engine::Transform& b = upDown->transform();
        b.setPosition(engine::lerp(b.position(), engine::Vec3{b.position().x, target.y, 0}, kFollowLerp));
    }
}

// Reached from a lifted finger, from IE_NextPile and from the last CheckPileDone. The busy flag
// keeps a second call from starting another trip while one is under way.
void Scene4EndManager::ReleaseMagnet() {
    if (m_magnetBusy) return;
    m_magnetBusy = true;
    // IE_WatchBeltClear counts only while this flag is false.
    objectOnChuansongdai = false;
    // Must stop before the tweens below start, or the follow loop and the tweens would both write
    // the nodes' positions.
    StopRoutine("IE_MagnetFollowFinger");
    const size_t held = childCountOf(holder(0)) + childCountOf(holder(1));
    // With nothing caught there is no trip: the busy flag is given back and the input stays as it
    // was, so the next press works at once.
    if (held == 0) {
        m_magnetBusy = false;
        return;
    }
    if (auto* a = magnetNode1.get()) engine::tween::moveX(*a, kDropX, kToDropTime, Space::Self);
    if (auto* b = magnetNode2.get()) engine::tween::moveY(*b, kDropY, kToDropTime, Space::Self);
    // Presses are ignored during the trip; IE_UnloadMagnet decides at its end whether to accept
    // them again.
    SetMagnetInput(false);
    StartRoutine("IE_UnloadMagnet", IE_UnloadMagnet());
}

engine::Routine Scene4EndManager::IE_UnloadMagnet() {
    co_await WaitForSeconds(kToDropTime);
    size_t most = 0;
    for (size_t i = 0; i < 2; ++i) {
        engine::Handle<engine::GameObject> h(holder(i));
        const size_t count = childCountOf(h.get());
        most = std::max(most, count);
        // Both holders count from the same moment. With 3 and 1 parts and a spacing of 0.6 s, two
        // parts go at 0 s, one at 0.6 and one at 1.2; the larger count, 3, makes the crane leave
        // at 1.8 s, after the last release.
        for (size_t b = 0; b < count; ++b)
            App::Tool().DelayCall(*this, static_cast<float>(b) * kReleaseSpacing, [h] {
                // Whatever is then the holder's first part goes; an emptied holder is skipped.
                engine::GameObject* slot = h.get();
                if (!slot || slot->transform().childCount() == 0) return;
                engine::GameObject* part = slot->transform().child(0);
                if (auto* c = part->getComponent<Scene4PartController>())
                    c->ReleaseFromMagnet();
                else
                    part->transform().setParent(nullptr, true);
            });
    }
    co_await WaitForSeconds(static_cast<float>(most) * kReleaseSpacing);
    if (auto* a = magnetNode1.get()) engine::tween::moveX(*a, kHomeX, kToHomeTime, Space::Self);
    if (auto* b = magnetNode2.get()) engine::tween::moveY(*b, kHomeY, kToHomeTime, Space::Self);
    co_await WaitForSeconds(kToHomeTime);
    // Cleared before input returns, so the first lift after the trip is not refused.
    m_magnetBusy = false;
    // Once the belt is clear the cycle is closing and IE_NextPile has taken the input away, so it
    // must not come back here.
    if (!m_beltClear) SetMagnetInput(true);
}

}  // namespace game
