// The intro, the cycles and the crane of the crusher yard; the dragging and sorting of the parts
// are in scene3_end_manager_sort.cpp.
#include "game/levels/buildingruinsend/scene3_end_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/effects/gauge_dials.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/buildingruinsend/scene3_part_controller.h"
#include "game/vehicles/chuiche_controller.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
using engine::Space;
using engine::WaitForSeconds;

// Gives null for a null parent as well as for an index past the last child, so lookups can be
// chained: with no hand set, grab() is null and claw(1) is null too.
engine::GameObject* childAt(engine::GameObject* obj, size_t i) {
    if (!obj || obj->transform().childCount() <= i) return nullptr;
    return obj->transform().child(i);
}

void setCollidersEnabled(engine::GameObject& obj, bool on) {
    for (auto* c : obj.getComponents<engine::Collider2D>()) c->setEnabled(on);
}

// Gives null for a block name it doesn't know; the tap then goes without this sound, but the block
// is fetched all the same.
const char* catchSound(const std::string& block) {
    if (block == "Piece1" || block == "Piece3") return "catch_stone_d";
    if (block == "Piece2") return "catch_ship_d";
    if (block == "Piece4") return "catch_ship_l";
    return nullptr;
}
}  // namespace

void Scene3EndManager::Start() { StartRoutine("IE_SceneIntro", IE_SceneIntro()); }

// Both setters return at once when their handler is already off, so this fits whatever stage the
// scene had reached.
void Scene3EndManager::OnDestroy() {
    SetTapEnabled(false);
    SetDragHandler(false);
}

engine::Routine Scene3EndManager::IE_SceneIntro() {
    // Must come before the first SetTapEnabled or SetDragHandler, which connect through this
    // handle. Without it the intro still plays to its end, but no tap or drag is ever connected.
    userInput = engine::Handle<UserInput>(getComponent<UserInput>());
    if (!userInput) engine::Log::error("Scene3EndManager on '" + name() + "': no UserInput on its object");
    // The two lists turn against each other, -180 and +180 degrees a second, in endless loops that
    // are never stopped here.
    for (auto* list : {&wheels, &wheels2})
        for (auto& h : *list)
            if (auto* w = h.get())
                engine::tween::rotate(*w, {0, 0, list == &wheels ? -180.0f : 180.0f}, 1,
                                      engine::RotateMode::Beyond360, Space::Self)
                    .ease(engine::Ease::Linear)
                    .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
    SwingGaugeDials(instruments);
    App::Audio().Play("conveyor_loop_f", true, 1, 1);
    co_await engine::WaitForFixedUpdate{};

    App::Audio().Play("rubbish", false, 1, 1);
    if (auto* v = m_chuiche.get()) {
        // From here on the vehicle is moved by the DriveToX calls of this routine, not by the
        // player.
        v->SetInputEnabled(false);
        v->DriveToX(kDeliverX, 5);
    }
    co_await WaitForSeconds(3);
    MoveCameraX(kCameraAtBlocks, 2);
    co_await WaitForSeconds(2);
    if (auto* v = m_chuiche.get())
        if (auto* driver = v->player.get()) driver->PlayHappy();
    if (m_fingerGuideMgr) m_fingerGuideMgr->ShowGuideAfter(kTapBlockHint, 4.5f);
    co_await WaitForSeconds(1.8);
    if (auto* v = m_chuiche.get()) v->DriveToX(kLeaveX, 5);
    co_await WaitForSeconds(1.5);
    // Taps open 1.5 s into the drive off. A first fetch may therefore overlap the rest of this
    // routine, but its parts can be dragged only 6 s after the tap, when the 3.5 s below are over
    // and the slide hint is connected.
    SetTapEnabled(true);
    co_await WaitForSeconds(3.5);
    // 1.5 s and 3.5 s have passed since the drive to kLeaveX began, which is its full 5 s, so the
    // sound ends as the vehicle arrives.
    App::Audio().StopLater("tank_idle", 0, false);
    if (auto* zone = slideGuideTrigger.get()) {
        Collider2DEvent::Get(*zone).Event_TriggerEnter2D.add(this, &Scene3EndManager::OnSlideGuideEnter);
        // Tells OnDragPart that there is a relay on the zone to remove at the first drag.
        m_slideHintOffered = true;
    }
}

// The comparison keeps the handler from being added twice. The flag changes even when there is no
// input to connect, so it holds what was asked for, not whether a handler is attached.
void Scene3EndManager::SetTapEnabled(bool on) {
    if (on == tapEnabled) return;
    tapEnabled = on;
    UserInput* input = userInput.get();
    if (!input || !input->tapRecognizer) return;
    if (on)
        input->tapRecognizer->onTap.add(this, &Scene3EndManager::OnTapPiece);
    else
        input->tapRecognizer->onTap.remove(this, &Scene3EndManager::OnTapPiece);
}

void Scene3EndManager::OnTapPiece(const engine::TapEvent& tap) {
    engine::GameObject* block = tap.object();
    if (!block || !block->compareTag(kBlockTag)) return;
    if (const char* sound = catchSound(block->name())) App::Audio().Play(sound, false, 1, 1);
    if (m_fingerGuideMgr) m_fingerGuideMgr->HideGuide(kTapBlockHint);
    // AnyPartLeft and ReturnStrayParts look at this block's children until the next tap replaces
    // it. The crane routine gets its own copy of the handle.
    currentPiece = engine::Handle<engine::GameObject>(block);
    App::Tool().PlayBounce(*block, 0);
    App::Audio().PlayRandom({"click_thing1", "click_thing2"}, false);
    StartRoutine("IE_CraneFetch", IE_CraneFetch(currentPiece));
    // Closes taps for the whole round. They are opened again by NextRound, or by the end of
    // IE_CraneFetch if the crane was still busy then.
    SetTapEnabled(false);
}

engine::GameObject* Scene3EndManager::grab() const { return childAt(hand.get(), 0); }
engine::GameObject* Scene3EndManager::claw(size_t i) const { return childAt(grab(), i); }

// The angles are local targets, not steps. A fetch uses (-15, 15) on the way down, (15, -15) to
// take the block and (0, 0) to let it go, so every fetch ends with the claws where the next one
// expects them.
void Scene3EndManager::SetClaws(float angle0, float angle1) {
    if (auto* c = claw(0))
        engine::tween::rotate(*c, {0, 0, angle0}, 1, engine::RotateMode::Fast, Space::Self);
    if (auto* c = claw(1))
        engine::tween::rotate(*c, {0, 0, angle1}, 1, engine::RotateMode::Fast, Space::Self);
}

// Only x is tweened on the hand; the grab, its child, carries the vertical moves, so ending a hand
// move leaves a lift or descent alone.
void Scene3EndManager::MoveHandX(float x, float seconds) {
    engine::GameObject* h = hand.get();
    if (!h) return;
    engine::tween::kill(*h, engine::Channel::Position);
    engine::tween::moveX(*h, x, seconds, Space::World);
}

void Scene3EndManager::MoveCameraX(float x, float seconds) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::tween::kill(cam->gameObject(), engine::Channel::Position);
    engine::tween::moveX(cam->gameObject(), x, seconds, Space::Self);
}

// Steps are paced by waits that match the tween lengths, not by completion callbacks: 1 s across,
// 1 s down, 1 s grip, 1 s up, 2 s to the crusher, so the block is let go 6 s after the tap. The
// block is checked again after the waits because it may be gone by then; the crane finishes its
// motions without it.
engine::Routine Scene3EndManager::IE_CraneFetch(engine::Handle<engine::GameObject> block) {
    m_craneBusy = true;
    if (block) MoveHandX(block->transform().position().x, 1);
    co_await WaitForSeconds(1);

    // The grab stops one unit above the block's origin: for a block at y -3 it goes to -2.
    if (auto* g = grab(); g && block)
        engine::tween::moveY(*g, block->transform().position().y + 1, 1, Space::World);
    SetClaws(-15, 15);
    co_await WaitForSeconds(1);

    SetClaws(15, -15);
    co_await WaitForSeconds(1);

    if (block) {
        block->transform().setParent(grab(), true);
        // While carried, the block must follow the grab alone: a dynamic body would fall away from
        // it, and live colliders would knock against the scenery on the way.
        if (auto* b = block->getComponent<engine::Rigidbody2D>()) b->setKinematic(true);
        setCollidersEnabled(*block, false);
    }
    if (auto* g = grab()) engine::tween::moveY(*g, kGrabCarryY, 1, Space::Self);
    co_await WaitForSeconds(1);

    MoveHandX(kHandOverCrusher, 2);
    // This takes 6 s but the hand lets go after 2, so the camera is still travelling when dragging
    // opens. A round sorted quickly cuts the move short through NextRound.
    MoveCameraX(kCameraAtBox, 6);
    co_await WaitForSeconds(2);

    SetClaws(0, 0);
    float startScale = 1;
    if (block) {
        block->transform().setParent(nullptr, true);
        if (auto* b = block->getComponent<engine::Rigidbody2D>()) b->setKinematic(false);
        setCollidersEnabled(*block, true);
        // Read after unparenting and before the shrink, so the block can be brought back to
        // exactly this size: from 1 it goes to 0.7 and back to 1.
        startScale = block->transform().localScale().x;
        engine::tween::scale(*block, 0.7f * startScale, 0.5f);
    }
    SetDragHandler(true);
    // The watch checks for waiting parts before its first wait, so the parts must already carry
    // their waiting name here, a second before the block breaks up.
    StartRoutine("IE_WaitPartsSorted", IE_WaitPartsSorted());
    co_await WaitForSeconds(1);

    if (block) {
        // The block's own body and colliders go so that its parts can move separately. They stay
        // its children, which is how the sorting code finds them.
        if (auto* b = block->getComponent<engine::Rigidbody2D>()) engine::Destroy(b);
        for (auto* c : block->getComponents<engine::Collider2D>()) engine::Destroy(c);
        // The shrink must be ended before the growth starts, or two tweens could drive the same
        // scale.
        engine::tween::kill(*block, engine::Channel::Scale);
        engine::tween::scale(*block, startScale, 0.5f);
        for (auto& child : block->children()) {
            setCollidersEnabled(*child, true);
            if (auto* b = child->getComponent<engine::Rigidbody2D>()) b->setKinematic(false);
        }
    }
    // Relative, so each round adds two full turns from whatever angle the crusher has reached.
    if (auto* c = crasher.get())
        engine::tween::rotate(*c, {0, 0, -720}, 2, engine::RotateMode::Beyond360, Space::Self).relative();
    MoveHandX(kHandHome, 4);
    // The hand has let go: a tap may start the next fetch, whose own moves end this one's.
    m_craneBusy = false;
    // Set by NextRound when all parts were sorted before the crane was free; the taps it held back
    // are opened now.
    if (m_tapsOnWhenCraneFree) {
        m_tapsOnWhenCraneFree = false;
        SetTapEnabled(true);
    }
}

// Checks every 2 s, so a round can end up to 2 s after its last part was collected. Stray parts
// are brought back at the same pace; otherwise one that fell out of reach would keep the round
// open for good.
engine::Routine Scene3EndManager::IE_WaitPartsSorted() {
    for (;;) {
        if (!AnyPartLeft()) break;
        co_await WaitForSeconds(2);
        ReturnStrayParts();
    }
    SetDragHandler(false);
    NextRound();
}

// Goes by the names of the block's direct children. Stones never get the waiting name and so don't
// count, and a block that no longer exists counts as sorted, which lets the game go on.
bool Scene3EndManager::AnyPartLeft() const {
    engine::GameObject* block = currentPiece.get();
    if (!block) return false;
    for (auto& child : block->children())
        if (child->name() == Scene3PartController::kWaitingName) return true;
    return false;
}

void Scene3EndManager::NextRound() {
    // The count starts at 1 and rises after this test, so the first three calls open another round
    // and the fourth, with 4 >= 4, loads the next scene.
    if (cycleNumber >= kCycles) {
        engine::Log::info("Game Over");
        App::Tool().DelayCall(*this, 0, [this] { LoadNextScene(); });
    } else {
        MoveCameraX(kCameraAtBlocks, 2);
        if (m_craneBusy)
            m_tapsOnWhenCraneFree = true;
        else
            SetTapEnabled(true);
    }
    ++cycleNumber;
}

void Scene3EndManager::LoadNextScene() {
    LogEndAnalytics();
    App::Level().LoadScene(nextSceneName, kLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
}

// Stones passing the zone are ignored. The hint can show again for each waiting part until the
// first drag removes the relay.
void Scene3EndManager::OnSlideGuideEnter(engine::GameObject&, engine::Collider2D& other) {
    if (other.gameObject().name() == Scene3PartController::kWaitingName && m_fingerGuideMgr)
        m_fingerGuideMgr->ShowGuide(kSlidePartHint);
}

namespace {
using M = Scene3EndManager;
const engine::Registrar<M> reg("Scene3EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.field("wheels", &M::wheels)
        .field("wheels2", &M::wheels2)
        .field("instruments", &M::instruments)
        .field("hand", &M::hand)
        .field("m_chuiche", &M::m_chuiche)
        .field("slideGuideTrigger", &M::slideGuideTrigger)
        .field("crasher", &M::crasher)
        .field("m_fingerGuideMgr", &M::m_fingerGuideMgr)
        .field("ironBoxRange", &M::ironBoxRange);
    t.required("hand").required("crasher").required("m_fingerGuideMgr");
    // The name is used only after the last cycle, so without this check an empty one would go
    // unnoticed until the whole level had been played.
    t.check("nextSceneName", [](const M& m) -> std::optional<std::string> {
        if (m.nextSceneName.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
