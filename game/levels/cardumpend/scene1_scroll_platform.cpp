/*
 * Moves a tall platform of car frames by intro roll, finger drag or tap, and passes the chosen car
 * to the end manager. Input stays ignored until the intro tween ends. A drag routine sets the
 * position directly, while the roll, the snap and the centring go through MoveTo, which keeps a
 * single tween. m_currentIndex names the frame being headed for and m_settled tells whether the
 * platform rests there; together they decide whether a tap selects the car or only centres its
 * frame. Selecting destroys this component, and OnDestroy then takes its handlers off the
 * detectors.
 */
#include "game/levels/cardumpend/scene1_scroll_platform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/input/gestures/drag_recognizer.h"
#include "engine/input/gestures/finger_detectors.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/input/gestures/reference_pixels.h"
#include "engine/input/gestures/tap_recognizer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/cardumpend/scene1_end_manager.h"

namespace game {

namespace {
constexpr std::string_view kFramePrefix = "Car";
}

// Car07 gives 0 x 10 + 7 = 7, while Car7 and Car007 fail the length test. The upper limit is left
// to the caller: Car99 gives 99. Positions 3 and 4 rely on the prefix being three characters long.
std::optional<int> Scene1ScrollPlatform::FrameIndex(std::string_view name) {
    if (!name.starts_with(kFramePrefix) || name.size() != kFramePrefix.size() + 2) return std::nullopt;
    const char a = name[3], b = name[4];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

int Scene1ScrollPlatform::NearestFrame(float y, float frameHeight) {
    int k = static_cast<int>(std::floor(y / frameHeight));
    if (y - static_cast<float>(k) * frameHeight >= kSnapPast) ++k;
    return std::clamp(k, 0, kLastFrame);
}

// Tests the prefix alone, so a name without a valid number passes too; OnTap does the strict
// check. Null gives false.
bool Scene1ScrollPlatform::IsFrameName(const engine::GameObject* obj) {
    return obj && obj->name().starts_with(kFramePrefix);
}

void Scene1ScrollPlatform::Start() {
    engine::GameObject& o = gameObject();
    if (auto* d = o.getComponent<engine::FingerDownDetector>())
        d->onFingerDown.add(this, &Scene1ScrollPlatform::OnFingerDown);
    if (auto* d = o.getComponent<engine::DragRecognizer>())
        d->onDrag.add(this, &Scene1ScrollPlatform::OnDrag);
    if (auto* u = o.getComponent<engine::FingerUpDetector>())
        u->onFingerUp.add(this, &Scene1ScrollPlatform::OnFingerUp);
    if (auto* t = o.getComponent<engine::TapRecognizer>())
        t->onTap.add(this, &Scene1ScrollPlatform::OnTap);
    else
        engine::Log::error("Scene1ScrollPlatform on '" + name() +
                           "': no TapRecognizer on its object; no car can be chosen");
    StartRoutine(IE_Start());
}

// SelectCar destroys just this component, so the object and its detectors can outlive it. Each
// handler added in Start has to be removed here, and the tween killed, or they would call into a
// destroyed component.
void Scene1ScrollPlatform::OnDestroy() {
    engine::GameObject& o = gameObject();
    if (auto* d = o.getComponent<engine::FingerDownDetector>())
        d->onFingerDown.remove(this, &Scene1ScrollPlatform::OnFingerDown);
    if (auto* d = o.getComponent<engine::DragRecognizer>())
        d->onDrag.remove(this, &Scene1ScrollPlatform::OnDrag);
    if (auto* u = o.getComponent<engine::FingerUpDetector>())
        u->onFingerUp.remove(this, &Scene1ScrollPlatform::OnFingerUp);
    if (auto* t = o.getComponent<engine::TapRecognizer>())
        t->onTap.remove(this, &Scene1ScrollPlatform::OnTap);
    m_moveTween.kill();
}

engine::Routine Scene1ScrollPlatform::IE_Start() {
    co_await engine::WaitForSeconds(1.5);
    PlayIntroRoll();
}

// The running tween is killed before the new one starts, so two moves do not pull at y together.
// The member function passed as done runs when the move completes.
void Scene1ScrollPlatform::MoveTo(float y, float seconds, engine::Ease ease,
                                  void (Scene1ScrollPlatform::*done)()) {
    m_moveTween.kill();
    m_moveTween = engine::tween::moveY(gameObject(), y, seconds).ease(ease).onComplete(*this, [this, done] {
        (this->*done)();
    });
}

// Rounds like NearestFrame but without the clamp. With height 7, 42 / 7 is 6 with nothing left
// over, so the roll ends at y = 42; with height 9 the rest is 6, so frame 5 at y = 45 is taken.
// Input opens in OnIntroDone.
void Scene1ScrollPlatform::PlayIntroRoll() {
    int k = static_cast<int>(std::floor(kIntroY / carFrameHeight));
    if (std::fmod(kIntroY, carFrameHeight) >= kSnapPast) ++k;
    App::Audio().Play("car_slide_long", false, 1, 1);
    MoveTo(static_cast<float>(k) * carFrameHeight, 1.5f, engine::Ease::OutBack,
           &Scene1ScrollPlatform::OnIntroDone);
    m_currentIndex = static_cast<float>(k);
}

// Starts from the finger's and the platform's present positions, so the first step has no finger
// movement to apply and the platform does not jump.
void Scene1ScrollPlatform::StartDrag(float fingerY) {
    m_lastFingerY = fingerY;
    m_targetPosition = transform().position();
    // The finger takes over: a snap or centring still running would fight the drag.
    m_moveTween.kill();
    StartRoutine("IE_DragCars", IE_DragCars());
}

void Scene1ScrollPlatform::OnFingerDown(const engine::FingerEvent& e) {
    // Only a real drag unsettles the platform, so that a tap on the resting centred frame chooses.
    if (m_inputEnabled && IsFrameName(e.object())) StartDrag(e.position.y);
}

void Scene1ScrollPlatform::OnDrag(const engine::DragEvent& e) {
    // Only the start of the gesture matters here, since IE_DragCars reads the finger itself from
    // then on.
    if (!m_inputEnabled || e.phase != engine::GesturePhase::Started || !IsFrameName(e.startObject())) return;
    StartDrag(e.position.y);
    // From now on a tap centres a frame instead of selecting its car, until a move completes or
    // the tapped frame is found already in place.
    m_settled = false;
}

// Runs until StopRoutine ends it. The finger moves a target and the platform covers a tenth of the
// gap per fixed step: from y = 20, a move of 10 reference pixels sets the target to 30 at
// dragInterval 1, and the platform goes to 21, then 21.9. With no finger the change is 0 and it
// keeps easing in.
engine::Routine Scene1ScrollPlatform::IE_DragCars() {
    for (;;) {
        const engine::Finger* f = engine::Fingers::first();
        const float y = f ? f->position.y : m_lastFingerY;
        const float d = engine::toReferencePixels(y - m_lastFingerY);
        m_lastFingerY = y;
        m_targetPosition.y = std::clamp(m_targetPosition.y + d * dragInterval, 0.0f, kMaxY);
        m_targetPosition.z = 0;
        const engine::Vec3 p = transform().position();
        transform().setPosition(p + (m_targetPosition - p) * kFollow);
        if (std::fabs(d) > kLongSlide) App::Audio().Play("car_slide_long", false, 1, 1);
        co_await engine::WaitForFixedUpdate();
    }
}

void Scene1ScrollPlatform::OnFingerUp(const engine::FingerEvent& e) {
    if (!m_inputEnabled) return;
    // Stopped before the frame test, so the platform quits following whatever the finger is lifted
    // over.
    StopRoutine("IE_DragCars");
    if (!IsFrameName(e.object())) return;
    SnapToNearestCar();
    if (!App::Audio().IsPlaying("car_slide_long")) App::Audio().Play("car_slide_short", false, 1, 1);
}

void Scene1ScrollPlatform::SnapToNearestCar() {
    const int k = NearestFrame(transform().position().y, carFrameHeight);
    MoveTo(static_cast<float>(k) * carFrameHeight, 0.75f, engine::Ease::OutBack,
           &Scene1ScrollPlatform::OnSnapDone);
    // The index changes at once, but m_settled is set only when the 0.75 s tween ends.
    m_currentIndex = static_cast<float>(k);
}

void Scene1ScrollPlatform::OnTap(const engine::TapEvent& e) {
    engine::GameObject* frame = e.object();
    if (!m_inputEnabled || !IsFrameName(frame)) return;
    std::optional<int> k = FrameIndex(frame->name());
    if (!k || *k > kLastFrame) {
        if (!m_badNameLogged)
            engine::Log::warning("Scene1ScrollPlatform: '" + frame->name() +
                                 "' is not a car frame (Car00..Car14); tap ignored");
        m_badNameLogged = true;
        return;
    }
    // Both sides hold small whole numbers as floats, so exact comparison works. The car is
    // expected as the frame's second child.
    if (static_cast<float>(*k) == m_currentIndex && m_settled) {
        engine::GameObject* car = frame->transform().childCount() > 1 ? frame->transform().child(1) : nullptr;
        if (car)
            SelectCar(*car);
        else
            engine::Log::warning("Scene1ScrollPlatform: frame '" + frame->name() + "' holds no car");
        return;
    }
    m_settled = false;
    m_moveTween.kill();
    // Tapping Car08 with height 7 heads for y = 56.
    const float target = static_cast<float>(*k) * carFrameHeight;
    // A frame already in place gets no tween, so OnCentreDone would not run; the platform is
    // marked as settled here instead.
    if (std::fabs(target - transform().position().y) < kCentredWithin)
        m_settled = true;
    else
        MoveTo(target, 0.75f, engine::Ease::OutQuad, &Scene1ScrollPlatform::OnCentreDone);
    App::Audio().Play("car_slide_short", false, 1, 1);
    m_currentIndex = static_cast<float>(*k);
}

// OnTap has already matched m_currentIndex to the tapped frame, so the index passed on belongs to
// this car. Without a pivot the car stays under its frame and is still handed over.
void Scene1ScrollPlatform::SelectCar(engine::GameObject& car) {
    engine::GameObject* pivot = carPivot.get();
    if (pivot) {
        car.transform().setParent(pivot, true);
        App::Tool().PlayBounce(*pivot, 0);
    }
    if (auto* manager = m_sceneManager.get())
        manager->SetChosenCar(car, static_cast<int>(m_currentIndex));
    else
        engine::Log::error("Scene1ScrollPlatform on '" + name() + "': no m_sceneManager to hand the car to");
    App::Audio().Play("car_select", false, 1, 1);
    m_moveTween.kill();
    // Ends the choosing after one car.
    engine::Destroy(this);
}

namespace {
using P = Scene1ScrollPlatform;
const engine::Registrar<P> reg("Scene1ScrollPlatform", [](auto& t) {
    t.field("dragInterval", &P::dragInterval)
        .field("m_sceneManager", &P::m_sceneManager)
        .field("carPivot", &P::carPivot)
        .field("carFrameHeight", &P::carFrameHeight);
    t.required("m_sceneManager").required("carPivot");
    // The frame height is a divisor in NearestFrame and PlayIntroRoll, so zero has to be refused.
    t.check("carFrameHeight", [](const P& p) -> std::optional<std::string> {
        if (p.carFrameHeight > 0) return std::nullopt;
        return std::string("must be above 0");
    });
});
}  // namespace

}  // namespace game
