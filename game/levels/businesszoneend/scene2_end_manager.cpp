/*
 * Runs the sorting scene as several routines that overlap by fixed waits instead of signalling
 * each other. The intro starts the belts, the sweeper's drive-in and the camera pans, and the
 * drive-in ends by starting the rubbish drop. Finger presses are hooked up only when the downward
 * pan completes; from then on an accepted press starts a drag routine that moves the piece and
 * releases it when its finger lifts. Progress is carried by object names: a sorted piece is
 * renamed, and a polling routine loads the next scene once `lajidui` holds no unsorted name.
 */
#include "game/levels/businesszoneend/scene2_end_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/levels/businesszoneend/scene2_rubbish.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/saodiche_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::WaitForSeconds;

void spin(const std::vector<engine::Handle<engine::GameObject>>& wheels, float seconds) {
    // Turns each wheel half a turn per `seconds`, so 1.5 gives 120 degrees per second. Restart
    // jumps back to the starting angle after each half turn, which goes unnoticed only on a wheel
    // that looks the same upside down.
    for (auto& h : wheels)
        if (auto* w = h.get())
            engine::tween::rotate(*w, {0, 0, -180}, seconds, engine::RotateMode::Beyond360,
                                  engine::Space::Self)
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
}
}  // namespace

// An empty handle counts as gone, so a destroyed piece cannot hold up the end of the scene. An
// empty list gives false at once.
bool Scene2EndManager::AnyPartLeft(const std::vector<engine::Handle<engine::GameObject>>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [](const auto& h) { return h && h->name() == Scene2Rubbish::kUnsortedName; });
}

// Stops at the first problem and names the entry by its zero-based index. An empty entry is
// refused even though the run-time loops skip it.
std::optional<std::string> Scene2EndManager::UnsortablePiece(
    const std::vector<engine::Handle<engine::GameObject>>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::GameObject* piece = parts[i].get();
        const std::string at = "entry " + std::to_string(i);
        if (!piece) return at + " is empty";
        if (piece->name() != Scene2Rubbish::kUnsortedName) continue;  // scenery riding along
        const auto* rubbish = piece->getComponent<Scene2Rubbish>();
        if (!rubbish) return at + " ('" + piece->name() + "') has no Scene2Rubbish";
        if (rubbish->m_rubbishType == RubbishType::Paper)
            return at + " is paper named \"Part\": no box takes it, so the sorting could never end";
        if (!piece->getComponent<engine::Rigidbody2D>()) return at + " has no Rigidbody2D";
        if (!piece->getComponent<engine::PolygonCollider2D>()) return at + " has no PolygonCollider2D";
        // The collider the box triggers see while the finger holds the piece.
        const auto colliders = piece->getComponents<engine::Collider2D>();
        // Press switches the polygon collider off, so a piece with nothing but polygon colliders
        // fails here, however many it has.
        const bool heldCollider =
            std::any_of(colliders.begin(), colliders.end(), [](const engine::Collider2D* c) {
                return dynamic_cast<const engine::PolygonCollider2D*>(c) == nullptr;
            });
        if (!heldCollider) return at + " has no second collider for the boxes to see while it is held";
    }
    return std::nullopt;
}

// With a range of (-5, -12, 15, 2), the point (20, -15) becomes (15, -12). std::clamp is undefined
// when the low bound exceeds the high one, which the `partDragRange` check below rules out.
engine::Vec2 Scene2EndManager::ClampToDragRange(engine::Vec2 p) const {
    return {std::clamp(p.x, partDragRange.x, partDragRange.z),
            std::clamp(p.y, partDragRange.y, partDragRange.w)};
}

void Scene2EndManager::Start() { StartRoutine("IE_SortingIntro", IE_SortingIntro()); }

engine::Routine Scene2EndManager::IE_SortingIntro() {
    SpinBeltWheels();
    App::Audio().Play("blue_belt", true, 1, 1);
    StartRoutine("IE_YellowBeltRun", IE_YellowBeltRun());
    // Must be set before EnableRubbishTouch runs, since that method returns without hooking
    // anything when the handle is empty. A missing component is logged and the intro carries on.
    userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    if (!userInput) engine::Log::error("Scene2EndManager on '" + name() + "': no UserInput on its object");
    if (m_saodiche) m_saodiche->SetInputEnabled(false);
    // Runs beside this routine. Its waits add up to 5.35 s before the rubbish starts to fall,
    // while the sideways pan below begins after 5 s, so the first piece drops about 0.35 s into
    // that pan.
    StartRoutine("IE_SweeperDriveIn", IE_SweeperDriveIn());
    co_await WaitForSeconds(5);

    PlayDriverHappy();
    engine::Camera* cam = engine::Camera::main();
    // The pan takes 4 s and the wait after it 5 s, so the sideways move is over before the
    // downward one begins.
    if (cam) engine::tween::moveX(cam->gameObject(), kPanX, 4, engine::Space::Self);
    co_await WaitForSeconds(5);

    if (cam)
        engine::tween::moveY(cam->gameObject(), kPanY, 5, engine::Space::Self).onComplete(*this, [this] {
            EnableRubbishTouch();
        });
    StartRoutine("IE_CheckGameOver", IE_CheckGameOver());
    // The downward pan takes 5 of these 11 s, so the idle hints start about 6 s after touch is
    // enabled.
    co_await WaitForSeconds(11);

    for (auto& guide : fingerGuideSlides)
        if (guide) StartRoutine(IE_IdleHint(*guide, 5));
}

void Scene2EndManager::SpinBeltWheels() {
    spin(wheels_Yellow, 1.5f);
    spin(wheels_Blue, 1);
    spin(wheels_Green, 1);
}

// Kept as its own routine so that the 1.24 s between the two sounds does not delay the intro.
engine::Routine Scene2EndManager::IE_YellowBeltRun() {
    App::Audio().Play("yellow_belt_in", false, 1, 1);
    co_await WaitForSeconds(1.24);
    App::Audio().Play("yellow_belt", true, 1, 1);
}

engine::Routine Scene2EndManager::IE_SweeperDriveIn() {
    if (m_saodiche) m_saodiche->SetMoveState(SaodicheController::LvdaiControlState::Brake);
    co_await WaitForSeconds(1);
    if (m_saodiche) {
        m_saodiche->SetMoveState(SaodicheController::LvdaiControlState::RightMove);
        m_saodiche->SetAutoHorizontal(1);
    }
    // The stopping place is set by time, not by position: changing the sweeper's speed or this
    // wait moves the spot where it brakes and opens its hatch.
    co_await WaitForSeconds(1.85);
    if (m_saodiche) {
        m_saodiche->SetMoveState(SaodicheController::LvdaiControlState::Brake);
        m_saodiche->SetAutoHorizontal(0);
    }
    co_await WaitForSeconds(1);

    if (saodicheDoor)
        engine::tween::rotate(*saodicheDoor, {0, 0, 86}, 1, engine::RotateMode::Fast, engine::Space::Self);
    App::Audio().Play("cabin_door_open", false, 1, 1);
    co_await WaitForSeconds(1);

    // Enabled only after the one-second wait that covers the door's turn, and before any rubbish
    // is let go.
    if (saodicheDoor)
        if (auto* c = saodicheDoor->getComponent<engine::Collider2D>()) c->setEnabled(true);
    if (m_saodiche && m_saodiche->carBodyRig) {
        m_saodiche->carBodyRig->setKinematic(true);  // the falling rubbish must not push it
        // Both velocities are cleared so that the body keeps no motion left over from the drive.
        m_saodiche->carBodyRig->setVelocity({0, 0});
        m_saodiche->carBodyRig->setAngularVelocity(0);
    }
    co_await WaitForSeconds(0.5);
    StartRoutine("IE_DropRubbishStacks", IE_DropRubbishStacks());
}

engine::Routine Scene2EndManager::IE_DropRubbishStacks() {
    // Iterates over a copy because the routine suspends inside the loop, and a change to `lajidui`
    // meanwhile would invalidate the iterators.
    const auto pieces = lajidui;
    for (const auto& piece : pieces) {
        if (!piece) continue;
        if (auto* body = piece->getComponent<engine::Rigidbody2D>())
            body->bodyType = engine::RigidbodyType2D::Dynamic;
        // Held as handles, not raw pointers, since a collider or the whole piece can disappear
        // during the waits below.
        std::vector<engine::Handle<engine::Collider2D>> colliders;
        for (auto* c : piece->getComponents<engine::Collider2D>()) colliders.emplace_back(c);
        for (auto& c : colliders) {
            if (!c || !piece) continue;
            c->setEnabled(true);
            // Runs once per collider, so a piece with two swells twice and takes 0.5 to 1 s in
            // all. The `baseScale` left by the last call is the size that Press and ScaleBack work
            // from.
            if (auto* r = piece->getComponent<Scene2Rubbish>()) r->Swell();
            co_await WaitForSeconds(engine::Random::range(0.25f, 0.5f));
        }
    }
    PlayDriverHappy();
}

void Scene2EndManager::PlayDriverHappy() {
    if (m_saodiche && m_saodiche->player) m_saodiche->player->PlayHappy();
}

void Scene2EndManager::EnableRubbishTouch() {
    // The flag keeps the handler from being added twice.
    if (m_touchEnabled || !userInput || !userInput->fingerDown) return;
    m_touchEnabled = true;
    userInput->fingerDown->onFingerDown.add(this, &Scene2EndManager::OnDragPart);
}

void Scene2EndManager::OnDragPart(const engine::FingerEvent& e) {
    engine::GameObject* part = e.object();
    // Sorted pieces carry another name and are turned away here. The `isPressed` test below also
    // refuses a piece held by another finger or still flying after its release.
    if (!part || part->name() != Scene2Rubbish::kUnsortedName) return;
    auto* rubbish = part->getComponent<Scene2Rubbish>();
    if (!rubbish || rubbish->isPressed) return;
    // Marks the piece as pressed before the routine starts, so a second finger landing on it is
    // refused straight away.
    rubbish->Press();
    App::Audio().Play("click", false, 1, 1);
    for (auto& guide : fingerGuideSlides)
        if (guide) RemoveFingerGuide<FingerGuideSlide>(*guide);
    StartRoutine(IE_DragRubbish(engine::Handle<engine::GameObject>(part), e.finger));
}

// Follows one finger with one piece, so several drags can run side by side. The lift is found by
// polling the finger, and Release then decides between box and drop. The piece is checked on each
// pass because it may be destroyed between steps.
engine::Routine Scene2EndManager::IE_DragRubbish(engine::Handle<engine::GameObject> part, int finger) {
    for (;;) {
        if (!part) co_return;
        if (!engine::Fingers::isDown(finger)) {
            if (auto* r = part->getComponent<Scene2Rubbish>()) {
                r->ScaleBack();
                r->Release();
            }
            co_return;
        }
        const auto screen = engine::Fingers::position(finger);
        // Without a camera or a finger position the piece simply stays where it is for this step.
        if (engine::Camera* cam = engine::Camera::main(); cam && screen) {
            const engine::Vec3 p = cam->screenToWorldPoint({screen->x, screen->y, 10});
            const engine::Vec2 clamped = ClampToDragRange({p.x, p.y});
            engine::Transform& t = part->transform();
            // Covers 0.7 of the remaining gap per step: a piece 10 units away is 3, then 0.9, then
            // 0.27 units off. Waiting for fixed updates keeps this pace independent of the frame
            // rate.
            t.setPosition(engine::lerp(t.position(), engine::Vec3{clamped.x, clamped.y, p.z}, kFollowShare));
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

// Polls every 1.5 s and then waits 2 s, so loading starts roughly 2 to 3.5 s after the last piece
// is renamed.
engine::Routine Scene2EndManager::IE_CheckGameOver() {
    while (AnyPartLeft(lajidui)) co_await WaitForSeconds(kCheckEvery);
    engine::Log::info("game over");
    co_await WaitForSeconds(kLoadAfter);
    LogEndAnalytics();
    App::Level().LoadScene(nextSceneName, 0, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<Scene2EndManager> reg("Scene2EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("m_saodiche", &Scene2EndManager::m_saodiche)
        .field("wheels_Yellow", &Scene2EndManager::wheels_Yellow)
        .field("wheels_Blue", &Scene2EndManager::wheels_Blue)
        .field("wheels_Green", &Scene2EndManager::wheels_Green)
        .field("lajidui", &Scene2EndManager::lajidui)
        .field("saodicheDoor", &Scene2EndManager::saodicheDoor)
        .field("partDragRange", &Scene2EndManager::partDragRange)
        .field("fingerGuideSlides", &Scene2EndManager::fingerGuideSlides);
    // At least one entry is needed, because AnyPartLeft is false for an empty list and the scene
    // would end as soon as the check starts.
    t.required("m_saodiche").required("saodicheDoor").minSize("lajidui", 1);
    t.check("nextSceneName", [](const Scene2EndManager& m) -> std::optional<std::string> {
        if (m.nextSceneName.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
    t.check("lajidui",
            [](const Scene2EndManager& m) { return Scene2EndManager::UnsortablePiece(m.lajidui); });
    t.check("partDragRange", [](const Scene2EndManager& m) -> std::optional<std::string> {
        // Equal bounds pass: with x equal to z, a dragged piece is held to a single column.
        if (m.partDragRange.x > m.partDragRange.z || m.partDragRange.y > m.partDragRange.w)
            return std::string("is an empty rectangle (x must not pass z, y must not pass w)");
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
