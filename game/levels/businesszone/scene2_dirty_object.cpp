// A dirt spot sucked up by the sweeper's absorber.
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/physics/pick_volumes.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/businesszone/scene2_cleaning.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

void Scene2DirtyObject::AbsorbDirt() {
    if (m_running || !m_saodiche) return;
    StartRoutine("IE_AbsorbDirt", IE_AbsorbDirt());
}

engine::Routine Scene2DirtyObject::IE_AbsorbDirt() {
    m_running = true;
    engine::Handle<SaodicheController> sweeper = m_saodiche;
    sweeper->SetSuckWaterColor(waterColor);
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    sweeper->SetInputEnabled(false);
    sweeper->DriveToX(transform().position().x + suckPositionOffset);
    // Until it arrives, or its drive gives up (the job then ends where the sweeper stands).
    while (sweeper && !sweeper->arrivedTheTarget && sweeper->IsDriving())
        co_await engine::WaitForFixedUpdate{};
    if (!sweeper) co_return;

    sweeper->StartAbsorb(needClean, isWater);
    co_await engine::WaitForSeconds(kAbsorbWait);
    if (!sweeper) co_return;

    // The spot rides along in the intake while it is sucked in.
    if (auto* r = gameObject().getComponent<engine::SkeletonRenderer>()) r->sortingOrder = kSuckedOrder;
    transform().setParent(&sweeper->gameObject(), true);
    if (hasAudio) PlaySpotSound();
    if (auto* skel = gameObject().getComponent<engine::SkeletonAnimation>())
        skel->SetAnimation(0, animationClipName, false);
    co_await engine::WaitForSeconds(kSuckedWait);
    if (!sweeper) co_return;

    sweeper->EndAbsorb(isWater, false, true);
    sweeper->arrivedTheTarget = true;
    // The input comes back even if the spot is gone by then; the spot goes with it.
    engine::Handle<engine::GameObject> spot(gameObject());
    App::Tool().DelayCall(kFinishAfter, [sweeper, spot] {
        if (sweeper) sweeper->SetInputEnabled(true);
        if (spot) engine::Destroy(spot.get());
    });
}

void Scene2DirtyObject::PlaySpotSound() {
    MgrAudio& audio = App::Audio();
    switch (dirtyType) {
        case DirtType::others:
            App::Tool().DelayCall(*this, kLeavesSoundDelay, [] {
                App::Audio().Play("absorb_thing" + std::to_string(engine::Random::range(1, 3)), false, 1, 1);
            });
            break;
        case DirtType::leaves:
            // A clip that is missing gives no source: nothing to restart then.
            if (MgrAudio::Source* s = audio.Play(leavesAudioName, false, 1, 1))
                s->PlayDelayed(kLeavesSoundDelay);
            break;
        case DirtType::water:
            audio.Play(waterAudioName, false, 1, 1);
            break;
        case DirtType::juice:
            break;
    }
}

namespace {
const engine::Registrar<Scene2DirtyObject> reg("Scene2DirtyObject", [](auto& t) {
    t.field("dirtyType", &Scene2DirtyObject::dirtyType)
        .field("m_saodiche", &Scene2DirtyObject::m_saodiche)
        .field("isWater", &Scene2DirtyObject::isWater)
        .field("animationClipName", &Scene2DirtyObject::animationClipName)
        .field("suckPositionOffset", &Scene2DirtyObject::suckPositionOffset)
        .field("waterColor", &Scene2DirtyObject::waterColor)
        .field("needClean", &Scene2DirtyObject::needClean)
        .field("hasAudio", &Scene2DirtyObject::hasAudio)
        .field("leavesAudioName", &Scene2DirtyObject::leavesAudioName)
        .field("waterAudioName", &Scene2DirtyObject::waterAudioName);
    t.required("m_saodiche");
    t.method("AbsorbDirt", &Scene2DirtyObject::AbsorbDirt);
});
}  // namespace

}  // namespace game
