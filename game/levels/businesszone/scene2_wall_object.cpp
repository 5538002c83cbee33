// A cobweb or a flyer wiped off its wall by the sweeper's washer head.
#include <array>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/pick_volumes.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/businesszone/scene2_cleaning.h"
#include "game/levels/businesszone/scene2_props.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

using W = Scene2WallObject::WallObjectType;

const Scene2WallObject::FlyerSounds* Scene2WallObject::SoundsOf(WallObjectType t) {
    static constexpr std::array<FlyerSounds, 4> kFlyers{{{"flyer1", "paper_in1", 2.0f},
                                                         {"flyer2", "paper_in2", 2.2f},
                                                         {"flyer3", "paper_in3", 3.7f},
                                                         {"flyer4", "paper_in4", 1.4f}}};
    // Flyer types count from 1 and the table from 0: type 3 gives index 2, "flyer3". A type
    // outside 1 to 4 gives null, which PlayFlyerSounds takes as no flyer sounds. The table is
    // static, so the returned pointer stays valid.
    const int i = static_cast<int>(t) - 1;
    return i >= 0 && i < static_cast<int>(kFlyers.size()) ? &kFlyers[static_cast<size_t>(i)] : nullptr;
}

void Scene2WallObject::SuckWithBounce() { StartRoutine(IE_SuckWallObject(true)); }
void Scene2WallObject::SuckWithoutBounce() { StartRoutine(IE_SuckWallObject(false)); }

void Scene2WallObject::PlayFlyerSounds() {
    const FlyerSounds* s = SoundsOf(wallObjType);
    if (!s) return;
    App::Audio().Play(s->now, false, 1, 1);
    // Copies the pointer to a string literal, so the delayed call needs neither this object nor
    // the table entry.
    const char* paper = s->paper;
    App::Tool().DelayCall(*this, s->delay, [paper] {
        engine::Log::info(paper);
        App::Audio().Play(paper, false, 1, 1);
    });
}

// Holds the player's input from the drive up to the last step, and tests the sweeper after each
// wait because it may be destroyed meanwhile. Every exit in between is for a missing sweeper, so
// no input lock is left behind on a living one.
engine::Routine Scene2WallObject::IE_SuckWallObject(bool bounceWasher) {
    engine::Handle<SaodicheController> sweeper = m_saodiche;
    if (!sweeper) co_return;
    // Switched off before the first wait, so this box cannot start the job again while it runs.
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    sweeper->SetInputEnabled(false);
    // The stop is relative to the wall object: at x 20 with an offset of -3 the sweeper drives to
    // 17.
    sweeper->DriveToX(transform().position().x + carStopOffset);
    // Until it arrives, or its drive gives up (the job then ends where the sweeper stands).
    while (sweeper && !sweeper->arrivedTheTarget && sweeper->IsDriving())
        co_await engine::WaitForFixedUpdate{};
    if (!sweeper) co_return;

    // The washer head goes out to the wall.
    if (bounceWasher) sweeper->BounceWasherNode();
    sweeper->MoveWasherNode(washerNodeTargetPosition, !needSuck);
    co_await engine::WaitForSeconds(kReachWait);
    if (!sweeper) co_return;

    PlayFlyerSounds();
    if (auto* skel = gameObject().getComponent<engine::SkeletonAnimation>())
        skel->SetAnimation(0, animationClipName, false);
    App::Audio().PlayRandom({"cobweb1", "cobweb2", "cobweb3"}, false);
    // The object is either sucked in or brushed off. The brushes need a washer node that carries
    // Scene2WasherNode; without one the wipe goes on with no brush movement.
    if (needSuck) {
        sweeper->StartAbsorb(true, false);
    } else if (sweeper->washerNode) {
        if (auto* head = sweeper->washerNode->getComponent<Scene2WasherNode>()) head->RunBrushesOnce();
    }
    co_await engine::WaitForSeconds(kWipeWait);
    if (!sweeper) co_return;

    const bool flyer = wallObjType != W::spiderNet;
    if (flyer) App::Audio().Play("inhale_flyer" + std::to_string(engine::Random::range(1, 3)), false, 1, 1);
    // The head starts back before the wait, so suction, if it was started, runs on for waitTime
    // while the head returns.
    sweeper->ReturnWasherNode();
    co_await engine::WaitForSeconds(waitTime);
    if (!sweeper) co_return;

    sweeper->EndAbsorb(false, false, flyer);
    sweeper->SetInputEnabled(true);
    // Set by hand because the drive may have given up short of the target; the job still finishes
    // as arrived.
    sweeper->arrivedTheTarget = true;
}

namespace {
const engine::Registrar<Scene2WallObject> reg("Scene2WallObject", [](auto& t) {
    t.field("wallObjType", &Scene2WallObject::wallObjType)
        .field("m_saodiche", &Scene2WallObject::m_saodiche)
        .field("animationClipName", &Scene2WallObject::animationClipName)
        .field("carStopOffset", &Scene2WallObject::carStopOffset)
        .field("washerNodeTargetPosition", &Scene2WallObject::washerNodeTargetPosition)
        .field("waitTime", &Scene2WallObject::waitTime)
        .field("needSuck", &Scene2WallObject::needSuck);
    // Only the sweeper is required, as the routine can do nothing without it. The other fields
    // keep their class defaults when not set.
    t.required("m_saodiche");
    t.method("SuckWithBounce", &Scene2WallObject::SuckWithBounce)
        .method("SuckWithoutBounce", &Scene2WallObject::SuckWithoutBounce);
});
}  // namespace

}  // namespace game
