// The blue raptor in the tree: its waiting loop, its cries and its rescue on the fork.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/levels/cardump/scene1_manager.h"
#include "game/vehicles/chache_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

namespace {
// The x TapRaptor drives the forklift to before the rescue may start.
constexpr float kRaptorX = 206;
}  // namespace

// Both clips share track 0: setting the first drops whatever was playing or queued, and the second
// waits behind it and loops.
void Scene1Manager::PlayOnceThen(engine::SkeletonAnimation& s, const char* once, const char* then) {
    s.SetAnimation(0, once, false);
    s.AddAnimation(0, then, true, 0);
}

// The handle is tested again after each wait, so the loop ends by itself once the raptor is gone.
engine::Routine Scene1Manager::IE_RaptorIdleBlink() {
    while (m_xunmenglong) {
        PlayOnceThen(*m_xunmenglong, "huxizhayan", "huxi");
        co_await engine::WaitForSeconds(engine::Random::range(3.0f, 5.0f));
    }
}

void Scene1Manager::OnRaptorHelpEnter(engine::GameObject&, engine::Collider2D& other) {
    if (!IsForklift(other) || !m_xunmenglong) return;
    const float now = static_cast<float>(engine::Time::time());
    // A gap exactly equal to the gate is still too soon; a refused entry leaves the stored time
    // alone, so it does not prolong the silence.
    if (now - m_lastRaptorCryTime <= kRaptorCryGate) return;
    m_lastRaptorCryTime = now;
    PlayOnceThen(*m_xunmenglong, "hujiu", "huxi");
    App::Audio().Play("dino_blue_tree_cyr", false, 1, 1);
}

void Scene1Manager::TapRaptor(engine::GameObject& target) {
    RemoveGuide(8);
    SwitchPickOff(target);
    if (auto* relay = xunmenglongHelpTrigger->getComponent<Collider2DEvent>()) engine::Destroy(relay);
    if (player) player->DisableLongIdle();
    // The drive ends later, so the callback holds a handle and tests it instead of trusting a raw
    // this.
    engine::Handle<Scene1Manager> self(this);
    m_chache->DriveToX(
        kRaptorX, 5,
        [self] {
            if (!self) return;
            if (self->player) self->player->PlayHappy();
            self->StartRoutine("IE_RescueRaptor", self->IE_RescueRaptor());
        },
        TapGivenBack(&target));
}

engine::Routine Scene1Manager::IE_RescueRaptor() {
    if (!m_xunmenglong || !m_chache) co_return;
    engine::SkeletonAnimation& raptor = *m_xunmenglong;
    // This handle guards the raptor reference: it is tested after a wait before the raptor is
    // touched again.
    engine::Handle<engine::GameObject> r(raptor.gameObject());
    // The blink loop writes to track 0 every 3 to 5 seconds and would cut into the rescue clips,
    // so it stops first.
    StopRoutine("IE_RaptorIdleBlink");
    PlayOnceThen(raptor, "jiaokaixin", "huxi");
    co_await engine::WaitForSeconds(1);
    App::Audio().Play("blue_dino_cry", false, 1, 1);
    co_await engine::WaitForSeconds(0.5f);
    if (!m_chache || !r) co_return;
    m_chache->RaiseArm(3, 1);
    co_await engine::WaitForSeconds(1);
    if (!m_chache || !r) co_return;
    App::Audio().Play("blue_dino_jump", false, 1, 1);
    App::Audio().Play("blue_dino", false, 1, 1);
    PlayOnceThen(raptor, "tiao", "huxi");
    if (m_chache->moveableArm) r->transform().setParent(m_chache->moveableArm.get(), true);
    const engine::Vec3 seat = raptorForkSeat;
    // The hop and the move to the seat take 0.667 s each, about 1.33 s together, so the raptor
    // sits before the 2 s wait ends and the arm is lowered.
    engine::tween::moveY(*r, 0.1f, 0.667f, engine::Space::Self).relative().onComplete(*this, [r, seat] {
        if (r) engine::tween::move(*r, seat, 0.667f, engine::Space::Self);
    });
    co_await engine::WaitForSeconds(2);
    if (!m_chache || !r) co_return;
    m_chache->LowerArm(0, 1);
    co_await engine::WaitForSeconds(1.3f);
    if (!r) co_return;
    r->transform().setParent(nullptr, true);
    const engine::Vec3 landing = raptorLanding;
    // Delay, hop and landing add up to 0.3 + 0.367 + 0.667 = 1.334 s. The run starts after 1.133 +
    // 1.667 = 2.8 s, so the two moves do not overlap.
    engine::tween::move(*r, {-0.5f, 0.1f, 0}, 0.367f).relative().delay(0.3f).onComplete(*this, [r, landing] {
        if (r) engine::tween::move(*r, landing, 0.667f);
    });
    raptor.SetAnimation(0, "tiao", false);
    co_await engine::WaitForSeconds(1.133f);
    if (!r) co_return;
    raptor.SetAnimation(0, "ganxie", false);
    co_await engine::WaitForSeconds(1.667f);
    if (!r) co_return;
    raptor.SetAnimation(0, "run", true);
    engine::tween::move(*r, raptorRunTo, 4).ease(engine::Ease::Linear).onComplete(*this, [r] {
        if (r) r->setActive(false);
    });
    // This matches the 4 s run, so control returns as the raptor disappears.
    co_await engine::WaitForSeconds(4);
    if (m_chache) m_chache->SetInputEnabled(true);
    if (player) player->EnableLongIdle();
}

}  // namespace game
