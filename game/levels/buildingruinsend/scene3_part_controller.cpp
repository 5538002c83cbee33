/*
 * Runs one piece of scrap through physics callbacks and through drag steps that are called from
 * outside. Awake caches the body and Start records the scale, and BeginDrag relies on both;
 * RestoreScale and EndDrag then undo the size and the physics side separately. Trigger zones start
 * and stop a named pull routine, and the stop zone also marks the piece as collected by renaming
 * it. The time the last contact ended is kept between callbacks and decides whether the next
 * impact is heard.
 */
#include "game/levels/buildingruinsend/scene3_part_controller.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"

namespace game {

namespace {
void setTrigger(engine::GameObject& obj, bool on) {
    for (auto* c : obj.getComponents<engine::Collider2D>()) c->isTrigger = on;
}
}  // namespace

// The lists are built once and handed out by reference. Stone also serves as the fallback for a
// value outside the enum. The overload taking two times answers a different question: whether to
// sound at all.
const std::vector<std::string>& Scene3PartController::ImpactSounds(Scene3PartType type) {
    static const std::vector<std::string> stone{"stone_drop1", "stone_drop2", "stone_drop3",
                                                "stone_drop4", "stone_drop5", "stone_drop6"};
    static const std::vector<std::string> metal{"metal_small1", "metal_small2", "metal_small3",
                                                "metal_small4", "metal_small5"};
    static const std::vector<std::string> ship{"ship_drop1", "ship_drop2", "stone_drop4", "stone_drop5",
                                               "stone_drop6"};
    switch (type) {
        case Scene3PartType::Metal:
            return metal;
        case Scene3PartType::Ship:
            return ship;
        case Scene3PartType::Stone:
            break;
    }
    return stone;
}

void Scene3PartController::Awake() {
    body = engine::Handle<engine::Rigidbody2D>(getComponent<engine::Rigidbody2D>());
}

void Scene3PartController::Start() {
    if (sorted()) gameObject().setName(kWaitingName);
    startScale = transform().localScale();
}

void Scene3PartController::BeginDrag() {
    // A size tween from an earlier drag may still be running. The target comes from startScale,
    // not the current size, so repeated drags don't add up: 1 always grows to 1.1.
    engine::tween::kill(gameObject(), engine::Channel::Scale);
    engine::tween::scale(gameObject(), startScale.x * kDragGrow, kScaleTime);
    if (auto* b = body.get()) {
        b->setKinematic(true);
        b->setVelocity({0, 0});
        b->setAngularVelocity(0);
    }
    isDraging = true;
}

void Scene3PartController::RestoreScale() {
    engine::tween::kill(gameObject(), engine::Channel::Scale);
    engine::tween::scale(gameObject(), startScale.x, kScaleTime);
}

void Scene3PartController::EndDrag() {
    setTrigger(gameObject(), false);
    if (auto* s = getComponent<engine::SpriteRenderer>()) s->sortingOrder = kRestingOrder;
    if (auto* b = body.get()) b->setKinematic(false);
    isDraging = false;
}

void Scene3PartController::StartAttraction() {
    ++m_pulls;
    StartRoutine(kPullRoutine, IE_Attract());
}

void Scene3PartController::StopAttraction() {
    // Counts the starts since the last stop, not the routines now running.
    m_pulls = 0;
    StopRoutine(kPullRoutine);
}

void Scene3PartController::ClearPhysicsMaterial() {
    for (auto* c : gameObject().getComponents<engine::Collider2D>()) c->material.reset();
}

engine::Routine Scene3PartController::IE_Attract() {
    // Clears the quiet period shortly after a pull begins. At 30 s with a contact that ended at
    // 29.5, an impact would be silent; with 0 the gap is 30, above 1.2, and it sounds.
    App::Tool().DelayCall(*this, 0.1f, [this] { lastContactEndTime = 0; });
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        if (auto* b = body.get()) b->AddForce({0, attractForce});
    }
}

void Scene3PartController::PlayImpactSound() {
    if (!ImpactSounds(engine::Time::timeSinceSceneLoad(), lastContactEndTime)) return;
    App::Audio().PlayRandom(ImpactSounds(m_partType), false);
}

void Scene3PartController::OnCollisionEnter2D(const engine::Collision2D&) { PlayImpactSound(); }

void Scene3PartController::OnCollisionExit2D(const engine::Collision2D& c) {
    // Drops the speed gained on the conveyor, so the part doesn't shoot on past its end.
    if (engine::GameObject* other = c.gameObject(); other && other->name() == kConveyorName)
        if (auto* b = body.get()) b->setVelocity({0, 0});
    lastContactEndTime = engine::Time::timeSinceSceneLoad();
}

void Scene3PartController::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& zone = other.gameObject().name();
    if (zone == kMagnetName) {
        // Keeps a second magnet collider from starting the pull again. Only the stop zone clears
        // the flag; StopAttraction leaves it set, which is why ThrowBack starts the pull itself.
        if (sorted() && !beAttracted) {
            beAttracted = true;
            StartAttraction();
        }
    } else if (zone == kStopMagnetName) {
        if (sorted()) {
            StopAttraction();
            gameObject().setName(kCollectedName);
            beAttracted = false;
            engine::Log::info("stop magnet");
        }
    } else if (zone == kStoneBoxName && !sorted()) {
        ClearPhysicsMaterial();
    }
}

namespace {
using P = Scene3PartController;
const engine::Registrar<P> reg("Scene3PartController", [](auto& t) {
    t.field("m_partType", &P::m_partType).field("attractForce", &P::attractForce);
});
}  // namespace

}  // namespace game
