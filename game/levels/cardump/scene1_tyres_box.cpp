// The tyres the forklift flicks out of the way and the wooden box it lifts onto the box lift.
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/cardump/scene1_manager.h"
#include "game/vehicles/chache_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

namespace {
constexpr float kPeekDistance = 7;
constexpr float kPeekTime = 3;
constexpr float kThrowDelay = 0.3f;

struct TyreRow {
    int guide;
    bool lowerFirst;
    float approach, speed;
    const char* animation;
    bool flies;  // "wheel_fly" and a rig after 3 s; otherwise it sinks into the water
};
// Indexed by the `which` of TapTyre and IE_TyreThrow, so the row order must match what their
// callers pass. `approach` is added to the tyre's x to give the forklift's stopping point: for a
// tyre at x = 20 that is 14.5 in the first two rows and 11 in the last.
constexpr TyreRow kTyres[3] = {{0, false, -5.5f, 5, "throw1", true},
                               {1, false, -5.5f, 7, "throw2", true},
                               {7, true, -9, 7, "throw", false}};
}  // namespace

// Slides the camera sideways and back, with half of `duration` for each way: 3 s gives 7 units out
// in 1.5 s and 7 back in 1.5 s. Both moves are relative, so no start position has to be stored.
// CameraController is off meanwhile, or its following would compete with the tweens.
engine::Routine Scene1Manager::IE_CameraPeek(float duration) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) co_return;
    engine::Handle<engine::GameObject> camH(cam->gameObject());
    // Looks the controller up through the handle on each call, because the camera can vanish
    // during the waits.
    const auto follow = [&camH](bool on) {
        if (auto* cc = camH ? camH->getComponent<CameraController>() : nullptr) cc->setEnabled(on);
    };
    follow(false);
    engine::tween::moveX(*camH, kPeekDistance, duration / 2, engine::Space::Self).relative();
    co_await engine::WaitForSeconds(duration / 2);
    if (!camH) co_return;
    engine::tween::moveX(*camH, -kPeekDistance, duration / 2, engine::Space::Self).relative();
    co_await engine::WaitForSeconds(duration / 2);
    follow(true);
}

// ---- tyres ----

void Scene1Manager::TapTyre(engine::GameObject& tyre, int which) {
    // `which` must be 0, 1 or 2, as it indexes the table without a check.
    const TyreRow& row = kTyres[which];
    SwitchPickOff(tyre);
    if (which == 0)
        Deactivate(m_stopChaches, 0);
    else if (which == 1)
        Deactivate(m_stopChaches, 3);
    else
        Deactivate(m_stopChaches_NoSound, 0);
    RemoveGuide(row.guide);
    if (row.lowerFirst) m_chache->LowerArm(-0.65f, 0.5f);
    engine::Handle<Scene1Manager> self(this);
    engine::Handle<engine::GameObject> t(tyre);
    // Arrival callback. It holds handles instead of raw pointers, as the scene or the tyre can be
    // gone when the drive ends; the tyre's handle is tested later, in IE_TyreThrow.
    const auto liftTyre = [self, t, which] {
        if (!self || !self->m_chache) return;
        self->m_chache->LockForLift();
        if (self->player) self->player->PlayHappy();
        // The two flying tyres each have a collider to switch on; the third has none and leaves
        // `landing` null.
        engine::PolygonCollider2D* landing = which == 0   ? self->col_lajishan.get()
                                             : which == 1 ? self->col_bigBox.get()
                                                          : nullptr;
        if (landing) landing->setEnabled(true);
        self->StartRoutine(self->IE_TyreThrow(t, which));
    };
    m_chache->DriveToX(tyre.transform().position().x + row.approach, row.speed, liftTyre,
                       TapGivenBack(&tyre));
}

// The delays after the first wait count from the throw, 0.3 s after arrival: the arm goes down at
// 1 s and input returns at 3 s for all three tyres. A flying tyre is swapped for its rig at 3 s;
// the other plays its splash at 0.5 s and is swapped when its animation completes.
engine::Routine Scene1Manager::IE_TyreThrow(engine::Handle<engine::GameObject> tyre, int which) {
    const TyreRow& row = kTyres[which];
    co_await engine::WaitForSeconds(kThrowDelay);
    if (!m_chache || !tyre) co_return;
    m_chache->LiftWheel();
    engine::TrackEntryPtr entry;
    if (auto* skel = tyre->getComponent<engine::SkeletonAnimation>())
        entry = skel->SetAnimation(0, row.animation, false);
    if (row.flies) App::Audio().Play("wheel_fly", false, 1, 1);
    StartRoutine(IE_CameraPeek(kPeekTime));
    m_chache->SetInputEnabledLater(true, 3);
    engine::Handle<ChacheController> fork = m_chache;
    MgrTool& tool = App::Tool();
    tool.DelayCall(*this, 1, [fork] {
        if (fork) fork->LowerArm(0, 1);
    });
    if (row.flies) {
        engine::Handle<engine::GameObject> rig = which == 0 ? luntaiRig1 : luntaiRig3;
        tool.DelayCall(*this, 3, [rig, tyre] {
            if (rig) rig->setActive(true);
            if (tyre) tyre->setActive(false);
        });
        co_return;
    }
    tool.DelayCall(*this, 0.5f, [] { App::Audio().Play("tyre_into_water", false, 1, 1); });
    engine::Handle<engine::GameObject> rig = luntaiRig;
    // Hides the tyre through its renderers and leaves the object active, unlike the swap of the
    // flying tyres.
    const auto sink = [tyre, rig] {
        if (tyre)
            for (auto* r : tyre->getComponents<engine::Renderer>()) r->setEnabled(false);
        if (rig) rig->setActive(true);
    };
    if (entry)
        entry->onComplete.add(this, [sink](engine::TrackEntry&) { sink(); });
    else
        sink();  // no throw to wait for
}

// ---- wooden box ----

void Scene1Manager::TapBox(engine::GameObject& box) {
    StartRoutine("IE_BoxLift", IE_BoxLift(engine::Handle<engine::GameObject>(box)));
    RemoveGuide(5);
}

engine::Routine Scene1Manager::IE_BoxLift(engine::Handle<engine::GameObject> box) {
    if (!box || !m_chache) co_return;
    SwitchPickOff(*box);
    // This drive's own arrival, not the forklift's shared flag that earlier drives leave set.
    const uint64_t drive = ++m_boxDrive;
    engine::Handle<Scene1Manager> self(this);
    const std::function<void()> giveBack = TapGivenBack(box.get());
    m_chache->DriveToX(
        box->transform().position().x - 1.8f, 5,
        [self, drive] {
            if (self) self->m_boxArrived = drive;
        },
        [self, drive, giveBack] {
            if (self) self->m_boxGaveUp = drive;
            giveBack();
        });
    // Ends on arrival or on giving up. If drive 1 reports late while drive 2 is waiting,
    // m_boxArrived becomes 1, which is not 2, and the wait goes on.
    co_await engine::WaitUntilFixed([this, drive] { return m_boxArrived == drive || m_boxGaveUp == drive; });
    if (!m_chache || m_boxGaveUp == drive) co_return;
    m_chache->LowerArm(-1, 1);
    co_await engine::WaitForSeconds(0.5f);
    if (!m_chache) co_return;
    // Moves 1.5 further with the arm lowered, to bring the fork to the box before the box is
    // attached to it. This drive has no callback; the fixed wait of 1 s stands in for its arrival.
    m_chache->DriveToX(m_chache->transform().position().x + 1.5f, 3);
    co_await engine::WaitForSeconds(1);
    if (!m_chache || !shengjiangti_Box) co_return;
    engine::GameObject& crate = *shengjiangti_Box;
    if (m_chache->moveableArm) crate.transform().setParent(m_chache->moveableArm.get(), true);
    // The box rides the fork as scenery: its road-blocking collider would push the fork's mast.
    for (auto* c : crate.getComponents<engine::Collider2D>()) c->setEnabled(false);
    m_chache->RaiseArm(2.17f, 1).ease(engine::Ease::InCubic);
    co_await engine::WaitForSeconds(1);
    if (!m_chache || !shengjiangti_Box) co_return;
    if (player) player->PlayHappyLater(2);
    App::Tool().DelayCall(*this, 0.3f, [] { App::Audio().Play("wood_box", false, 1, 1); });
    if (auto* skel = crate.getComponent<engine::SkeletonAnimation>()) skel->timeScale = 1;
    engine::tween::moveY(crate, -3.96f, 1, engine::Space::Self).delay(0.3f);
    StartRoutine(IE_CameraPeek(kPeekTime));
    m_chache->SetInputEnabledLater(true, 3);
    // The crate's tween starts after 0.3 s and lasts 1 s, so it ends at 1.3 s, before the box
    // changes parent at 1.5 s. A local-space move still running across that change would continue
    // in the new parent's coordinates.
    co_await engine::WaitForSeconds(1.5f);
    if (!m_chache || !shengjiangti_Box || !shengjiangti) co_return;
    m_chache->LowerArm(0, 1);
    shengjiangti_Box->transform().setParent(shengjiangti.get(), true);
    // The box is now a child of the lift, so this one tween carries both.
    engine::tween::moveY(*shengjiangti, 17, 3, engine::Space::Self);
    co_await engine::WaitForSeconds(3);
    if (shengjiangti) shengjiangti->setActive(false);
}

}  // namespace game
